/*
 * Checks the child list of display containers: stacking order, ownership, the link to parent and
 * stage, and refused additions. Most tests make a change and then read the order as a string of
 * one-letter names, bottom child first. The table tests run on one parent, so each step starts
 * from the order the step before it left, and moving a row changes what the later rows mean.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Shape;
using platform::display::Sprite;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

lang::Ref<Shape> named(const std::string& name) {
    auto shape = lang::make<Shape>();
    shape->name = name;
    return shape;
}

// Names from the bottom up, read both along the links and through getChildAt.
std::string order(const DisplayObjectContainer& container) {
    // The names are joined without a separator, so one-letter names keep the result easy to read.
    std::string forward;
    for (auto* child = container.firstChild(); child; child = DisplayObjectContainer::nextSibling(child)) {
        forward += child->name;
    }
    std::string indexed;
    for (int i = 0; i < container.get_numChildren(); ++i) {
        indexed += container.getChildAt(i)->name;
    }
    // Comparing here makes each test that asks for the order also check that links and indexes
    // agree. A mismatch is reported, and the caller still gets the linked order.
    EXPECT_EQ(forward, indexed);
    return forward;
}

} // namespace

TEST(DisplayObjectContainer, AddChildPutsOnTopAndMovesAPresentChild) {
    auto parent = lang::make<Sprite>();
    auto a = named("a");
    auto b = named("b");
    auto c = named("c");
    struct Step {
        lang::Ref<Shape> child;
        bool add;
        const char* expected;
    };
    // Adding a present child must move it, not list it twice: adding a to abc gives bca.
    const Step steps[] = {
        {a, true, "a"},   {b, true, "ab"},  {c, true, "abc"}, {a, true, "bca"}, // bottom to top
        {a, true, "bca"},                                                       // already on top
        {c, true, "bac"}, {a, false, "bc"}, {a, false, "bc"},                   // not a child: ignored
        {c, false, "b"},  {b, false, ""},   {c, true, "c"},
    };
    for (const auto& step : steps) {
        if (step.add) {
            parent->addChild(step.child);
        } else {
            parent->removeChild(step.child);
        }
        // The trace names the expected order, which tells the steps of the loop apart in a
        // failure.
        SCOPED_TRACE(step.expected);
        EXPECT_EQ(order(*parent), step.expected);
    }
    EXPECT_EQ(c->get_parent(), parent.get());
    // Removal must also clear the child's link to its parent.
    EXPECT_EQ(a->get_parent(), nullptr);
    // One child is left, so index 1 is past the end: the answer is null, not an error.
    EXPECT_EQ(parent->getChildAt(1), nullptr);
}

TEST(DisplayObjectContainer, PlaceChildBelowMovesAChildUnderAnother) {
    auto parent = lang::make<Sprite>();
    auto other = lang::make<Sprite>();
    auto a = named("a");
    auto b = named("b");
    auto c = named("c");
    auto d = named("d");
    for (const auto& child : {a, b, c, d}) {
        parent->addChild(child);
    }
    auto outside = named("x");
    other->addChild(outside);
    // Plain pointers are enough here, since the references above keep the children alive through
    // the loop.
    struct Step {
        DisplayObject* child;
        DisplayObject* above;
        const char* expected;
        bool changes;
    };
    // The first three rows run abcd, dabc, dbac, dcba. The next five must leave the order alone,
    // and the last moves a from the top to the bottom.
    const Step steps[] = {
        {d.get(), a.get(), "dabc", true},                                          // to the bottom
        {a.get(), c.get(), "dbac", true},                                          // into the middle
        {c.get(), b.get(), "dcba", true},                                          // down past others
        {c.get(), b.get(), "dcba", false},                                         // already there
        {b.get(), b.get(), "dcba", false},                                         // below itself
        {outside.get(), a.get(), "dcba", false},                                   // not a child
        {a.get(), outside.get(), "dcba", false},                                   // above is not a child
        {nullptr, a.get(), "dcba", false},       {a.get(), d.get(), "adcb", true}, // the top child to the bottom
    };
    for (const auto& step : steps) {
        const uint64_t before = parent->childListVersion();
        parent->placeChildBelow(step.child, step.above);
        SCOPED_TRACE(step.expected);
        EXPECT_EQ(order(*parent), step.expected);
        // The version has to change exactly when the order does, so a call without effect must
        // leave it as it was.
        EXPECT_EQ(parent->childListVersion() != before, step.changes);
    }
    // The ends stay right: moving the top and taking the bottom.
    parent->addChild(d);
    // Adding d made the order acbd; taking a from the bottom leaves cbd.
    parent->removeChild(a);
    EXPECT_EQ(order(*parent), "cbd");
    EXPECT_EQ(order(*other), "x");
}

TEST(DisplayObjectContainer, AChildHasOneParentAndTheParentKeepsItAlive) {
    auto first = lang::make<Sprite>();
    auto second = lang::make<Sprite>();
    auto child = named("x");
    DisplayObject* raw = child.get();
    first->addChild(child);
    // Adding to a second parent takes the child away from the first, with no removeChild call by
    // the test.
    second->addChild(child);
    EXPECT_EQ(first->get_numChildren(), 0);
    EXPECT_EQ(second->get_numChildren(), 1);
    child = nullptr;
    // With the test's own reference dropped, a count of 1 is the one held by second, and shows
    // that first let go.
    EXPECT_EQ(raw->refCount(), 1);
    // The temporary reference keeps the child alive during the call and is the last one
    // afterwards, so raw must not be used again.
    second->removeChild(lang::Ref<DisplayObject>(raw)); // the only reference is the parent's
    EXPECT_EQ(second->get_numChildren(), 0);
}

TEST(DisplayObjectContainer, RejectsNullAndCycles) {
    auto outer = lang::make<Sprite>();
    auto inner = lang::make<Sprite>();
    outer->addChild(inner);
    const char* cycle = "addChild: a display object cannot become a child of itself or of one of its children";
    // outer already holds inner, so this would close a loop in which each is the other's parent.
    EXPECT_THAT([&] { inner->addChild(outer); }, ThrowsMessage<lang::Error>(StrEq(cycle)));
    EXPECT_THAT([&] { inner->addChild(inner); }, ThrowsMessage<lang::Error>(StrEq(cycle)));
    EXPECT_THAT([&] { outer->addChild(nullptr); }, ThrowsMessage<lang::Error>(StrEq("addChild: the child is null")));
    EXPECT_EQ(order(*outer), "");
}

TEST(DisplayObjectContainer, StageFollowsTheWholeSubtree) {
    auto stage = lang::make<platform::display::Stage>(10, 10);
    auto outer = lang::make<Sprite>();
    auto inner = lang::make<Sprite>();
    auto leaf = named("leaf");
    // The subtree is built before it touches the stage, so the leaf two levels down must learn of
    // the stage when outer joins.
    inner->addChild(leaf);
    outer->addChild(inner);
    EXPECT_EQ(leaf->get_stage(), nullptr);
    stage->addChild(outer);
    EXPECT_EQ(leaf->get_stage(), stage.get());
    auto elsewhere = lang::make<Sprite>();
    elsewhere->addChild(inner); // leaves the stage with its parent change
    EXPECT_EQ(leaf->get_stage(), nullptr);
    EXPECT_EQ(outer->get_stage(), stage.get());
}

TEST(DisplayObjectContainer, ALongChildListIsTornDownWithoutRecursion) {
    auto parent = lang::make<Sprite>();
    // If freeing one child freed the next from within its destructor, the call depth would grow
    // with the list, and 200000 levels could overflow the stack. The test passes by getting
    // through the teardown.
    for (int i = 0; i < 200000; ++i) {
        parent->addChild(lang::make<Shape>());
    }
    parent = nullptr;
}
