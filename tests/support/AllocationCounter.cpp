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

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
