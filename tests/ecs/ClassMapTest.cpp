/*
 * Checks ecs::ClassMap, which maps registered classes to dynamic values. The first test applies
 * random sets and removals to the map and to a std::map side by side, compares the two after each
 * step, and at the end compares what the key and value iterators yield. The second follows a
 * single key through replacement, removal and the text form.
 */
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/ClassMap.h"
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/NodePool.h"
#include "ecs/core/SystemList.h"

using ecs::ClassMap;

namespace {

// Enough distinct classes to take a map past its linear search.
std::vector<const lang::Class*> someClasses() {
    // The 18 entries are distinct, and each class has one static class object, so its address can
    // serve as the key in the model too.
    return {
        &fixture::Position::staticClass(),     &fixture::Motion::staticClass(),     &fixture::Health::staticClass(),
        &fixture::FastMotion::staticClass(),   &fixture::MoveNode::staticClass(),   &fixture::PlaceNode::staticClass(),
        &fixture::HealthNode::staticClass(),   &fixture::AnyNode::staticClass(),    &fixture::BareNode::staticClass(),
        &fixture::KeyNode::staticClass(),      &ecs::core::Entity::staticClass(),   &ecs::core::Engine::staticClass(),
        &ecs::core::Node::staticClass(),       &ecs::core::NodeList::staticClass(), &ecs::core::NodePool::staticClass(),
        &ecs::core::SystemList::staticClass(), &ecs::ClassMap::staticClass(),       &lang::Object::staticClass()};
}

} // namespace

TEST(ClassMap, OneEntryPerClassWhicheverWayItIsSearched) {
    const auto classes = someClasses();
    // The fixed seed makes each run repeat the same steps, so the step number in a failure message
    // can be reproduced.
    std::mt19937 random(7);
    ClassMap map;
    std::map<const lang::Class*, int> model;
    for (int step = 0; step < 4000; ++step) {
        const lang::Class* key = classes[random() % classes.size()];
        // About one step in three removes, so the map keeps growing and shrinking. An absent key
        // may be drawn: remove must then return false, just as erase returns 0.
        if (random() % 3 == 0) {
            EXPECT_EQ(map.remove(*key), model.erase(key) == 1);
        } else {
            int value = static_cast<int>(random() % 1000);
            map.set(*key, lang::Dynamic(value));
            model[key] = value;
        }
        ASSERT_EQ(map.size(), model.size());
        // Probes absent classes as well, for which get must give a null value and exists false.
        for (const lang::Class* probe : classes) {
            auto expected = model.find(probe);
            ASSERT_EQ(map.exists(*probe), expected != model.end()) << step << " " << probe->name();
            ASSERT_EQ(map.get(*probe), expected == model.end() ? lang::Dynamic() : lang::Dynamic(expected->second));
        }
    }
    std::set<const lang::Class*> keys;
    for (auto walk = map.keys(); walk.hasNext();) {
        keys.insert(walk.next());
    }
    // A set hides a key visited twice, so the sum of the values is compared as well.
    int sum = 0;
    for (auto walk = map.iterator(); walk.hasNext();) {
        sum += walk.next().asInt();
    }
    int expectedSum = 0;
    std::set<const lang::Class*> expectedKeys;
    for (auto [key, value] : model) {
        expectedKeys.insert(key);
        expectedSum += value;
    }
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(sum, expectedSum);
}

TEST(ClassMap, ReplacesRemovesOnceAndShowsItsEntriesByName) {
    ClassMap map;
    map.set(fixture::Position::staticClass(), lang::Dynamic("first"));
    map.set(fixture::Position::staticClass(), lang::Dynamic("second"));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.get(fixture::Position::staticClass()), lang::Dynamic("second"));
    EXPECT_EQ(map.toString(), "{fixture.Position => second}");
    EXPECT_TRUE(map.remove(fixture::Position::staticClass()));
    // The second removal finds nothing and has to report that, while get below still answers with
    // null.
    EXPECT_FALSE(map.remove(fixture::Position::staticClass()));
    EXPECT_TRUE(map.get(fixture::Position::staticClass()).isNull());
    EXPECT_EQ(map.toString(), "{}");
}
