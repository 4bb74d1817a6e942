/*
 * Checks in what order an engine runs its systems, and what holds while systems join, leave or
 * throw during an update. Tests build a Rig, whose systems append their letters to one shared log,
 * so a run becomes a short string such as "AB-BC". Hooks on a system let a test act from inside
 * the engine's own calls. Rig's update clears the log before running the engine; tests that expect
 * an error or no run read the log directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "ecs/core/Engine.h"
#include "ecs/core/System.h"
#include "lang/Error.h"

using ecs::core::Engine;
using ecs::core::System;
using testing::StrEq;
using testing::ThrowsMessage;

namespace fixture {

// A system that logs its calls as letters and may run an action once, in its next update.
class Step : public System {
    LANG_CLASS(Step)
    Step(char name, std::string& log)
        : name(name)
        , log(&log) {}

    void update(double time) override {
        *log += name;
        lastTime = time;
        if (onUpdate) {
            // The action is moved out and the member emptied before the call, because a moved-from
            // function need not be empty by itself and the action must run only once. The letter
            // is already logged by now, which is why a system that removes itself gives "B-B".
            auto action = std::move(onUpdate);
            onUpdate = nullptr;
            action(*engine);
        }
    }
    void addToEngine(Engine& joined) override {
        engine = &joined;
        if (onAdd) {
            onAdd(joined);
        }
    }
    void removeFromEngine(Engine&) override {
        *log += '-';
        *log += name;
        engine = nullptr;
    }

    char name;
    std::string* log;
    double lastTime = 0;
    Engine* engine = nullptr;
    std::function<void(Engine&)> onUpdate;
    std::function<void(Engine&)> onAdd;
};

class DerivedStep : public Step {
    LANG_CLASS(DerivedStep)
    using Step::Step;
};

} // namespace fixture

LANG_REGISTER(fixture::Step, "fixture.Step", ecs::core::System)
LANG_REGISTER(fixture::DerivedStep, "fixture.DerivedStep", fixture::Step)

using fixture::Step;

namespace {

struct Rig {
    Engine engine;
    std::string log;
    // Keeps the systems alive and reachable by letter after the engine has let them go.
    std::vector<lang::Ref<Step>> steps;

    Step& add(char name, int priority) {
        auto step = lang::make<Step>(name, log);
        steps.push_back(step);
        engine.addSystem(step, priority);
        return *step;
    }
    // Letters should be unique in a Rig, since the first match wins; an unknown letter throws
    // instead of giving null.
    Step& step(char name) {
        for (auto& step : steps) {
            if (step->name == name) {
                return *step;
            }
        }
        throw lang::Error("no step");
    }
    lang::Ref<Step> ref(char name) { return lang::Ref<Step>(&step(name)); }
    std::string update() {
        log.clear();
        engine.update(0.25);
        return log;
    }
    // The list from head to tail, and from tail back, as letters.
    std::string forward() const {
        std::string names;
        for (System* s = engine.systemList.head.get(); s; s = s->next.get()) {
            names += static_cast<Step*>(s)->name;
        }
        return names;
    }
    std::string backward() const {
        std::string names;
        for (System* s = engine.systemList.tail; s; s = s->previous) {
            // Putting letters in at the front turns the walk from the tail into head-first order,
            // so the result can be compared with the same string as forward().
            names.insert(names.begin(), static_cast<Step*>(s)->name);
        }
        return names;
    }
};

} // namespace

TEST(EngineSystems, RunInAscendingPriorityAndEqualPrioritiesInOrderOfAddition) {
    struct Row {
        const char* name;
        std::vector<std::pair<char, int>> systems;
        const char* order;
    };
    // In "mixed", X at 0 and Z at 1 come first, then W and Y share 2 and keep the order they were
    // added in: "XZWY".
    const std::vector<Row> rows = {
        {"mixed", {{'W', 2}, {'X', 0}, {'Y', 2}, {'Z', 1}}, "XZWY"},
        {"the game's priorities", {{'A', 0}, {'B', 0}, {'C', 1}, {'D', 2}, {'E', 2}, {'F', 2}, {'G', 7}}, "ABCDEFG"},
        {"negative first, equal highest last", {{'A', 0}, {'B', 5}, {'C', -3}, {'D', 5}, {'E', -1}}, "CEABD"},
        {"descending", {{'A', 3}, {'B', 2}, {'C', 1}}, "CBA"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig setup;
        for (auto [name, priority] : row.systems) {
            setup.add(name, priority);
        }
        EXPECT_EQ(setup.update(), row.order);
        EXPECT_EQ(setup.forward(), row.order);
        EXPECT_EQ(setup.backward(), row.order);
        EXPECT_EQ(setup.steps.front()->lastTime, 0.25);
    }
}

TEST(EngineSystems, AddToEngineRunsBeforeTheSystemIsLinked) {
    Rig setup;
    setup.add('A', 0);
    auto late = lang::make<Step>('B', setup.log);
    // The starting values are the opposite of what is expected, so the test also fails if onAdd
    // never runs.
    bool linked = true;
    int priority = 0;
    late->onAdd = [&](Engine& engine) {
        linked = engine.systemList.tail == late.get();
        priority = late->priority;
    };
    setup.engine.addSystem(late, 4);
    EXPECT_FALSE(linked);
    EXPECT_EQ(priority, 4);
    EXPECT_EQ(setup.forward(), "AB");
}

TEST(EngineSystems, ChangesToTheListDuringAnUpdate) {
    struct Row {
        const char* name;
        char actor;
        std::function<void(Rig&, Engine&)> action;
        const char* first;  // systems run by the update in which the action happens
        const char* second; // by the next update
    };
    // An added system runs in the same update only if it lands after the one now running. While B
    // runs, D at 1 goes between B and C and runs at once ("ABDC"); D at 0 goes between A and B,
    // already passed, and waits for the next update ("ADBC").
    const Row rows[] = {
        {"a system removing itself", 'B', [](Rig& s, Engine& e) { e.removeSystem(s.ref('B')); }, "AB-BC", "AC"},
        {"a system removing itself and the next one", 'B',
         [](Rig& s, Engine& e) {
             // B goes first, so when C leaves it is no longer B's neighbour in the list; C must
             // still not run.
             e.removeSystem(s.ref('B'));
             e.removeSystem(s.ref('C'));
         },
         "AB-B-C", "A"},
        {"a system removing the next one", 'A', [](Rig& s, Engine& e) { e.removeSystem(s.ref('B')); }, "A-BC", "AC"},
        {"a system removing an earlier one", 'B', [](Rig& s, Engine& e) { e.removeSystem(s.ref('A')); }, "AB-AC", "BC"},
        {"adding one of equal priority", 'B',
         [](Rig& s, Engine& e) { e.addSystem(s.steps.emplace_back(lang::make<Step>('D', s.log)), 1); }, "ABDC", "ABDC"},
        {"adding one of higher priority", 'A',
         [](Rig& s, Engine& e) { e.addSystem(s.steps.emplace_back(lang::make<Step>('D', s.log)), 9); }, "ABCD", "ABCD"},
        {"adding one of lower priority", 'B',
         [](Rig& s, Engine& e) { e.addSystem(s.steps.emplace_back(lang::make<Step>('D', s.log)), 0); }, "ABC", "ADBC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig setup;
        setup.add('A', 0);
        setup.add('B', 1);
        setup.add('C', 2);
        setup.step(row.actor).onUpdate = [&setup, &row](Engine& engine) { row.action(setup, engine); };
        // The action is spent after this update, so the next one shows the settled list.
        EXPECT_EQ(setup.update(), row.first);
        EXPECT_EQ(setup.update(), row.second);
    }
}

TEST(EngineSystems, UpdatingIsRaisedForTheWalkAndLoweredBeforeUpdateComplete) {
    Rig setup;
    std::vector<bool> seen;
    setup.engine.updateComplete.add(
        ecs::signals::Signal0::Listener::fromCallable([&] { seen.push_back(setup.engine.updating); }));
    setup.engine.update(0.1); // no systems: only the flag and the signal
    EXPECT_EQ(seen, std::vector<bool>{false});

    setup.add('A', 0).onUpdate = [&](Engine& engine) { seen.push_back(engine.updating); };
    setup.engine.update(0.1);
    // The first false comes from the update without systems; the true comes from A and the last
    // false from the signal after it.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST(EngineSystems, AnErrorFromASystemEndsTheUpdateWithoutUpdateComplete) {
    Rig setup;
    int completions = 0;
    setup.engine.updateComplete.add(ecs::signals::Signal0::Listener::fromCallable([&] { ++completions; }));
    setup.add('A', 0).onUpdate = [](Engine&) { throw lang::Error("broken"); };
    setup.add('B', 1);
    EXPECT_THAT([&] { setup.engine.update(0.1); }, ThrowsMessage<lang::Error>(StrEq("broken")));
    EXPECT_EQ(setup.log, "A");
    // The exception passes over the step that lowers the flag, so it stays raised after a failed
    // update.
    EXPECT_TRUE(setup.engine.updating);
    EXPECT_EQ(completions, 0);
}

TEST(EngineSystems, RemoveAllSystemsLetsEverySystemLeaveHeadFirst) {
    Rig setup;
    setup.add('A', 2);
    setup.add('B', 0);
    setup.add('C', 1);
    setup.engine.removeAllSystems();
    // The list order is B, C, A by priority, so this differs from the order of addition.
    EXPECT_EQ(setup.log, "-B-C-A");
    EXPECT_EQ(setup.engine.systemList.head, nullptr);
    EXPECT_EQ(setup.engine.systemList.tail, nullptr);
    EXPECT_EQ(setup.update(), "");

    setup.engine.addSystem(setup.steps[0], 0); // a system that left can join again
    EXPECT_EQ(setup.update(), "A");
}

TEST(EngineSystems, GetSystemFindsTheFirstInstanceOfAClassOrDerivedClass) {
    Rig setup;
    setup.add('A', 0);
    auto derived = lang::make<fixture::DerivedStep>('S', setup.log);
    setup.engine.addSystem(derived, 5);
    // Both systems are Steps; A wins because priority 0 puts it ahead of S at 5.
    EXPECT_EQ(setup.engine.getSystem(Step::staticClass()), &setup.step('A'));
    EXPECT_EQ(setup.engine.getSystem(fixture::DerivedStep::staticClass()), derived.get());
    EXPECT_EQ(setup.engine.getSystem(Engine::staticClass()), nullptr);
}

TEST(EngineSystems, ASystemBelongsToOneEngineAtATime) {
    Rig setup;
    Step& a = setup.add('A', 0);
    Engine other;
    EXPECT_THAT([&] { other.addSystem(lang::Ref<Step>(&a), 0); },
                ThrowsMessage<lang::Error>(StrEq("The system is already in an engine; remove it from there first.")));
    other.removeSystem(lang::Ref<Step>(&a)); // not there: nothing happens
    // Leaving by way of the other engine would have logged "-A"; the refused join and the removal
    // both leave A's place in its own engine as it was.
    EXPECT_EQ(setup.log, "");
    EXPECT_EQ(setup.update(), "A");
}
