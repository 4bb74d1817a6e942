// platform/geom/Point.h
#pragma once

#include <cmath>

namespace platform::geom {

// A 2-D point or vector in pixels, a plain value (components hold theirs in place).
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y)
        : x(x)
        , y(y) {}

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Distance from the origin.
    double get_length() const { return std::hypot(x, y); }

    bool operator==(const Point&) const = default;
};

} // namespace platform::geom
