#pragma once
// Counts the C++ heap allocations (operator new) made on any thread while an AllocationCounter
// is alive, to show steady-state frames allocate nothing. The replacement operators live in
// AllocationCounter.cpp and forward to malloc/free. Under AddressSanitizer, which owns operator
// new itself, nothing is replaced and counting is unavailable.

#include <atomic>

namespace strike::test {

// False in sanitizer builds: tests that count skip there.
bool allocationCountingAvailable();
std::atomic<bool>& allocationCounting();
std::atomic<long>& allocationCount();

class AllocationCounter {
public:
    AllocationCounter() {
        allocationCount() = 0;
        allocationCounting() = true;
    }
    ~AllocationCounter() { allocationCounting() = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const { return allocationCount().load(); }
};

} // namespace strike::test
