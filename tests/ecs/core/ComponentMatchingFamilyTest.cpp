#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/ComponentMatchingFamily.h"
#include "ecs/core/Engine.h"
#include "lang/Array.h"
#include "lang/Error.h"

using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::Node;
using ecs::core::NodeList;
using fixture::Health;
using fixture::Motion;
using fixture::MoveNode;
using fixture::Position;

namespace {

// An engine with one MoveNode list whose signals are counted, and one system that runs a given
// action inside the update.
struct Rig {
    class Inside : public ecs::core::System {
    public:
        std::function<void()> action;
        void update(double) override {
            if (action) {
                action();
            }
        }
    };

    Rig() {
        list = engine.getNodeList(MoveNode::staticClass());
        list->nodeAdded.add(ecs::signals::Signal1<Node*>::Listener::fromCallable([this](Node*) { ++added; }));
        list->nodeRemoved.add(ecs::signals::Signal1<Node*>::Listener::fromCallable([this](Node*) { ++removed; }));
        inside = lang::make<Inside>();
        engine.addSystem(inside, 0);
    }

    lang::Ref<Entity> mover() {
        auto entity = lang::make<Entity>();
        entity->add(lang::make<Position>()).add(lang::make<Motion>());
        engine.addEntity(entity);
        return entity;
    }
    void during(std::function<void()> action) {
        inside->action = std::move(action);
        engine.update(0.1);
        inside->action = nullptr;
    }
    MoveNode* node(size_t index) const {
        Node* node = list->head.get();
        while (index-- > 0) {
            node = node->next.get();
        }
        return static_cast<MoveNode*>(node);
    }
    ecs::core::ComponentMatchingFamily& family() {
        return *static_cast<ecs::core::ComponentMatchingFamily*>(
            engine.families.get(MoveNode::staticClass()).asObject());
    }

    Engine engine;
    lang::Ref<NodeList> list;
    lang::Ref<Inside> inside;
    int added = 0;
    int removed = 0;
};

} // namespace

TEST(ComponentMatchingFamily, AnEntityHasANodeExactlyWhileItHoldsEveryRequiredComponent) {
    Rig rig;
    auto entity = lang::make<Entity>();
    auto position = lang::make<Position>();
    entity->add(position);
    rig.engine.addEntity(entity);
    EXPECT_TRUE(rig.list->get_empty());

    auto motion = lang::make<Motion>();
    entity->add(motion);
    ASSERT_FALSE(rig.list->get_empty());
    MoveNode* node = rig.node(0);
    EXPECT_EQ(rig.added, 1);
    EXPECT_EQ(node->entity, entity);
    EXPECT_EQ(node->position, position);
    EXPECT_EQ(node->motion, motion);

    entity->add(lang::make<Health>()); // not required: the node stays as it is
    entity->remove(Health::staticClass());
    rig.family().newEntity(entity.get()); // already has a node: nothing changes
    EXPECT_EQ(rig.added, 1);
    EXPECT_EQ(rig.removed, 0);
    EXPECT_EQ(rig.node(0), node);

    entity->remove(Motion::staticClass());
    EXPECT_EQ(rig.removed, 1);
    EXPECT_TRUE(rig.list->get_empty());
}

TEST(ComponentMatchingFamily, OutsideAnUpdateALeavingNodeIsClearedAndReusedAtOnce) {
    Rig rig;
    auto first = rig.mover();
    auto second = rig.mover();
    Node* firstNode = rig.node(0);
    lang::Ref<Node> held(firstNode);

    // Removing the entity a walk stands on ends the walk: the cleared node has no next.
    int walked = 0;
    for (auto walk = rig.list->iterator(); walk.hasNext();) {
        walk.next();
        ++walked;
        if (walked == 1) {
            rig.engine.removeEntity(first);
        }
    }
    EXPECT_EQ(walked, 1);
    auto* cleared = static_cast<MoveNode*>(firstNode);
    EXPECT_FALSE(cleared->entity || cleared->position || cleared->motion || cleared->next);

    rig.mover();
    EXPECT_EQ(rig.node(1), firstNode); // the next entity to match gets that same node
}

TEST(ComponentMatchingFamily, DuringAnUpdateALeavingNodeStaysWholeUntilUpdateComplete) {
    Rig rig;
    std::vector<lang::Ref<Entity>> entities;
    for (int i = 0; i < 5; ++i) {
        entities.push_back(rig.mover());
    }
    std::vector<Node*> before;
    for (size_t i = 0; i < 5; ++i) {
        before.push_back(rig.node(i));
    }
    std::vector<Node*> visited;
    int listenersDuring = 0;
    rig.during([&] {
        for (auto walk = rig.list->iterator(); walk.hasNext();) {
            auto* node = static_cast<MoveNode*>(walk.next());
            visited.push_back(node);
            if (node == before[1]) {
                rig.engine.removeEntity(entities[1]); // the node the walk stands on
                rig.engine.removeEntity(entities[3]);
                entities[4]->remove(Motion::staticClass());
                EXPECT_EQ(node->entity, entities[1]); // still whole
                EXPECT_TRUE(node->position && node->motion);
                EXPECT_EQ(node->next.get(), before[2]);
                rig.mover(); // must not receive a cached node
                EXPECT_EQ(std::find(before.begin(), before.end(), rig.node(2)), before.end());
                listenersDuring = rig.engine.updateComplete.numListeners;
            }
        }
    });
    EXPECT_EQ(visited, (std::vector<Node*>{before[0], before[1], before[2], rig.node(2)}));
    EXPECT_EQ(listenersDuring, 1); // three removals, one release listener
    EXPECT_EQ(rig.engine.updateComplete.numListeners, 0);

    // After updateComplete the three cached nodes are free, handed out in the order they left.
    rig.mover();
    rig.mover();
    rig.mover();
    EXPECT_EQ(rig.node(3), before[1]);
    EXPECT_EQ(rig.node(4), before[3]);
    EXPECT_EQ(rig.node(5), before[4]);
}

// A node field takes a component of its class or a subclass, held under the required class.
TEST(ComponentMatchingFamily, NodeFieldsTakeTheirClassOrASubclassAndRefuseAnother) {
    Rig rig;
    auto fast = lang::make<fixture::FastMotion>();
    auto entity = lang::make<Entity>();
    entity->add(lang::make<Position>()).add(fast, Motion::staticClass());
    rig.engine.addEntity(entity);
    EXPECT_EQ(rig.node(0)->motion, fast);

    auto wrong = lang::make<Entity>();
    wrong->add(lang::make<Health>(), Position::staticClass()).add(lang::make<Motion>());
    EXPECT_THAT([&] { rig.engine.addEntity(wrong); },
                testing::ThrowsMessage<lang::Error>(testing::StrEq("Invalid Cast")));
}

// Only the first 64 classes used as keys have a bit of their own; a family that requires a
// later one searches the entity's components instead, with the same result.
TEST(ComponentMatchingFamily, ClassesBeyondTheKeyBitsAreMatchedBySearch) {
    for (int i = 0; i < 70; ++i) {
        lang::Class::declare("fixture.Spare" + std::to_string(i), &lang::Object::staticClass()).keyBit();
    }
    const lang::Class& late = lang::Class::declare("fixture.Late", &lang::Object::staticClass());
    ASSERT_EQ(late.keyBit(), 0u);
    Rig rig;
    auto map = lang::make<ecs::ClassMap>();
    map->set(late, lang::Dynamic("position"));
    map->set(Motion::staticClass(), lang::Dynamic("motion"));
    fixture::LateNode::components = map;
    auto list = rig.engine.getNodeList(fixture::LateNode::staticClass());

    auto position = lang::make<Position>();
    auto entity = lang::make<Entity>();
    entity->add(lang::make<Motion>());
    rig.engine.addEntity(entity);
    EXPECT_TRUE(list->get_empty());
    entity->add(position, late);
    ASSERT_FALSE(list->get_empty());
    EXPECT_EQ(static_cast<fixture::LateNode&>(*list->head).position, position);
    entity->remove(late);
    EXPECT_TRUE(list->get_empty());
}

TEST(ComponentMatchingFamily, ReplacingARequiredComponentGivesTheEntityANodeAtTheTail) {
    Rig rig;
    auto a = rig.mover();
    rig.mover();
    Node* old = rig.node(0);
    auto replacement = lang::make<Position>();
    rig.during([&] { a->add(replacement); });
    EXPECT_EQ(rig.node(1)->position, replacement);
    EXPECT_NE(rig.node(1), old); // during an update the old node waits on the cache
    EXPECT_EQ(rig.removed, 1);
    EXPECT_EQ(rig.added, 3);

    auto other = lang::make<Position>();
    Node* current = rig.node(1);
    a->add(other); // outside an update the freed node is taken again at once
    EXPECT_EQ(rig.node(1), current);
    EXPECT_EQ(rig.node(1)->position, other);
}

// While there are member bits to give, an entity keeps its node of each family itself; a family
// without a bit keeps them in its own map. A family that goes, or is set up again, forgets its
// entities: neither it nor the next family under its bit finds the nodes of before.
TEST(ComponentMatchingFamily, FamiliesBeyondTheMemberBitsAndFamiliesThatForgetTheirEntities) {
    using ecs::core::ComponentMatchingFamily;
    Engine engine;
    auto entity = lang::make<Entity>();
    entity->add(lang::make<Position>()).add(lang::make<Motion>());
    auto holding = [&] {
        auto family = lang::make<ComponentMatchingFamily>(MoveNode::staticClass(), engine);
        family->newEntity(entity.get());
        return family;
    };
    auto holdsItOnce = [&](const ComponentMatchingFamily& family) {
        Node* node = family.nodeList->head.get();
        auto pairs = family.getClass().getField(family, "entities").as<lang::Array>();
        return node && !node->next && node->entity == entity && family.nodeOf(*entity) == node &&
               pairs->items.size() == 1;
    };
    std::vector<lang::Ref<ComponentMatchingFamily>> families; // more than there are member bits
    for (int i = 0; i < 70; ++i) {
        families.push_back(holding());
        EXPECT_TRUE(holdsItOnce(*families.back())) << i;
    }

    families[10] = nullptr; // its bit is the only one free
    families[10] = holding();
    EXPECT_TRUE(holdsItOnce(*families[10]));
    families[20]->init();
    EXPECT_EQ(families[20]->nodeOf(*entity), nullptr);
    families[20]->newEntity(entity.get());
    EXPECT_TRUE(holdsItOnce(*families[20]));

    for (size_t i = 0; i < families.size(); ++i) {
        families[i]->removeEntity(entity.get());
        EXPECT_TRUE(families[i]->nodeList->get_empty()) << i;
        EXPECT_EQ(families[i]->nodeOf(*entity), nullptr) << i;
    }
}
