// lang/ToInteger.h
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace lang {

// The one conversion of a double to an integer type: truncated toward zero, NaN gives 0, and a
// value beyond the type's range (infinities included) gives the nearest limit. A plain cast is
// undefined there, so every double that becomes an integer goes through this.
template <std::integral I>
requires(!std::same_as<I, bool>) I toInteger(double value) {
    using Limits = std::numeric_limits<I>;
    // Both bounds are powers of two (or zero), so they are exact as doubles.
    constexpr double kLow = static_cast<double>(Limits::min());
    constexpr double kBeyondHigh = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= kLow) {
        return Limits::min();
    }
    if (value >= kBeyondHigh) {
        return Limits::max();
    }
    return static_cast<I>(value);
}

} // namespace lang
