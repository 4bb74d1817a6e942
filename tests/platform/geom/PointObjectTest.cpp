/*
 * Checks that a point stored inside an object can be read, changed and replaced through reflection
 * by field name. Reading the field yields an object that works on the owner's own point, so writes
 * through either one are seen by the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "lang/Registration.h"
#include "platform/geom/PointObject.h"

using lang::Dynamic;
using platform::geom::Point;
using platform::geom::PointObject;

namespace {

// An owner of a point held in place, as components hold theirs.
class Holder : public lang::Object {
    LANG_CLASS(Holder)
    Point at{1, 2};
    // Being const, this field gets no setter at registration, which the test checks through `set`.
    const Point origin{};
};

} // namespace

LANG_REGISTER(Holder, "probe.PointHolder", lang::Object, [](auto& c) {
    c.constructor().template field<&Holder::at>("at").template field<&Holder::origin>("origin");
})

TEST(PointObject, APointFieldIsReadAsAnObjectOverTheFieldAndWrittenFromOne) {
    const lang::Class& holder = Holder::staticClass();
    auto owner = lang::make<Holder>();
    Dynamic at = holder.getField(*owner, "at");
    // The reference is valid as long as `at` holds the object.
    lang::Object& point = *at.asObject();
    EXPECT_EQ(point.getClass().name(), "platform.geom.Point");
    EXPECT_EQ(point.getClass().getField(point, "y"), Dynamic(2.0));
    point.getClass().setField(point, "x", Dynamic(5.0)); // lands in the owner's point
    EXPECT_EQ(owner->at, Point(5, 2));

    holder.setField(*owner, "at", lang::make<PointObject>(Point(3, 4)));
    EXPECT_EQ(owner->at, Point(3, 4));
    // The object was fetched before the field was replaced, yet it sees the new value: sqrt(3*3 +
    // 4*4) = 5.
    EXPECT_EQ(point.getClass().getField(point, "length"), Dynamic(5.0));
    EXPECT_EQ(holder.findField("origin")->set, nullptr);
    // Null is refused, as a point held in place cannot be absent.
    EXPECT_THAT([&] { holder.setField(*owner, "at", Dynamic()); },
                testing::ThrowsMessage<lang::Error>(testing::StrEq("Invalid Cast")));

    owner = nullptr; // the object over the field keeps its owner alive
    EXPECT_EQ(point.getClass().getField(point, "x"), Dynamic(3.0));
}

TEST(PointObject, DistanceByNameTakesPointObjects) {
    const lang::Class* cls = lang::Class::resolve("platform.geom.Point");
    ASSERT_NE(cls, nullptr);
    const Dynamic ends[] = {Dynamic(lang::make<PointObject>(Point(0, 0))),
                            Dynamic(lang::make<PointObject>(Point(3, 4)))};
    // No instance is passed, because distance is called on the class itself.
    EXPECT_EQ(cls->callMethod(nullptr, "distance", ends), Dynamic(5.0));
}
