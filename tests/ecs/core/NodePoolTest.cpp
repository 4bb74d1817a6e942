/*
 * Checks the two ways a node returns to its pool: dispose clears it and offers it again at once,
 * while cache leaves it whole until releaseCache makes it available. Both tests keep their own
 * references to the nodes, so they can read the fields after the pool took a node and tell by
 * identity which one get hands back.
 */
#include <gtest/gtest.h>
#include "ecs/Fixture.h"
#include "ecs/core/NodePool.h"

using ecs::core::Node;
using ecs::core::NodePool;
using fixture::MoveNode;

namespace {

lang::Ref<MoveNode> filled() {
    auto node = lang::make<MoveNode>();
    node->entity = lang::make<ecs::core::Entity>();
    node->position = lang::make<fixture::Position>();
    node->motion = lang::make<fixture::Motion>();
    node->next = lang::make<MoveNode>();
    return node;
}

} // namespace

TEST(NodePool, NewNodesAreEmptyAndFreedOnesComeBackLastInFirstOut) {
    NodePool pool(MoveNode::staticClass(), MoveNode::_getComponents());
    auto fresh = lang::staticRefCast<MoveNode>(pool.get());
    EXPECT_EQ(&fresh->getClass(), &MoveNode::staticClass());
    EXPECT_FALSE(fresh->entity || fresh->previous || fresh->next || fresh->position || fresh->motion);

    auto a = filled();
    auto b = filled();
    pool.dispose(a);
    pool.dispose(b);
    EXPECT_FALSE(a->entity || a->next || a->position || a->motion); // cleared by name, with entity and next
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    // The pool has given out b and a, so this get must make a node; a is still held here, so its
    // address cannot come back by chance.
    EXPECT_NE(pool.get(), a);
}

TEST(NodePool, CachedNodesStayWholeAndReturnInCacheOrderBeforeFreeOnes) {
    NodePool pool(MoveNode::staticClass(), MoveNode::_getComponents());
    auto free = filled();
    pool.dispose(free);
    auto first = filled();
    auto second = filled();
    Node* firstNext = first->next.get();
    pool.cache(first);
    pool.cache(second);
    EXPECT_EQ(first->next.get(), firstNext);
    EXPECT_TRUE(first->entity && first->position && first->motion);

    pool.releaseCache();
    EXPECT_EQ(first->next, nullptr);
    EXPECT_TRUE(first->entity && first->position && first->motion); // only the link is cleared
    EXPECT_EQ(pool.get(), first);
    EXPECT_EQ(pool.get(), second);
    EXPECT_EQ(pool.get(), free);
}
