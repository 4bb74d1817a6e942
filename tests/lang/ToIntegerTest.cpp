/*
 * Checks that conversion from double truncates toward zero and clamps to the range of the target
 * type.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include "lang/ToInteger.h"

TEST(ToInteger, EveryWidthStopsAtItsOwnLimits) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(lang::toInteger<uint32_t>(-0.5), 0u);
    EXPECT_EQ(lang::toInteger<uint32_t>(-3e9), 0u);
    EXPECT_EQ(lang::toInteger<uint32_t>(3e9), 3'000'000'000u);
    EXPECT_EQ(lang::toInteger<uint32_t>(5e9), std::numeric_limits<uint32_t>::max());
    // 255.9 truncates into range, while 256.0 is clamped.
    EXPECT_EQ(lang::toInteger<uint8_t>(255.9), 255);
    EXPECT_EQ(lang::toInteger<uint8_t>(256.0), 255);
    EXPECT_EQ(lang::toInteger<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(lang::toInteger<int64_t>(-kInf), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(lang::toInteger<size_t>(std::nan("")), 0u);
    // 1.8e19 exceeds the signed 64-bit maximum but stays below 2^64, so it must come through
    // unclamped.
    EXPECT_EQ(lang::toInteger<size_t>(1.8e19), 18'000'000'000'000'000'000u);
}
