#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace strike::test {

#if defined(__SANITIZE_ADDRESS__)
bool allocationCountingAvailable() { return false; }
#else
bool allocationCountingAvailable() { return true; }
#endif

std::atomic<bool>& allocationCounting() {
    static std::atomic<bool> counting{false};
    return counting;
}

std::atomic<long>& allocationCount() {
    static std::atomic<long> count{0};
    return count;
}

} // namespace strike::test

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    if (strike::test::allocationCounting().load(std::memory_order_relaxed)) ++strike::test::allocationCount();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Over-aligned types (a Transform keeps its hot fields on a cache line of their own) come here.
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (strike::test::allocationCounting().load(std::memory_order_relaxed)) ++strike::test::allocationCount();
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(align, ((size ? size : 1) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
