// platform/Random.h
#pragma once

#include <cstdint>

namespace platform {

// The program's one source of uniform random numbers: xoshiro256** over a 64-bit seed value
// (expanded by splitmix64). Seeded from the system's entropy at start; tests fix it with setSeed.
class Random {
public:
    // Uniform in [0, 1), with 53 random bits.
    static double random();
    static void setSeed(uint64_t seedValue);
};

} // namespace platform
