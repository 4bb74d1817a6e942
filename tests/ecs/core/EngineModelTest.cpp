// Random sequences of entity, component, name and state changes, issued at top level, from inside
// Engine::update and from node-list listeners, checked after every step against a brute-force model
// of the engine: which entities are in which node list, in which order, holding which components.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "ecs/fsm/ComponentSingletonProvider.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "ecs/fsm/StateComponentMapping.h"
#include "lang/Error.h"

using ecs::core::Engine;
using ecs::core::Entity;
using ecs::core::Node;
using ecs::core::NodeList;
using ObjectRef = lang::Ref<lang::Object>;

namespace {

// The addresses of these class objects serve as map keys throughout the model, so the comparisons
// depend on each accessor returning the same object on every call.
const lang::Class& P() {
    return fixture::Position::staticClass();
}
const lang::Class& M() {
    return fixture::Motion::staticClass();
}
const lang::Class& H() {
    return fixture::Health::staticClass();
}
const lang::Class& F() {
    return fixture::FastMotion::staticClass();
}

// AnyNode requires no component, so its list holds every entity in the engine and checks plain
// entry and exit apart from any component change.
std::vector<const lang::Class*> nodeClasses() {
    return {&fixture::MoveNode::staticClass(), &fixture::PlaceNode::staticClass(), &fixture::HealthNode::staticClass(),
            &fixture::AnyNode::staticClass()};
}

// The component classes a node class requires, with the node field of each.
std::vector<std::pair<const lang::Class*, std::string>> requirements(const lang::Class& nodeClass) {
    // Called without an instance, through reflection. The map's keys are the component classes,
    // and its values are the names of the node fields that receive them.
    auto map = nodeClass.callMethod(nullptr, "_getComponents", {}).as<ecs::ClassMap>();
    std::vector<std::pair<const lang::Class*, std::string>> result;
    for (size_t i = 0; i < map->size(); ++i) {
        result.emplace_back(map->entryAt(i).key, map->entryAt(i).value.asString());
    }
    return result;
}

// An entity beside the model's picture of it. The model fields change only when the model applies
// an operation, never while the real engine runs, so the two can disagree during a step and must
// agree at its end.
struct Actor {
    lang::Ref<Entity> real;
    std::string name;                                   // the model's idea of the name
    std::map<const lang::Class*, ObjectRef> components; // the model's idea of the components
    bool inEngine = false;
    lang::Ref<ecs::fsm::EntityStateMachine> machine;
    // Empty until the first state change. The empty state has no tokens, so a first change is
    // expected to drop none of the components added by hand.
    std::string state;
    // Walk and rest both give out this instance, so a change between them must leave it in place.
    // m0 belongs to hurt alone, and the health provider is shared by rest and hurt.
    lang::Ref<fixture::Position> p0;
    lang::Ref<fixture::Motion> m0;
    lang::Ref<ecs::fsm::ComponentSingletonProvider> health;
};

// What an entity announced during a state change.
struct Recorded {
    bool added;
    const lang::Class* cls;
    // Null for a removal, since the replay needs only the class then.
    ObjectRef component;
};

// The order must match the text table in describe, which is indexed by the enumerator's value.
enum class Kind { AddComponent, RemoveComponent, AddEntity, RemoveEntity, Rename, ChangeState };

// One operation passes through realApply and then modelApply as the same object. The first leaves
// realThrew and the recorded events in it, which the second replays and the caller compares, so a
// copy made in between would lose them.
struct Op {
    Kind kind = Kind::AddComponent;
    Actor* actor = nullptr;
    const lang::Class* cls = nullptr;
    // Created once, when the operation is drawn, so that the engine and the model hold the same
    // object and can be compared by identity.
    ObjectRef component;
    std::string text; // name or state
    bool realThrew = false;
    bool modelThrew = false;
    std::vector<Recorded> recorded; // of a state change
};

// Runs an action inside the engine's update.
class Runner : public ecs::core::System {
public:
    std::function<void()> action;
    void update(double) override {
        if (action) {
            action();
        }
    }
};

// Holds the real engine and the model side by side. Real operations run first, and then the model
// applies the same ones in the same order, including the one that an armed listener issues in the
// middle of another.
class World {
public:
    explicit World(uint32_t seedValue)
        : m_random(seedValue)
        , m_engine(lang::make<Engine>())
        , m_runner(lang::make<Runner>()) {
        m_engine->addSystem(m_runner, 0);
        // Every node class gets its entry up front, so the later lookups with at() find one
        // whether or not its list has been asked for.
        for (const lang::Class* nodeClass : nodeClasses()) {
            m_required[nodeClass] = requirements(*nodeClass);
        }
    }

    ~World() {
        // Machines refer to their entities without owning them: drop them first.
        for (auto& actor : m_actors) {
            actor->machine = nullptr;
        }
    }

    // Of 100 draws, 4 create an actor, 6 toggle a node list and 90 run operations. Only the last
    // kind can be armed or run inside an update, but the comparison follows each of them.
    void step(int index) {
        m_step = index;
        int choice = pick(100);
        // With fewer than three actors a step creates one whatever was drawn, so steps 0 to 2 do
        // so. This also keeps randomOp from drawing out of an empty actor list, which would divide
        // by zero.
        if (choice < 4 || m_actors.size() < 3) {
            createActor();
        } else if (choice < 10) {
            toggleList();
        } else {
            bool inside = pick(3) == 0;
            bool arm = pick(3) == 0;
            // All operations are drawn before any of them runs, so a later one may no longer fit
            // the state it was drawn for. Two additions of the same entity can meet here, and the
            // second must then throw on both sides.
            std::vector<Op> ops;
            size_t count = inside ? 1 + pick(3) : 1;
            for (size_t i = 0; i < count; ++i) {
                ops.push_back(randomOp(true));
            }
            bool changesState = false;
            for (const Op& op : ops) {
                changesState = changesState || op.kind == Kind::ChangeState;
            }
            // A state change is replayed from the entity's recorded announcements. An armed
            // operation on that entity would be recorded among them and also be applied by
            // listChanged, so the model would count it twice. The two are therefore kept apart.
            if (arm && !changesState && !m_realLists.empty()) {
                armListener();
            }
            if (std::getenv("ECS_MODEL_TRACE")) {
                std::printf("step %d: %s%s\n", index, inside ? "inside update " : "",
                            m_armed ? ("armed on " + m_armedList->name() + (m_armedOnAdd ? " add: " : " remove: ") +
                                       describe(*m_armed))
                                          .c_str()
                                    : "");
            }
            if (inside) {
                runInsideUpdate(ops);
            } else {
                realApply(ops[0]);
            }
            // The model catches up only after all real operations are done, since a state change
            // can be replayed only once it has been recorded.
            for (Op& op : ops) {
                modelApply(op);
                ASSERT_EQ(op.realThrew, op.modelThrew) << describe(op);
            }
            // Has to follow the model's turn, because it compares whether the armed operation
            // fired on both sides.
            disarm();
        }
        check();
    }

private:
    // Returns 0 to n - 1, and n must not be zero. Every choice comes from this one generator, so a
    // draw added, dropped or moved shifts all later choices of a seed.
    size_t pick(size_t n) { return static_cast<size_t>(m_random() % n); }

    std::string describe(const Op& op) const {
        static const char* kinds[] = {"add component", "remove component", "add entity",
                                      "remove entity", "rename",           "change state"};
        return std::string(kinds[static_cast<int>(op.kind)]) + " " + (op.actor ? op.actor->name : "") + " " +
               (op.cls ? op.cls->name() : "") + " " + op.text + " at step " + std::to_string(m_step);
    }

    void createActor() {
        auto actor = std::make_unique<Actor>();
        // Fresh names made by createActor and by Rename share one counter, so e3 and n3 cannot
        // both appear and a fresh name never repeats an earlier one.
        actor->real = lang::make<Entity>("e" + std::to_string(m_nextName++));
        actor->name = actor->real->get_name();
        actor->p0 = lang::make<fixture::Position>();
        actor->m0 = lang::make<fixture::Motion>();
        actor->health = lang::make<ecs::fsm::ComponentSingletonProvider>(H());
        actor->machine = lang::make<ecs::fsm::EntityStateMachine>(actor->real.get());
        // The tokens in replayStateChange restate these three states and must change with them.
        // Motion in walk names no provider, and the model expects a new instance of it whenever
        // walk is entered from another state.
        actor->machine->createState("walk")->add(P())->withInstance(actor->p0)->add(M());
        actor->machine->createState("rest")->add(P())->withInstance(actor->p0)->add(H())->withProvider(actor->health);
        actor->machine->createState("hurt")->add(H())->withProvider(actor->health)->add(M())->withInstance(actor->m0);
        // Taken before the move. The pointer stays valid when the vector grows, because only the
        // owning pointers are moved, and the model's lists and operations rely on that.
        Actor* raw = actor.get();
        m_actors.push_back(std::move(actor));
        // Each component is present in half of the cases. They are added before the entity enters
        // the engine, so the entry itself has to find the matching families.
        for (const lang::Class* cls : {&P(), &M(), &H()}) {
            if (pick(2) == 0) {
                Op op;
                op.kind = Kind::AddComponent;
                op.actor = raw;
                op.cls = cls;
                op.component = cls->createInstance();
                realApply(op);
                modelApply(op);
            }
        }
        // One actor in four stays outside at first, so that operations on entities the engine does
        // not know are covered too.
        if (pick(4) != 0) {
            Op op;
            op.kind = Kind::AddEntity;
            op.actor = raw;
            realApply(op);
            modelApply(op);
        }
    }

    // Asks for a node list not asked for yet, or releases one.
    void toggleList() {
        const lang::Class* nodeClass = nodeClasses()[pick(nodeClasses().size())];
        // A list already asked for is released one time in three and otherwise left alone. Real
        // and model lists are added and erased together, so both maps have the same keys.
        if (m_realLists.count(nodeClass) && pick(3) == 0) {
            m_engine->releaseNodeList(*nodeClass);
            m_realLists.erase(nodeClass);
            m_lists.erase(nodeClass);
        } else if (!m_realLists.count(nodeClass)) {
            m_realLists[nodeClass] = m_engine->getNodeList(*nodeClass);
            auto& list = m_lists[nodeClass];
            // A new list starts with the matching entities in the order they entered the engine,
            // not in the order they came to match.
            for (Actor* actor : m_engineOrder) {
                if (matches(*actor, *nodeClass)) {
                    list.push_back(actor);
                }
            }
        }
    }

    Op randomOp(bool allowState) {
        Actor* actor = m_actors[pick(m_actors.size())].get();
        Op op;
        op.actor = actor;
        // Without state changes the range ends at 88, which cuts off the last branch and leaves
        // the proportions of the others as they are.
        int choice = static_cast<int>(pick(allowState ? 100 : 88));
        if (choice < 40) {
            op.kind = Kind::AddComponent;
            int which = static_cast<int>(pick(5));
            const lang::Class* classes[] = {&P(), &M(), &H(), &F(), &M()};
            op.cls = classes[which];
            // The last choice: a FastMotion held under Motion.
            op.component = which == 4 ? F().createInstance() : op.cls->createInstance();
        } else if (choice < 65) {
            // The class is drawn without asking whether the entity holds it. Removing an absent
            // component must do nothing on either side.
            op.kind = Kind::RemoveComponent;
            const lang::Class* classes[] = {&P(), &M(), &H(), &F()};
            op.cls = classes[pick(4)];
        } else if (choice < 76) {
            // Reads the membership at the time of the draw. An earlier operation of the same step
            // may turn this one into a refused addition or a removal without effect.
            op.kind = actor->inEngine ? Kind::RemoveEntity : Kind::AddEntity;
        } else if (choice < 88) {
            // The other entity may be the actor itself, in which case the rename changes nothing.
            op.kind = Kind::Rename;
            // Mostly a fresh name, sometimes the name of another entity.
            op.text = pick(4) == 0 ? m_actors[pick(m_actors.size())]->name : "n" + std::to_string(m_nextName++);
        } else {
            op.kind = Kind::ChangeState;
            const char* states[] = {"walk", "rest", "hurt"};
            op.text = states[pick(3)];
        }
        return op;
    }

    void runInsideUpdate(std::vector<Op>& ops) {
        m_runner->action = [this, &ops] {
            EXPECT_TRUE(m_engine->updating);
            // The operations run either straight away or from within a walk over a node list.
            // Without any list only the first way is open.
            if (m_realLists.empty() || pick(2) == 0) {
                for (Op& op : ops) {
                    realApply(op);
                }
                return;
            }
            // Walk a list and act at some node of the walk, as a system would.
            auto it = m_realLists.begin();
            std::advance(it, static_cast<long>(pick(m_realLists.size())));
            size_t actAt = pick(4);
            size_t visited = 0;
            // Nodes met so far, to show that changes made during the walk neither lead it back to
            // a node nor leave it on one without an entity.
            std::set<Node*> seen;
            for (auto walk = it->second->iterator(); walk.hasNext();) {
                Node* node = walk.next();
                EXPECT_TRUE(seen.insert(node).second) << "a walk came to a node twice at step " << m_step;
                EXPECT_TRUE(node->entity) << "a walk came to an empty node at step " << m_step;
                // The count goes up after the comparison, so with actAt 2 the operations run at
                // the third node, and only there.
                if (visited++ == actAt) {
                    for (Op& op : ops) {
                        realApply(op);
                    }
                }
            }
            // The walk ended before reaching the chosen node. With actAt 2 and two nodes, visited
            // is 2 and the operations run here; with three nodes it is 3 and they have run
            // already. Either way they run once, as the model assumes.
            if (visited <= actAt) {
                for (Op& op : ops) {
                    realApply(op);
                }
            }
        };
        m_engine->update(0.016);
        // The action refers to the caller's operations, which do not outlive the step, so it must
        // not stay behind for a later update.
        m_runner->action = nullptr;
        EXPECT_FALSE(m_engine->updating);
    }

    // A listener on one list that issues one more operation when the list next changes.
    void armListener() {
        // The caller makes sure that at least one list exists, since a draw from none would divide
        // by zero.
        auto it = m_realLists.begin();
        std::advance(it, static_cast<long>(pick(m_realLists.size())));
        // Drawn before the step's operations run. It is never a state change, and a null pointer
        // here means that nothing is armed.
        m_armed = std::make_unique<Op>(randomOp(false));
        m_armedList = it->first;
        m_armedOnAdd = pick(2) == 0;
        m_realFired = m_modelFired = false;
        m_armedListener = ecs::signals::Signal1<Node*>::Listener::fromCallable([this](Node*) {
            if (!m_realFired) {
                // Set before the operation runs, because that operation can change the same list
                // and call this listener again. It must fire only once.
                m_realFired = true;
                realApply(*m_armed);
            }
        });
        auto& signal = m_armedOnAdd ? it->second->nodeAdded : it->second->nodeRemoved;
        signal.add(m_armedListener);
    }

    void disarm() {
        if (!m_armed) {
            return;
        }
        auto found = m_realLists.find(m_armedList);
        if (found != m_realLists.end()) {
            (m_armedOnAdd ? found->second->nodeAdded : found->second->nodeRemoved).remove(m_armedListener);
        }
        EXPECT_EQ(m_realFired, m_modelFired) << "the armed listener at step " << m_step;
        // If the listener fired on neither side, both flags are still false and agree.
        EXPECT_EQ(m_armed->realThrew, m_armed->modelThrew);
        m_armed = nullptr;
    }

    // --- the real engine ---

    void realApply(Op& op) {
        if (std::getenv("ECS_MODEL_TRACE")) {
            std::printf("%s\n", describe(op).c_str());
        }
        Entity& entity = *op.actor->real;
        switch (op.kind) {
        case Kind::AddComponent:
            entity.add(op.component, *op.cls);
            break;
        case Kind::RemoveComponent:
            entity.remove(*op.cls);
            break;
        case Kind::AddEntity:
            // Only the refusal of a taken name is expected here, and its text is checked. It also
            // covers adding an entity that is already in the engine.
            try {
                m_engine->addEntity(op.actor->real);
            } catch (const lang::Error& error) {
                op.realThrew = true;
                EXPECT_EQ(error.message(),
                          "The entity name " + entity.get_name() + " is already in use by another entity.");
            }
            break;
        case Kind::RemoveEntity:
            m_engine->removeEntity(op.actor->real);
            break;
        case Kind::Rename:
            entity.set_name(op.text);
            break;
        case Kind::ChangeState: {
            // Record the entity's own announcements, for the model to replay.
            op.recorded.clear();
            auto added = Entity::ComponentSignal::Listener::fromCallable([&op](Entity* e, const lang::Class& c) {
                // The component is read at the moment of the announcement, as a later event of the
                // same change may replace it.
                op.recorded.push_back({true, &c, e->get(c)});
            });
            auto removed = Entity::ComponentSignal::Listener::fromCallable([&op](Entity*, const lang::Class& c) {
                op.recorded.push_back({false, &c, nullptr});
            });
            entity.componentAdded.add(added);
            entity.componentRemoved.add(removed);
            op.actor->machine->changeState(op.text);
            // Both listeners refer to op, so they have to go before it does. They also must not
            // record changes made outside the state change.
            entity.componentAdded.remove(added);
            entity.componentRemoved.remove(removed);
            op.component = nullptr;
            break;
        }
        }
    }

    // --- the model ---

    bool matches(const Actor& actor, const lang::Class& nodeClass) const {
        // Only the presence of a class key counts, not the type of the held object. A class
        // without requirements matches every actor.
        for (const auto& [cls, field] : m_required.at(&nodeClass)) {
            if (!actor.components.count(cls)) {
                return false;
            }
        }
        return true;
    }

    // The model's lists in the order the engine informs its families (that order is the engine's).
    // Stops when the actor (if given) leaves the engine on the way: the families after that hear no more.
    template <class F>
    void eachFamily(const Actor* actor, F&& visit) {
        // The keys are copied first, because a visit can run the armed operation while the loop is
        // still under way.
        std::vector<const lang::Class*> order;
        for (size_t i = 0; i < m_engine->families.size(); ++i) {
            order.push_back(m_engine->families.entryAt(i).key);
        }
        for (const lang::Class* nodeClass : order) {
            // Asked before each family, since the armed operation may have taken the actor out
            // during the previous visit. Passing null turns this off.
            if (actor && !actor->inEngine) {
                return;
            }
            if (m_lists.count(nodeClass)) {
                visit(*nodeClass, m_lists[nodeClass]);
            }
        }
    }

    // The model's side of the armed listener. It is called once the list has changed, and the flag
    // is set first because the operation may lead back here.
    void listChanged(const lang::Class& nodeClass, bool added) {
        if (m_armed && !m_modelFired && m_armedList == &nodeClass && m_armedOnAdd == added) {
            m_modelFired = true;
            modelApply(*m_armed);
        }
    }

    void addIfMatch(Actor* actor, const lang::Class& nodeClass, std::vector<Actor*>& list) {
        // An actor already listed is not added twice, for instance when Health is added to one
        // that is in the MoveNode list. The components are looked at anew for each family, as the
        // armed operation may have changed them in between.
        if (std::find(list.begin(), list.end(), actor) == list.end() && matches(*actor, nodeClass)) {
            list.push_back(actor);
            listChanged(nodeClass, true);
        }
    }

    void removeIfMatch(Actor* actor, const lang::Class& nodeClass, std::vector<Actor*>& list) {
        auto found = std::find(list.begin(), list.end(), actor);
        if (found != list.end()) {
            // Erased before the announcement, since the armed operation may change this same
            // vector and make the iterator invalid.
            list.erase(found);
            listChanged(nodeClass, false);
        }
    }

    void componentAddedEvent(Actor* actor, const lang::Class& cls, ObjectRef component) {
        // Stored before the families hear of it, because matches reads this map. Outside the
        // engine nothing more happens.
        actor->components[&cls] = std::move(component);
        if (actor->inEngine) {
            eachFamily(actor, [&](const lang::Class& nodeClass, std::vector<Actor*>& list) {
                addIfMatch(actor, nodeClass, list);
            });
        }
    }

    void componentRemovedEvent(Actor* actor, const lang::Class& cls) {
        actor->components.erase(&cls);
        if (actor->inEngine) {
            eachFamily(actor, [&](const lang::Class& nodeClass, std::vector<Actor*>& list) {
                // Only lists that require the class lose the actor. Removing Health leaves it in
                // the MoveNode list, and the AnyNode list never drops it here.
                for (const auto& [required, field] : m_required.at(&nodeClass)) {
                    if (required == &cls) {
                        removeIfMatch(actor, nodeClass, list);
                        break;
                    }
                }
            });
        }
    }

    void modelApply(Op& op) {
        Actor* actor = op.actor;
        switch (op.kind) {
        case Kind::AddComponent:
            // A loop rather than a single test, because the removal can set off an armed operation
            // that adds the same class again. Replacing a component also moves the actor to the
            // end of the lists requiring it: replacing the Motion of a turns the MoveNode list a b
            // into b a.
            while (actor->components.count(op.cls)) {
                componentRemovedEvent(actor, *op.cls);
            }
            componentAddedEvent(actor, *op.cls, op.component);
            break;
        case Kind::RemoveComponent:
            if (actor->components.count(op.cls)) {
                componentRemovedEvent(actor, *op.cls);
            }
            break;
        case Kind::AddEntity:
            // Both conditions are needed. If a is renamed to b, which is taken, and the old b is
            // then removed, the name b has no entry although a is still in the engine, and adding
            // a again must be refused.
            if (m_names.count(actor->name) || actor->inEngine) {
                op.modelThrew = true;
                break;
            }
            // Has to come before the families are told, as eachFamily stops at once for an actor
            // outside the engine.
            actor->inEngine = true;
            m_engineOrder.push_back(actor);
            m_names[actor->name] = actor;
            eachFamily(actor, [&](const lang::Class& nodeClass, std::vector<Actor*>& list) {
                addIfMatch(actor, nodeClass, list);
            });
            break;
        case Kind::RemoveEntity:
            if (!actor->inEngine) {
                break;
            }
            actor->inEngine = false;
            // The actor already counts as outside, so null is passed to reach every family. Its
            // name is still taken during these visits, so an armed operation that adds it back is
            // refused.
            eachFamily(nullptr, [&](const lang::Class& nodeClass, std::vector<Actor*>& list) {
                removeIfMatch(actor, nodeClass, list);
            });
            // Erases whatever stands under the name, even if a rename has handed that entry to
            // another actor.
            m_names.erase(actor->name);
            m_engineOrder.erase(std::find(m_engineOrder.begin(), m_engineOrder.end(), actor));
            break;
        case Kind::Rename: {
            std::string old = actor->name;
            actor->name = op.text;
            if (actor->inEngine && old != op.text) {
                auto found = m_names.find(old);
                // The entry moves only if it is this actor's own, and it overwrites one already
                // under the new name. After a is renamed to the taken name b, renaming the old b
                // to x leaves the index as it is, and x is not found.
                if (found != m_names.end() && found->second == actor) {
                    m_names.erase(found);
                    m_names[op.text] = actor;
                }
            }
            break;
        }
        case Kind::ChangeState:
            replayStateChange(op);
            break;
        }
    }

    // Replays what the entity announced, then checks the components against the states' rules.
    void replayStateChange(Op& op) {
        Actor* actor = op.actor;
        // Copied before the replay, as the expected result is worked out from the components held
        // before the change.
        std::map<const lang::Class*, ObjectRef> before = actor->components;
        std::string oldState = actor->state;
        for (const Recorded& event : op.recorded) {
            if (event.added) {
                componentAddedEvent(actor, *event.cls, event.component);
            } else {
                componentRemovedEvent(actor, *event.cls);
            }
        }
        actor->state = op.text;
        // Changing to the current state must announce nothing at all.
        if (oldState == op.text) {
            ASSERT_TRUE(op.recorded.empty()) << describe(op);
            return;
        }
        // Each state's provider tokens: equal tokens keep the component.
        auto tokens = [](const std::string& state) {
            std::map<const lang::Class*, std::string> t;
            if (state == "walk") {
                t = {{&P(), "p0"}, {&M(), "type"}};
            } else if (state == "rest") {
                t = {{&P(), "p0"}, {&H(), "health"}};
            } else if (state == "hurt") {
                t = {{&H(), "health"}, {&M(), "m0"}};
            }
            return t;
        };
        auto oldTokens = tokens(oldState);
        auto newTokens = tokens(op.text);
        // Components that neither state mentions stay as they were. From walk to hurt, Position
        // goes, Health comes from the provider, and Motion is replaced by m0 because its token
        // differs. From walk to rest, Position is kept.
        std::map<const lang::Class*, ObjectRef> expected = before;
        for (auto [cls, token] : oldTokens) {
            if (!newTokens.count(cls) || newTokens[cls] != token) {
                expected.erase(cls);
            }
        }
        for (auto [cls, token] : newTokens) {
            bool kept = oldTokens.count(cls) && oldTokens[cls] == token;
            // A kept component is not put back if it had been removed by hand in the meantime; the
            // class then stays absent.
            if (kept) {
                continue;
            }
            if (token == "p0") {
                expected[cls] = actor->p0;
            } else if (token == "m0") {
                expected[cls] = actor->m0;
            } else if (token == "health") {
                expected[cls] = actor->health->getComponent();
            } else {
                // The instance made for a type token cannot be known beforehand. It is taken from
                // the replay and must be of exactly this class and not the object held before.
                ASSERT_TRUE(actor->components.count(cls)) << describe(op);
                ObjectRef made = actor->components[cls];
                ASSERT_EQ(&made->getClass(), cls) << describe(op);
                ASSERT_NE(made, before.count(cls) ? before[cls] : nullptr) << "not a fresh instance: " << describe(op);
                expected[cls] = made;
            }
        }
        ASSERT_EQ(actor->components, expected) << describe(op);
    }

    // --- the comparison ---

    void check() {
        ASSERT_FALSE(m_engine->updating);
        for (auto& [nodeClass, model] : m_lists) {
            const NodeList& list = *m_realLists.at(nodeClass);
            std::vector<Actor*> real;
            Node* previous = nullptr;
            for (Node* node = list.head.get(); node; node = node->next.get()) {
                // Checks the backward links along the forward walk. After the loop previous is the
                // last node, or null for an empty list, and must equal the tail.
                ASSERT_EQ(node->previous, previous) << nodeClass->name() << " at step " << m_step;
                previous = node;
                Actor* actor = actorOf(node->entity.get());
                ASSERT_NE(actor, nullptr) << nodeClass->name() << " at step " << m_step;
                ASSERT_TRUE(actor->inEngine) << actor->name << " in " << nodeClass->name() << " at step " << m_step;
                real.push_back(actor);
                for (const auto& [cls, field] : m_required.at(nodeClass)) {
                    // The node must hold the very object the model holds, so a component replaced
                    // without a new node would show here.
                    ASSERT_EQ(nodeClass->getField(*node, field).asObject(), actor->components[cls].get())
                        << nodeClass->name() << "." << field << " at step " << m_step;
                }
            }
            ASSERT_EQ(list.tail, previous) << nodeClass->name() << " at step " << m_step;
            ASSERT_EQ(names(real), names(model)) << nodeClass->name() << " at step " << m_step;
        }
        std::vector<Actor*> order;
        for (Entity* e = m_engine->entityList.head.get(); e; e = e->next.get()) {
            order.push_back(actorOf(e));
        }
        ASSERT_EQ(names(order), names(m_engineOrder)) << "entity list at step " << m_step;
        std::map<std::string, Entity*> expectedNames;
        // The index is compared with m_names and not with the entities in the engine, because
        // after clashing renames an entity can be in the engine without an entry.
        for (auto& [name, actor] : m_names) {
            expectedNames[name] = actor->real.get();
        }
        auto entries = m_engine->entityNames.entries();
        std::map<std::string, Entity*> realNames(entries.begin(), entries.end());
        ASSERT_EQ(realNames, expectedNames) << "name index at step " << m_step;
        for (auto& actor : m_actors) {
            ASSERT_EQ(actor->real->get_name(), actor->name);
            // Equal sizes together with a match for each modelled class rule out extra components
            // on the real entity.
            ASSERT_EQ(actor->real->components.size(), actor->components.size()) << actor->name << " at step " << m_step;
            for (auto& [cls, component] : actor->components) {
                ASSERT_EQ(actor->real->get(*cls), component) << actor->name << " at step " << m_step;
            }
        }
    }

    Actor* actorOf(const Entity* entity) const {
        for (const auto& actor : m_actors) {
            if (actor->real.get() == entity) {
                return actor.get();
            }
        }
        return nullptr;
    }

    static std::string names(const std::vector<Actor*>& actors) {
        std::string text;
        for (const Actor* actor : actors) {
            // After a rename two actors can carry the same name, so a short number taken from the
            // address is added to tell them apart in the comparison.
            text += actor->real->get_name() + "#" + std::to_string(reinterpret_cast<uintptr_t>(actor) % 9973) + " ";
        }
        return text;
    }

    std::mt19937 m_random;
    lang::Ref<Engine> m_engine;
    lang::Ref<Runner> m_runner;
    std::vector<std::unique_ptr<Actor>> m_actors;
    // In order of entry into the engine. Actors are never taken out of m_actors, so the plain
    // pointers here and in the maps below stay valid for the life of the World.
    std::vector<Actor*> m_engineOrder;
    std::map<std::string, Actor*> m_names;
    std::map<const lang::Class*, std::vector<std::pair<const lang::Class*, std::string>>> m_required;
    std::map<const lang::Class*, lang::Ref<NodeList>> m_realLists;
    std::map<const lang::Class*, std::vector<Actor*>> m_lists;
    std::unique_ptr<Op> m_armed;
    const lang::Class* m_armedList = nullptr;
    bool m_armedOnAdd = false;
    bool m_realFired = false;
    bool m_modelFired = false;
    ecs::signals::Signal1<Node*>::Listener m_armedListener;
    int m_nextName = 0;
    int m_step = 0;
};

} // namespace

// ECS_MODEL_SEED=<n> runs that random seed value alone; ECS_MODEL_TRACE=1 prints its operations.
TEST(EngineModel, NodeListsMatchABruteForceModelUnderRandomChanges) {
    uint32_t first = 1;
    // Seeds 1 to 3000 with 60 steps each make 180,000 steps. Each seed gets its own World, so a
    // failing one can be run alone.
    uint32_t count = 3000;
    if (const char* only = std::getenv("ECS_MODEL_SEED")) {
        first = static_cast<uint32_t>(std::strtoul(only, nullptr, 10));
        count = 1;
    }
    for (uint32_t seedValue = first; seedValue < first + count; ++seedValue) {
        World world(seedValue);
        for (int step = 0; step < 60; ++step) {
            world.step(step);
            // A failed assertion inside step returns only from the function it stands in, so the
            // failure has to be asked for here. Stopping at once keeps later steps from piling up
            // errors that follow from the first.
            if (testing::Test::HasFailure()) {
                FAIL() << "random seed value " << seedValue << " (rerun with ECS_MODEL_SEED=" << seedValue << ")";
            }
        }
    }
}
