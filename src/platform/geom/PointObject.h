// platform/geom/PointObject.h
#pragma once

#include <utility>
#include "lang/Registration.h"
#include "platform/geom/Point.h"

namespace platform::geom {

// A point as by-name access sees it: an object with `x` and `y` that holds its own point, or
// stands for a point held in place inside another object (kept alive while it is referred to),
// so that writes by name land in that object.
class PointObject final : public lang::Object {
    LANG_CLASS(PointObject)

    PointObject() = default;
    explicit PointObject(const Point& value)
        : m_own(value) {}
    PointObject(lang::Ref<const lang::Object> owner, Point& member)
        : m_owner(std::move(owner))
        , m_point(&member) {}
    PointObject(const PointObject&) = delete;
    PointObject& operator=(const PointObject&) = delete;

    double get_x() const { return m_point->x; }
    double set_x(double value) { return m_point->x = value; }
    double get_y() const { return m_point->y; }
    double set_y(double value) { return m_point->y = value; }
    double get_length() const { return m_point->get_length(); }
    static double distance(const Point& a, const Point& b) { return Point::distance(a, b); }

    const Point& value() const { return *m_point; }

private:
    Point m_own;
    lang::Ref<const lang::Object> m_owner;
    Point* m_point = &m_own;
};

} // namespace platform::geom

template <>
struct lang::ValueType<platform::geom::Point> {
    static Dynamic toDynamic(const platform::geom::Point& value) {
        return Dynamic(make<platform::geom::PointObject>(value));
    }
    // A null or another object is "Invalid Cast": a point field always holds a point.
    static platform::geom::Point fromDynamic(const Dynamic& value) {
        Ref<platform::geom::PointObject> point = value.as<platform::geom::PointObject>();
        if (!point) {
            throw Error(kInvalidCast);
        }
        return point->value();
    }
    static Dynamic alias(Object& owner, platform::geom::Point& member) {
        // An owner that no Ref holds is its own owner's care, as with keepAlive.
        Ref<const Object> keep = owner.refCount() > 0 ? Ref<const Object>(&owner) : Ref<const Object>();
        return Dynamic(make<platform::geom::PointObject>(std::move(keep), member));
    }
};
