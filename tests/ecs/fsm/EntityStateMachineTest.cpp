/*
 * Drives an entity state machine from state to state and checks which components the entity gains,
 * keeps and loses. Machine turns the entity's component signals into a text log, which change
 * clears and then returns for one switch; instances are compared too where it matters which one
 * stayed. States are built through chained calls before the machine is told to enter them. Other
 * tests cover replaced mappings and states, errors during a switch, and the release of an entity
 * that reaches its machine through a component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>
#include <string>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/fsm/ComponentSingletonProvider.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "ecs/fsm/StateComponentMapping.h"
#include "lang/Error.h"

using ecs::core::Entity;
using ecs::fsm::EntityState;
using ecs::fsm::EntityStateMachine;
using ecs::fsm::IComponentProvider;
using fixture::Health;
using fixture::Motion;
using fixture::Position;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// For fixture.PlaceSystem this gives PlaceSystem. Without a dot rfind returns npos, and npos + 1
// wraps to 0, so the whole name is kept.
std::string shortName(const lang::Class& c) {
    return c.name().substr(c.name().rfind('.') + 1);
}

// An entity with a machine, logging component signals as "+Position", "-Motion".
struct Machine {
    Machine()
        : entity(lang::make<Entity>())
        , machine(lang::make<EntityStateMachine>(entity.get())) {
        // Both listeners capture this, so a Machine must stay where it was built; the listeners of
        // a copied one would still log into the first.
        entity->componentAdded.add(Entity::ComponentSignal::Listener::fromCallable(
            [this](Entity*, const lang::Class& c) { log += " +" + shortName(c); }));
        entity->componentRemoved.add(Entity::ComponentSignal::Listener::fromCallable(
            [this](Entity*, const lang::Class& c) { log += " -" + shortName(c); }));
    }
    std::string change(const std::string& name) {
        // Drops what earlier switches and direct calls of entity->add logged, so the result covers
        // this switch alone.
        log.clear();
        machine->changeState(name);
        return log;
    }

    // Declared before machine: members are initialised in this order, and the machine's
    // constructor takes entity.get().
    lang::Ref<Entity> entity;
    lang::Ref<EntityStateMachine> machine;
    std::string log;
};

// The tokens of a log, sorted: for passes whose order within is the class map's.
std::string sorted(const std::string& log) {
    std::vector<std::string> tokens;
    std::istringstream in(log);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    std::sort(tokens.begin(), tokens.end());
    std::string text;
    for (const auto& token : tokens) {
        text += " " + token;
    }
    return text;
}

const lang::Class& position() {
    return Position::staticClass();
}
const lang::Class& motion() {
    return Motion::staticClass();
}

} // namespace

TEST(EntityStateMachine, TheFirstChangeAddsEveryComponentOfTheState) {
    Machine m;
    auto p = lang::make<Position>();
    auto v = lang::make<Motion>();
    auto h = lang::make<Health>();
    m.entity->add(lang::make<fixture::FastMotion>());
    m.machine->createState("playing")
        ->add(position())
        ->withInstance(p)
        ->add(motion())
        ->withInstance(v)
        ->add(Health::staticClass())
        ->withInstance(h);
    EXPECT_EQ(sorted(m.change("playing")), " +Health +Motion +Position");
    EXPECT_EQ(m.entity->get(position()), p);
    EXPECT_EQ(m.entity->get(motion()), v);
    EXPECT_EQ(m.entity->get(Health::staticClass()), h);
    EXPECT_TRUE(m.entity->has(fixture::FastMotion::staticClass())); // provided by no state: untouched
    EXPECT_EQ(m.change("playing"), "");                             // already there
}

TEST(EntityStateMachine, SwitchingKeepsWhatBothStatesProvideAlikeAndReplacesTheRest) {
    auto shared = lang::make<Position>();
    auto other = lang::make<Position>();
    auto singleton = lang::make<ecs::fsm::ComponentSingletonProvider>(position());
    // One closure object serves both states, since the row that uses it expects the switch to see
    // the same function twice and keep the component.
    auto closure =
        IComponentProvider::Closure::fromCallable([] { return lang::Ref<lang::Object>(lang::make<Position>()); });
    struct Row {
        const char* name;
        std::function<void(EntityState&, EntityState&)> build; // states "a" and "b"
        const char* log;                                       // of the switch from a to b
        bool samePosition;                                     // the Position of a is kept
    };
    const Row rows[] = {
        {"one instance in both",
         [&](EntityState& a, EntityState& b) {
             a.add(position())->withInstance(shared);
             b.add(position())->withInstance(shared);
         },
         "", true},
        {"two instances",
         [&](EntityState& a, EntityState& b) {
             a.add(position())->withInstance(shared);
             b.add(position())->withInstance(other);
         },
         " -Position +Position", false},
        {"only in the old state", [&](EntityState& a, EntityState&) { a.add(position())->withInstance(shared); },
         " -Position", false},
        {"only in the new state", [&](EntityState&, EntityState& b) { b.add(position()); }, " +Position", false},
        {"both by class",
         [&](EntityState& a, EntityState& b) {
             a.add(position());
             b.add(position());
         },
         "", true},
        {"one singleton provider in both",
         [&](EntityState& a, EntityState& b) {
             a.add(position())->withProvider(singleton);
             b.add(position())->withProvider(singleton);
         },
         "", true},
        {"two singleton providers",
         [&](EntityState& a, EntityState& b) {
             // Each withSingleton call makes a provider of its own, so the two states differ
             // although both provide the same class.
             a.add(position())->withSingleton();
             b.add(position())->withSingleton(position());
         },
         " -Position +Position", false},
        {"one function in both",
         [&](EntityState& a, EntityState& b) {
             a.add(position())->withMethod(closure);
             b.add(position())->withMethod(closure);
         },
         "", true},
        {"removals come before additions",
         [&](EntityState& a, EntityState& b) {
             // Two removals and two additions happen here, and the order inside either pass is not
             // fixed; the loop therefore checks this row by itself and ignores its empty log text.
             a.add(position())->withInstance(shared)->add(motion());
             b.add(position())->withInstance(other)->add(Health::staticClass());
         },
         "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine m;
        row.build(*m.machine->createState("a"), *m.machine->createState("b"));
        m.change("a");
        // Holding a reference keeps the old component alive, so a new one cannot land at its
        // address and pass for it. It is null where state a provides no Position.
        lang::Ref<lang::Object> before = m.entity->get(position());
        std::string log = m.change("b");
        if (std::string(row.name) == "removals come before additions") {
            // Splits the log at the first plus sign: a removal that came after an addition would
            // fall into the second part and fail the comparison there.
            EXPECT_EQ(sorted(log.substr(0, log.find('+'))), " -Motion -Position") << log;
            EXPECT_EQ(sorted(log.substr(log.find('+'))), " +Health +Position") << log;
        } else {
            EXPECT_EQ(log, row.log);
        }
        // The second operand keeps two nulls from counting as a kept component.
        EXPECT_EQ(m.entity->get(position()) == before && before, row.samePosition);
    }
}

TEST(EntityStateMachine, ProvidersByClassMakeAFreshInstanceOnEveryEntry) {
    Machine m;
    m.machine->createState("with")->add(position());
    m.machine->createState("without");
    m.change("with");
    auto first = m.entity->get(position());
    m.change("without");
    EXPECT_FALSE(m.entity->has(position()));
    m.change("with");
    EXPECT_NE(m.entity->get(position()), first);
    EXPECT_EQ(&m.entity->get(position())->getClass(), &position());
}

TEST(EntityStateMachine, TheLastMappingAndTheLastStateOfANameCount) {
    Machine m;
    auto a = lang::make<Position>();
    auto b = lang::make<Position>();
    auto state = m.machine->createState("s");
    state->add(position())->withInstance(a);
    state->add(position())->withInstance(b);
    m.change("s");
    EXPECT_EQ(m.entity->get(position()), b);

    auto replacement = m.machine->createState("s");
    EXPECT_NE(replacement, state);
    replacement->add(motion());
    // The entity is still in the old state object, so the shared name does not make this a change
    // to the state already entered.
    EXPECT_EQ(m.change("s"), " -Position +Motion"); // a different state under the old name
}

TEST(EntityStateMachine, ErrorsLeaveTheCurrentState) {
    Machine m;
    auto p = lang::make<Position>();
    m.machine->createState("a")->add(position())->withInstance(p);
    m.change("a");
    EXPECT_THAT([&] { m.machine->changeState("nowhere"); },
                ThrowsMessage<lang::Error>(StrEq("Entity state nowhere doesn't exist")));
    EXPECT_EQ(m.entity->get(position()), p);

    auto broken = m.machine->createState("broken");
    // The null function is accepted here and throws once the switch asks it for a Motion.
    broken->add(motion())->withMethod(nullptr);
    auto target = m.machine->currentState;
    EXPECT_THAT([&] { m.machine->changeState("broken"); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    // Removals run before additions, so Position has gone by the time the Motion provider throws,
    // while currentState still points to the old state.
    EXPECT_FALSE(m.entity->has(position())); // the removal already happened
    EXPECT_EQ(m.machine->currentState, target);
}

TEST(EntityStateMachine, AnEntityHoldingItsMachineThroughAComponentIsReleased) {
    // Run under LeakSanitizer: the machine's link back to its entity must not own it.
    struct Holder : lang::Object {
        lang::Ref<EntityStateMachine> machine;
    };
    ecs::core::Engine engine;
    {
        auto entity = lang::make<Entity>();
        auto holder = lang::make<Holder>();
        // Closes the path from entity to holder to machine and back. The machine gets a plain
        // pointer; if it kept an owning reference, none of the three would be freed.
        holder->machine = lang::make<EntityStateMachine>(entity.get());
        holder->machine->createState("on")->add(position())->withInstance(lang::make<Position>());
        holder->machine->changeState("on");
        entity->add(holder);
        engine.addEntity(entity);
        // The Position from the state makes the entity match this list, so a node refers to it as
        // well before it leaves the engine.
        engine.getNodeList(fixture::PlaceNode::staticClass());
        engine.removeEntity(entity);
    }
}
