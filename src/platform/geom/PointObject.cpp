// platform/geom/PointObject.cpp
#include "platform/geom/PointObject.h"

// Registers the point wrapper for access by name; x and y go through getter and setter pairs,
// while length has only a getter.
LANG_REGISTER(platform::geom::PointObject, "platform.geom.Point", lang::Object, [](auto& c) {
    using P = platform::geom::PointObject;
    c.constructor()
        .template property<&P::get_x, &P::set_x>("x")
        .template property<&P::get_y, &P::set_y>("y")
        .template property<&P::get_length>("length")
        .template staticMethod<&P::distance>("distance");
})
