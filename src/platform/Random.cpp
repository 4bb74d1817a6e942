// platform/Random.cpp
#include "platform/Random.h"

#include <random>

namespace platform {

namespace {

// Turns one 64-bit seed into four state words and steps them once per number drawn. The state is
// made on first use and setSeed replaces it whole, so equal seeds give equal sequences.
struct State {
    uint64_t s[4];
};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63; a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

State seeded(uint64_t seedValue) {
    State state;
    for (auto& word : state.s) {
        word = splitmix(seedValue);
    }
    return state;
}

State& state() {
    static State s = seeded((static_cast<uint64_t>(std::random_device()()) << 32) ^ std::random_device()());
    return s;
}

} // namespace

double Random::random() {
    auto& s = state().s;
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    // The largest result is (2^53 - 1) / 2^53, so 1 is never reached.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void Random::setSeed(uint64_t seedValue) {
    state() = seeded(seedValue);
}

} // namespace platform
