/*
 * Checks how an entity names itself, keeps components by class and announces changes, and how an
 * EntityList links entities. SignalLog turns an entity's signals into text, so one string
 * comparison covers which signals came, in what order and in what state. Later tests use listeners
 * that change the entity while it is announcing, and a walk that loses the entity it stands on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/Entity.h"
#include "ecs/core/EntityList.h"
#include "lang/Error.h"

using ecs::core::Entity;
using fixture::Motion;
using fixture::Position;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Logs an entity's signals as "+Class", "-Class" and "name:old".
struct SignalLog {
    // The listeners hold this object's address, so the log must not move and must be alive
    // whenever the entity signals.
    explicit SignalLog(Entity& entity) {
        // The marks in brackets appear only when a signal comes at the wrong moment: an addition
        // must be announced with the component already there, a removal with it already gone.
        entity.componentAdded.add(Entity::ComponentSignal::Listener::fromCallable(
            [this](Entity* e, const lang::Class& c) { text += " +" + c.name() + (e->has(c) ? "" : "(absent)"); }));
        entity.componentRemoved.add(Entity::ComponentSignal::Listener::fromCallable(
            [this](Entity* e, const lang::Class& c) { text += " -" + c.name() + (e->has(c) ? "(present)" : ""); }));
        entity.nameChanged.add(Entity::NameSignal::Listener::fromCallable(
            [this](Entity* e, const std::string& old) { text += " " + e->get_name() + ":" + old; }));
    }
    std::string text;
};

} // namespace

TEST(Entity, UnnamedEntitiesCountOnAndNamedOnesKeepTheirNames) {
    // The counter is shared by the entities of the whole process, so the numbers are checked
    // relative to its present value. From 0 the names would be _entity1, _entity2, player,
    // _entity3: an empty name counts as none, and a given one uses up no number.
    int before = Entity::nameCount;
    auto first = lang::make<Entity>();
    auto second = lang::make<Entity>("");
    auto named = lang::make<Entity>("player");
    auto third = lang::make<Entity>();
    EXPECT_EQ(first->get_name(), "_entity" + std::to_string(before + 1));
    EXPECT_EQ(second->get_name(), "_entity" + std::to_string(before + 2));
    EXPECT_EQ(named->get_name(), "player");
    EXPECT_EQ(third->get_name(), "_entity" + std::to_string(before + 3));
    EXPECT_EQ(Entity::nameCount, before + 3);
}

TEST(Entity, AddingReplacingAndRemovingAnnounceEveryChange) {
    auto entity = lang::make<Entity>("e");
    SignalLog log(*entity);
    auto a = lang::make<Position>();
    auto b = lang::make<Position>();
    auto m = lang::make<Motion>();

    entity->add(a).add(m); // chained
    EXPECT_EQ(log.text, " +fixture.Position +fixture.Motion");
    EXPECT_EQ(entity->get(Position::staticClass()), a);

    log.text.clear();
    entity->add(b); // a replacement is a removal, then an addition
    EXPECT_EQ(log.text, " -fixture.Position +fixture.Position");
    EXPECT_EQ(entity->get<Position>(), b);

    log.text.clear();
    EXPECT_EQ(entity->remove(Position::staticClass()), b);
    // Nothing is left to remove: null comes back and the log gains no second removal.
    EXPECT_EQ(entity->remove(Position::staticClass()), nullptr);
    EXPECT_EQ(log.text, " -fixture.Position");
    EXPECT_FALSE(entity->has(Position::staticClass()));
    EXPECT_EQ(entity->get(Position::staticClass()), nullptr);
    EXPECT_EQ(entity->getAll(), std::vector<lang::Ref<lang::Object>>{m});
}

TEST(Entity, AnExplicitClassAloneDecidesTheKey) {
    auto entity = lang::make<Entity>();
    auto fast = lang::make<fixture::FastMotion>();
    // The component is filed under the class passed, not its own, and has() matches that key
    // exactly.
    entity->add(fast, Motion::staticClass());
    EXPECT_TRUE(entity->has(Motion::staticClass()));
    EXPECT_FALSE(entity->has(fixture::FastMotion::staticClass()));
    EXPECT_EQ(entity->get<Motion>(), fast);

    // add takes a component that does not fit its key; the mismatch shows up only in the typed
    // get.
    entity->add(lang::make<Position>(), fixture::Health::staticClass());
    EXPECT_THAT([&] { entity->get<fixture::Health>(); }, ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));

    entity->add(nullptr, Position::staticClass()); // a null component under a class is held
    EXPECT_TRUE(entity->has(Position::staticClass()));
    // Without a class argument the key has to come from the component itself, which null cannot
    // give.
    EXPECT_THAT([&] { entity->add(nullptr); },
                ThrowsMessage<lang::Error>(
                    StrEq("Entity " + entity->get_name() + ": a null component needs its class to be added")));
}

TEST(Entity, ARenameAnnouncesTheOldNameOnlyWhenTheNameChanges) {
    auto entity = lang::make<Entity>("old");
    SignalLog log(*entity);
    EXPECT_EQ(entity->set_name("old"), "old");
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(entity->set_name("new"), "new");
    EXPECT_EQ(log.text, " new:old");
}

TEST(Entity, ListenersMayChangeTheEntityTheyHearAbout) {
    auto entity = lang::make<Entity>();
    // A Motion listener that adds a Position, and removes it again when Motion goes.
    entity->componentAdded.add(Entity::ComponentSignal::Listener::fromCallable([](Entity* e, const lang::Class& c) {
        // The nested add signals again with Position; this check stops the listener from answering
        // its own change.
        if (&c == &Motion::staticClass()) {
            e->add(lang::make<Position>());
        }
    }));
    entity->componentRemoved.add(Entity::ComponentSignal::Listener::fromCallable([](Entity* e, const lang::Class& c) {
        if (&c == &Motion::staticClass()) {
            e->remove(Position::staticClass());
        }
    }));
    entity->add(lang::make<Motion>());
    EXPECT_TRUE(entity->has(Position::staticClass()));
    entity->remove(Motion::staticClass());
    EXPECT_FALSE(entity->has(Position::staticClass()));
}

TEST(Entity, AComponentPutOnByARemovalListenerDuringAReplacementLeavesAnnouncedToo) {
    auto entity = lang::make<Entity>();
    auto intruder = lang::make<Position>();
    auto last = lang::make<Position>();
    entity->add(lang::make<Position>());
    int removals = 0;
    entity->componentRemoved.add(Entity::ComponentSignal::Listener::fromCallable([&](Entity* e, const lang::Class&) {
        // Adding last first takes out the old Position, whose signal puts intruder in its place;
        // intruder is then taken out as well, making two removals. Reacting only to the first
        // keeps the listener from putting intruder back again.
        if (++removals == 1) {
            e->add(intruder);
        }
    }));
    entity->add(last);
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(entity->get(Position::staticClass()), last);
}

TEST(EntityList, KeepsOrderOfAdditionAndAWalkSurvivesRemovingItsEntity) {
    ecs::core::EntityList list;
    auto a = lang::make<Entity>("a");
    auto b = lang::make<Entity>("b");
    auto c = lang::make<Entity>("c");
    list.add(a);
    list.add(b);
    list.add(c);
    std::string walked;
    for (auto walk = list.iterator(); walk.hasNext();) {
        Entity* entity = walk.next();
        walked += entity->get_name();
        if (entity == b.get()) {
            list.remove(entity);
        }
    }
    EXPECT_EQ(walked, "abc");
    EXPECT_EQ(list.head->next, c);
    EXPECT_EQ(c->previous, a.get());
    EXPECT_EQ(b->next, c); // left as it was
    list.remove(a.get());
    list.remove(c.get());
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);

    list.add(a);
    list.add(b);
    // Unlike remove, removeAll clears the links of the entities it takes out: until here a pointed
    // on to b, and b back to a.
    list.removeAll();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(b->previous, nullptr);
}
