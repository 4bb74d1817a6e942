#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "lang/Error.h"

using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::Node;
using ecs::core::NodeList;
using fixture::Motion;
using fixture::MoveNode;
using fixture::Position;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

lang::Ref<Entity> mover(const std::string& name = "") {
    auto entity = lang::make<Entity>(name);
    entity->add(lang::make<Position>()).add(lang::make<Motion>());
    return entity;
}

std::string names(const NodeList& list) {
    std::string text;
    for (Node* node = list.head.get(); node; node = node->next.get()) {
        text += (text.empty() ? "" : " ") + node->entity->get_name();
    }
    return text;
}

size_t count(const ecs::core::EntityList& list) {
    size_t n = 0;
    for (Entity* e = list.head.get(); e; e = e->next.get()) {
        ++n;
    }
    return n;
}

} // namespace

TEST(EngineEntities, ATakenNameIsRefusedBeforeAnythingChanges) {
    Engine engine;
    auto list = engine.getNodeList(MoveNode::staticClass());
    auto first = mover("hero");
    engine.addEntity(first);
    struct Row {
        const char* name;
        lang::Ref<Entity> entity;
    };
    const Row rows[] = {{"another entity of that name", mover("hero")}, {"the same entity again", first}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THAT([&] { engine.addEntity(row.entity); },
                    ThrowsMessage<lang::Error>(StrEq("The entity name hero is already in use by another entity.")));
        EXPECT_EQ(count(engine.entityList), 1u);
        EXPECT_EQ(engine.getEntityByName("hero"), first.get());
        EXPECT_EQ(names(*list), "hero");
    }
}

TEST(EngineEntities, AnEntityBelongsToOneEngineAtATime) {
    Engine engine;
    Engine other;
    auto entity = mover("solo");
    engine.addEntity(entity);
    EXPECT_THAT(
        [&] { other.addEntity(entity); },
        ThrowsMessage<lang::Error>(StrEq("The entity solo is already in another engine; remove it from there first.")));
    other.removeEntity(entity); // not there: nothing happens
    EXPECT_EQ(engine.getEntityByName("solo"), entity.get());
    engine.removeEntity(entity);
    engine.removeEntity(entity); // a second removal does nothing either
    other.addEntity(entity);
    EXPECT_EQ(other.getEntityByName("solo"), entity.get());
}

TEST(EngineEntities, NodeListsFollowEntitiesAndTheirComponents) {
    Engine engine;
    std::string events;
    engine.entityAdded.add(ecs::signals::Signal1<Entity*>::Listener::fromCallable(
        [&](Entity* e) { events += " entity+" + e->get_name(); }));
    engine.addEntity(mover("a"));
    engine.addEntity(lang::make<Entity>("b"));
    engine.addEntity(mover("c"));

    auto list = engine.getNodeList(MoveNode::staticClass()); // filled with what is there, in order
    EXPECT_EQ(names(*list), "a c");
    EXPECT_EQ(engine.getNodeList(MoveNode::staticClass()), list);
    list->nodeAdded.add(ecs::signals::Signal1<Node*>::Listener::fromCallable(
        [&](Node* n) { events += " node+" + n->entity->get_name(); }));

    events.clear();
    engine.addEntity(mover("d"));
    EXPECT_EQ(events, " node+d entity+d");

    Entity* b = engine.getEntityByName("b");
    b->add(lang::make<Position>());
    EXPECT_EQ(names(*list), "a c d");
    b->add(lang::make<Motion>()); // the last required component
    EXPECT_EQ(names(*list), "a c d b");
    engine.getEntityByName("a")->remove(Motion::staticClass());
    EXPECT_EQ(names(*list), "c d b");

    lang::Ref<Entity> c(engine.getEntityByName("c"));
    engine.removeEntity(c);
    EXPECT_EQ(names(*list), "d b");
    EXPECT_EQ(engine.getEntityByName("c"), nullptr);
    EXPECT_EQ(c->componentAdded.numListeners + c->componentRemoved.numListeners + c->nameChanged.numListeners, 0);
    c->remove(Motion::staticClass());
    c->add(lang::make<Motion>());
    EXPECT_EQ(names(*list), "d b"); // changes of an entity that left reach no family
}

TEST(EngineEntities, TheNameIndexFollowsRenames) {
    Engine engine;
    auto a = mover("a");
    auto b = mover("b");
    auto outside = mover("outside");
    engine.addEntity(a);
    engine.addEntity(b);

    a->set_name("a2");
    EXPECT_EQ(engine.getEntityByName("a"), nullptr);
    EXPECT_EQ(engine.getEntityByName("a2"), a.get());

    a->set_name("b"); // taken by b: no error, the name now finds a
    EXPECT_EQ(engine.getEntityByName("b"), a.get());
    engine.removeEntity(b); // takes the entry under its name, which was a's
    EXPECT_EQ(engine.getEntityByName("b"), nullptr);
    EXPECT_THAT([&] { engine.addEntity(a); }, // still in the engine
                ThrowsMessage<lang::Error>(StrEq("The entity name b is already in use by another entity.")));

    outside->set_name("a2");
    EXPECT_EQ(engine.getEntityByName("a2"), nullptr);
}

TEST(EngineEntities, ReleasingANodeListEmptiesItAndALaterRequestBuildsANewOne) {
    Engine engine;
    engine.addEntity(mover("a"));
    engine.addEntity(mover("b"));
    auto list = engine.getNodeList(MoveNode::staticClass());
    std::string removed;
    list->nodeRemoved.add(
        ecs::signals::Signal1<Node*>::Listener::fromCallable([&](Node* n) { removed += n->entity->get_name(); }));
    engine.releaseNodeList(MoveNode::staticClass());
    engine.releaseNodeList(MoveNode::staticClass()); // no family any more: nothing happens
    EXPECT_EQ(removed, "ab");
    EXPECT_TRUE(list->get_empty());

    auto again = engine.getNodeList(MoveNode::staticClass());
    EXPECT_NE(again, list);
    EXPECT_EQ(names(*again), "a b");
    engine.addEntity(mover("c"));
    EXPECT_EQ(names(*list), ""); // the released list is no longer kept
}

TEST(EngineEntities, RemoveAllEntitiesGoesInOrderOfAdditionAndEmptiesTheLists) {
    Engine engine;
    auto list = engine.getNodeList(MoveNode::staticClass());
    auto any = engine.getNodeList(fixture::AnyNode::staticClass());
    std::string removed;
    engine.entityRemoved.add(
        ecs::signals::Signal1<Entity*>::Listener::fromCallable([&](Entity* e) { removed += e->get_name(); }));
    engine.addEntity(mover("a"));
    engine.addEntity(lang::make<Entity>("b"));
    engine.addEntity(mover("c"));
    EXPECT_EQ(names(*any), "a b c"); // an empty component map matches every entity
    engine.removeAllEntities();
    EXPECT_EQ(removed, "abc");
    EXPECT_TRUE(list->get_empty());
    EXPECT_TRUE(any->get_empty());
    EXPECT_EQ(engine.entityList.head, nullptr);
    EXPECT_TRUE(engine.entityNames.empty());
}

TEST(EngineEntities, NodeClassesThatCannotBeFilled) {
    Engine engine;
    engine.addEntity(mover("a"));
    EXPECT_THAT([&] { engine.getNodeList(fixture::BareNode::staticClass()); },
                ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    EXPECT_EQ(engine.families.size(), 0u);

    // A component held under a class that its node field cannot take.
    auto list = engine.getNodeList(MoveNode::staticClass());
    auto odd = lang::make<Entity>("odd");
    odd->add(lang::make<Motion>(), Position::staticClass()).add(lang::make<Motion>());
    EXPECT_THAT([&] { engine.addEntity(odd); }, ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
    EXPECT_EQ(names(*list), "a");
}

// An automatic name is only spelled out when asked for, yet it is taken, found, renamed and
// clashes exactly as a name given by hand.
TEST(EngineEntities, AnAutomaticNameActsAsItsSpellingWithoutBeingAskedFor) {
    auto next = [] { return "_entity" + std::to_string(Entity::nameCount + 1); };
    const auto taken = [](const std::string& name) {
        return "The entity name " + name + " is already in use by another entity.";
    };
    Engine engine;

    // A name given by hand first: the automatic entity of that spelling is refused.
    const std::string first = next();
    auto byHand = mover(first);
    engine.addEntity(byHand);
    auto automatic = mover();
    EXPECT_THAT([&] { engine.addEntity(automatic); }, ThrowsMessage<lang::Error>(StrEq(taken(first))));
    EXPECT_EQ(engine.getEntityByName(first), byHand.get());

    // The automatic entity first: a name given by hand with its spelling is refused.
    const std::string second = next();
    auto counted = mover();
    engine.addEntity(counted);
    EXPECT_EQ(engine.getEntityByName(second), counted.get());
    EXPECT_THAT([&] { engine.addEntity(mover(second)); }, ThrowsMessage<lang::Error>(StrEq(taken(second))));
    // Other spellings of the same number are other names.
    const std::string number = second.substr(7);
    engine.addEntity(mover("_entity0" + number));
    engine.addEntity(mover("_entity+" + number));
    EXPECT_EQ(engine.getEntityByName(second), counted.get());

    // Renamed, it leaves its automatic name free and announces it as the old name.
    std::string announced;
    counted->nameChanged.add(
        Entity::NameSignal::Listener::fromCallable([&](Entity*, const std::string& old) { announced = old; }));
    counted->set_name("renamed");
    EXPECT_EQ(announced, second);
    EXPECT_EQ(engine.getEntityByName(second), nullptr);
    EXPECT_EQ(engine.getEntityByName("renamed"), counted.get());
    auto again = mover(second);
    engine.addEntity(again);
    EXPECT_EQ(engine.getEntityByName(second), again.get());

    // A rename onto an automatic name in the engine takes its entry; removing the automatic
    // entity then takes the entry under its name, which is the renamed one's.
    const std::string third = next();
    auto later = mover();
    engine.addEntity(later);
    byHand->set_name(third);
    EXPECT_EQ(engine.getEntityByName(third), byHand.get());
    engine.removeEntity(later);
    EXPECT_EQ(engine.getEntityByName(third), nullptr);
    EXPECT_EQ(engine.getEntityByName(first), nullptr);
    EXPECT_EQ(later->get_name(), third);
}
