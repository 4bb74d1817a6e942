/*
 * Checks how a Dynamic holding a double is read as a 32-bit integer, including values a plain C++
 * cast leaves undefined.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>
#include "lang/Dynamic.h"

TEST(Dynamic, FloatToIntTruncatesAndStopsAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Row {
        double value;
        int32_t expected;
    };
    // 2147483647.9 and -2147483648.9 truncate exactly onto the limits; 3e9 and the infinities lie
    // beyond and are clamped, and NaN gives 0.
    const Row rows[] = {
        {1.99, 1},    {-1.99, -1},   {-0.0, 0},    {2147483647.9, kMax}, {-2147483648.9, kMin}, {3e9, kMax},
        {-3e9, kMin}, {1e300, kMax}, {kInf, kMax}, {-kInf, kMin},        {std::nan(""), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(lang::Dynamic(row.value).asInt(), row.expected);
    }
}
