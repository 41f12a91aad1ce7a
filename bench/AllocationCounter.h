#pragma once
// Counts every heap allocation a benchmark program makes: the global operator new and the
// allocators Bullet, Detour and Recast let us hook. Each benchmark is one .cpp file, and this
// header (which defines the global operators) is included by exactly that one file.

#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace strike::bench {

inline std::size_t gAllocations = 0;
// Told the size of each counted allocation before it is made (the mission benchmark traces some).
inline void (*gAllocationObserver)(std::size_t size) = nullptr;

inline void* countedMalloc(std::size_t size) {
    ++gAllocations;
    if (gAllocationObserver) gAllocationObserver(size);
    return std::malloc(size ? size : 1);
}
inline void* bulletAlloc(std::size_t size) { return countedMalloc(size); }
inline void* detourAlloc(std::size_t size, dtAllocHint) { return countedMalloc(size); }
inline void* recastAlloc(std::size_t size, rcAllocHint) { return countedMalloc(size); }
inline void libraryFree(void* p) { std::free(p); }

} // namespace strike::bench

// GCC flags free() on memory from operator new once these are inlined; here both are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = strike::bench::countedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = strike::bench::countedMalloc(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
