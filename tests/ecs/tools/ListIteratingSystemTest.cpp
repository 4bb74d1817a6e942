/*
 * Puts a list iterating system into an engine and reads its log to see which nodes it was told of
 * and when. The helper placed supplies entities that match the system's node class, PlaceSystem
 * logs the calls, and its constructor flags choose which functions the base receives, the others
 * being null. One test uses all three functions; the other leaves some out and also updates an
 * engine without entities.
 */
#include <gtest/gtest.h>
#include <string>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "ecs/tools/ListIteratingSystem.h"

using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::Node;
using ecs::tools::ListIteratingSystem;
using fixture::PlaceNode;

namespace fixture {

// Logs every call as "u:<name>@<time>", "a:<name>" or "r:<name>".
class PlaceSystem : public ListIteratingSystem {
    // The functions are bound weakly because the system holds them itself; a binding that owned
    // the system would keep it alive for ever.
    LANG_CLASS(PlaceSystem)
    PlaceSystem(bool withUpdate, bool withAdded, bool withRemoved)
        : ListIteratingSystem(PlaceNode::staticClass(),
                              withUpdate ? NodeUpdateFunction::bindWeak<&PlaceSystem::updateNode>(this) : nullptr,
                              withAdded ? NodeFunction::bindWeak<&PlaceSystem::nodeAdded>(this) : nullptr,
                              withRemoved ? NodeFunction::bindWeak<&PlaceSystem::nodeRemoved>(this) : nullptr) {}

    void updateNode(Node* node, double time) {
        // std::to_string(0.25) gives 0.250000, of which the first four characters, 0.25, are
        // logged.
        log += " u:" + static_cast<PlaceNode*>(node)->entity->get_name() + "@" + std::to_string(time).substr(0, 4);
    }
    void nodeAdded(Node* node) { log += " a:" + node->entity->get_name(); }
    void nodeRemoved(Node* node) { log += " r:" + node->entity->get_name(); }

    std::string log;
};

} // namespace fixture

LANG_REGISTER(fixture::PlaceSystem, "fixture.PlaceSystem", ecs::tools::ListIteratingSystem)

namespace {

lang::Ref<Entity> placed(Engine& engine, const std::string& name) {
    auto entity = lang::make<Entity>(name);
    // The Position is what lets the entity match PlaceNode, so that the system gets a node for it.
    entity->add(lang::make<fixture::Position>());
    engine.addEntity(entity);
    return entity;
}

} // namespace

TEST(ListIteratingSystem, WalksItsListAndReportsNodesComingAndGoing) {
    Engine engine;
    placed(engine, "a");
    placed(engine, "b");
    placed(engine, "c");
    auto system = lang::make<fixture::PlaceSystem>(true, true, true);
    engine.addSystem(system, 0);
    EXPECT_EQ(system->log, " a:a a:b a:c"); // the nodes already there, once each, in list order

    system->log.clear();
    engine.update(0.25);
    EXPECT_EQ(system->log, " u:a@0.25 u:b@0.25 u:c@0.25");

    system->log.clear();
    auto d = placed(engine, "d");
    engine.removeEntity(d);
    EXPECT_EQ(system->log, " a:d r:d");

    engine.removeSystem(system);
    EXPECT_EQ(system->nodeList, nullptr);
    system->log.clear();
    // Adding e and removing a would both be logged if the system were still subscribed to the
    // list.
    placed(engine, "e");
    engine.removeEntity(lang::Ref<Entity>(engine.getEntityByName("a")));
    EXPECT_EQ(system->log, ""); // the remaining nodes got no removal call either
}

TEST(ListIteratingSystem, MissingFunctionsAreNeitherCalledNorSubscribed) {
    Engine engine;
    placed(engine, "a");
    auto system = lang::make<fixture::PlaceSystem>(false, false, false);
    engine.addSystem(system, 0);
    engine.update(0.1);
    EXPECT_EQ(system->log, "");
    // The engine hands out the list that the system walks, so its counts show whether the system
    // subscribed.
    auto list = engine.getNodeList(PlaceNode::staticClass());
    EXPECT_EQ(list->nodeAdded.numListeners, 0);
    EXPECT_EQ(list->nodeRemoved.numListeners, 0);

    auto empty = lang::make<fixture::PlaceSystem>(true, false, false);
    Engine bare;
    bare.addSystem(empty, 0);
    bare.update(0.1);
    EXPECT_EQ(empty->log, "");
}
