#pragma once
// Counts every heap allocation a benchmark program makes: the global operator new and the
// allocators Bullet, Detour and Recast let us hook. Each benchmark is one .cpp file, and this
// header (which defines the global operators) is included by exactly that one file.

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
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
// The same for over-aligned types (a Transform keeps its hot fields on a cache line of their own).
inline void* countedAlignedMalloc(std::size_t size, std::align_val_t alignment) {
    ++gAllocations;
    if (gAllocationObserver) gAllocationObserver(size);
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(align, ((size ? size : 1) + align - 1) / align * align);
}
inline void* bulletAlloc(std::size_t size) { return countedMalloc(size); }
inline void* detourAlloc(std::size_t size, dtAllocHint) { return countedMalloc(size); }
inline void* recastAlloc(std::size_t size, rcAllocHint) { return countedMalloc(size); }
inline void libraryFree(void* p) { std::free(p); }

// Counts the allocations Bullet, Detour and Recast make from now on, as the global ones are.
inline void countLibraryAllocations() {
    btAlignedAllocSetCustom(bulletAlloc, libraryFree);
    dtAllocSetCustom(detourAlloc, libraryFree);
    rcAllocSetCustom(recastAlloc, libraryFree);
}

// Backtraces of allocations made while `tracing` is set, at most `tracesLeft` of them, to find
// where an allocation inside timed frames comes from. Install with
// `gAllocationObserver = traceAllocation`.
inline bool gTracing = false;
inline int gTracesLeft = 0;
inline bool gInTrace = false; // backtrace() may allocate on its first call

inline void traceAllocation(std::size_t size) {
    if (!gTracing || gInTrace || gTracesLeft <= 0) return;
    gInTrace = true;
    --gTracesLeft;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "--- allocation of %zu bytes in a frame:\n", size);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(n));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    gInTrace = false;
}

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
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = strike::bench::countedAlignedMalloc(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = strike::bench::countedAlignedMalloc(size, alignment)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
