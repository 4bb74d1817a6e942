// Counts calls of the global operator new while a counter is alive.
#pragma once

#include <cstddef>

namespace counting_new {

// Allocations seen since construction; only one counter should be alive at a time.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    size_t count() const;
};

} // namespace counting_new
