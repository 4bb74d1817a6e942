/*
 * Checks that disposed components come back by class, last in first out, with their fields
 * unchanged. The pools are static and outlive a test, so both tests empty them first; the tests'
 * own references keep the instances alive, so a new one cannot have an old address.
 */
#include <gtest/gtest.h>
#include "ecs/Fixture.h"
#include "ecs/tools/ComponentPool.h"

using ecs::tools::ComponentPool;
using fixture::FastMotion;
using fixture::Motion;
using fixture::Position;

TEST(ComponentPool, HandsBackTheLastInstanceGivenBackThenMakesNewOnes) {
    ComponentPool::empty();
    auto made = ComponentPool::get(Position::staticClass());
    EXPECT_EQ(&made->getClass(), &Position::staticClass());
    EXPECT_TRUE(ComponentPool::pools->exists(Position::staticClass())); // an empty pool is left
    EXPECT_TRUE(ComponentPool::getPool(Position::staticClass()).empty());

    auto a = lang::make<Position>();
    auto b = lang::make<Position>();
    a->x = 7;
    ComponentPool::dispose(a);
    ComponentPool::dispose(b);
    // Null is ignored: the next get still returns b.
    ComponentPool::dispose(nullptr);
    EXPECT_EQ(ComponentPool::get(Position::staticClass()), b);
    auto again = lang::staticRefCast<Position>(ComponentPool::get(Position::staticClass()));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->x, 7); // unchanged
    auto fresh = ComponentPool::get(Position::staticClass());
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST(ComponentPool, InstancesGoToThePoolOfTheirOwnClassAndEmptyForgetsThem) {
    ComponentPool::empty();
    auto fast = lang::make<FastMotion>();
    ComponentPool::dispose(fast);
    EXPECT_NE(ComponentPool::get(Motion::staticClass()), fast);

    auto plain = lang::make<Motion>();
    ComponentPool::dispose(plain);
    // Has to clear the pools of both classes: fast was still waiting in its own, as the get for
    // Motion did not take it.
    ComponentPool::empty();
    EXPECT_NE(ComponentPool::get(Motion::staticClass()), plain);
    EXPECT_NE(ComponentPool::get(FastMotion::staticClass()), fast);
}
