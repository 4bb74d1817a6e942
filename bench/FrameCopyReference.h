// bench/FrameCopyReference.h
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>

// The reference a drawn frame is measured against, in the same program: one 800 x 600 ARGB frame
// copied with memcpy.
inline void copyFrameWithMemcpy(benchmark::State& state) {
    std::vector<uint32_t> from(800 * 600, 0xFF336699u);
    std::vector<uint32_t> to(800 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
