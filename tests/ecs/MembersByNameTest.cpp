/*
 * Walks framework objects through the reflection layer, using member names and Dynamic arguments
 * instead of C++ calls. The tests build live objects, then hand walk() a table of rows holding a
 * member name, a kind of access, arguments and in places an expected result. Row order matters
 * because the rows of a table share one object: an early row sets up what a later one reads, calls
 * or takes away. The helpers supply by-name calls, function values and the table common to the
 * signals. Direct C++ checks after some walks confirm the state they leave.
 */
#include <gtest/gtest.h>
#include "ByNameWalk.h"
#include "ecs/ClassMap.h"
#include "ecs/Fixture.h"
#include "ecs/core/ComponentMatchingFamily.h"
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/core/NodePool.h"
#include "ecs/core/System.h"
#include "ecs/fsm/ComponentInstanceProvider.h"
#include "ecs/fsm/ComponentSingletonProvider.h"
#include "ecs/fsm/ComponentTypeProvider.h"
#include "ecs/fsm/DynamicComponentProvider.h"
#include "ecs/fsm/EntityState.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "ecs/fsm/StateComponentMapping.h"
#include "ecs/tick/FrameTickProvider.h"
#include "ecs/tools/ComponentPool.h"
#include "ecs/tools/ListIteratingSystem.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

using bynamewalk::Access;
using bynamewalk::walk;
using lang::Dynamic;

// Every field and operation of the framework's classes, as their descriptions list them, is
// reachable by its name on a live object.

namespace {

// Looks the method up through the target's own getClass(), so the tests can get nodes, iterators
// and mappings by name before a table needs them. It returns whatever the method gave, as a
// Dynamic that the caller unwraps with as or asObject.
Dynamic call(lang::Object& target, const char* name, std::vector<Dynamic> args = {}) {
    return target.getClass().callMethod(&target, name, args);
}

// A by-name function value that ignores its arguments and gives result.
Dynamic function(Dynamic result = Dynamic()) {
    // The lambda holds its own copy of result, so the value can be called repeatedly and gives the
    // same answer after the caller's variable is gone. With the default argument it answers with
    // an empty Dynamic.
    return lang::DynamicFunction::fromCallable([result](lang::DynamicArgs) { return result; });
}

// Passed as plain strings wherever an operation expects a class. The same strings serve as
// expected results, because a class read back by name compares equal to its dotted name.
const char* const kPosition = "fixture.Position";
const char* const kMotion = "fixture.Motion";

// The listener list's members, shared by the three signals; dispatch follows with its arguments.
std::vector<bynamewalk::Member> signalMembers(lang::Object& signal, std::vector<Dynamic> dispatchArgs) {
    // One listener value is kept for the add, nodeExists and remove rows, as they must all mean
    // the same function. It is added twice and removed once, and nodeExists must then answer
    // false, so the second add may not leave an entry behind. The getNode row makes a new
    // function() instead, which was never added and so must find nothing.
    Dynamic listener = function();
    // The addNode row needs a list entry that is not in the list yet, so one is taken from the
    // signal's own pool. Both the pool field and its get are reached by name here as well.
    Dynamic node = call(*signal.getClass().getField(signal, "listenerNodePool").asObject(), "get");
    return {
        {"head", Access::Write},
        {"tail", Access::Write},
        {"numListeners", Access::Write},
        {"listenerNodePool", Access::Read},
        {"toAddHead", Access::Write},
        {"toAddTail", Access::Write},
        {"dispatching", Access::Write},
        {"add", Access::Call, {listener}},
        {"add", Access::Call, {listener}},
        {"numListeners", Access::Read},
        {"nodeExists", Access::Call, {listener}, Dynamic(true)},
        {"getNode", Access::Call, {function()}, Dynamic()},
        {"iterator", Access::Call},
        {"dispatch", Access::Call, dispatchArgs},
        {"startDispatch", Access::Call},
        {"addNode", Access::Call, {node}},
        {"endDispatch", Access::Call},
        {"remove", Access::Call, {listener}},
        {"nodeExists", Access::Call, {listener}, Dynamic(false)},
        {"addOnce", Access::Call, {function()}},
        {"removeAll", Access::Call},
        {"numListeners", Access::Read},
    };
}

} // namespace

// Covers signals with no, one and two dispatch arguments; the argument list given to signalMembers
// has to match what the signal dispatches. The table ends with removeAll, which is why
// updateComplete must have no listeners before the second half adds its single one.
TEST(MembersByName, Signals) {
    auto engine = lang::make<ecs::core::Engine>();
    auto entity = lang::make<ecs::core::Entity>("hero");
    walk(engine->updateComplete, signalMembers(engine->updateComplete, {}));
    walk(engine->entityAdded, signalMembers(engine->entityAdded, {Dynamic(entity)}));
    walk(entity->componentAdded, signalMembers(entity->componentAdded, {Dynamic(entity), Dynamic(kPosition)}));
    walk(entity->nameChanged, signalMembers(entity->nameChanged, {Dynamic(entity), Dynamic("old")}));
    EXPECT_EQ(engine->updateComplete.numListeners, 0);

    // The entries, the pool and a walker over them.
    engine->updateComplete.add(ecs::signals::Signal0::Listener::fromCallable([] {}));
    auto& pool = engine->updateComplete.listenerNodePool;
    // Taken out of the pool so that the pool walk has an entry of its own to pass around, separate
    // from the one the signal's list is using.
    auto spare = pool.get();
    // The entry belongs to the listener just added. Its once flag is set to true here, but no
    // dispatch follows, so the entry is still the head when the walker below looks for it.
    walk(*engine->updateComplete.listeners.head, {
                                                     {"previous", Access::Write},
                                                     {"next", Access::Write},
                                                     {"listener", Access::Write},
                                                     {"once", Access::Write, {Dynamic(true)}},
                                                 });
    // After dispose the pool must hand the same entry out again, so get is expected to return
    // spare. That get also takes it back out of the pool, which leaves it free for the cache row;
    // releaseCache then has one entry to release.
    walk(pool, {
                   {"dispose", Access::Call, {Dynamic(spare)}},
                   {"get", Access::Call, {}, Dynamic(spare)},
                   {"cache", Access::Call, {Dynamic(spare)}},
                   {"releaseCache", Access::Call},
               });
    // The iterator starts at the head of a list with exactly one entry. So hasNext is true, next
    // gives that head, and the second hasNext is false.
    auto walker = call(engine->updateComplete, "iterator").as<lang::Object>();
    walk(*walker, {
                      {"hasNext", Access::Call, {}, Dynamic(true)},
                      {"next", Access::Call, {}, Dynamic(engine->updateComplete.listeners.head)},
                      {"previous", Access::Write},
                      {"hasNext", Access::Call, {}, Dynamic(false)},
                  });
}

// Walks a lone system, then the engine's system list, then the engine itself, in an order that
// leaves each step a known starting state.
TEST(MembersByName, SystemsAndTheEngine) {
    auto engine = lang::make<ecs::core::Engine>();
    auto system = lang::make<ecs::core::System>();
    auto other = lang::make<ecs::core::System>();
    auto entity = lang::make<ecs::core::Entity>("hero");
    // The componentAdded and componentRemoved rows below name this class, so the entity really
    // holds such a component when the engine is told about it.
    entity->add(lang::make<fixture::Position>());
    walk(*system, {
                      {"previous", Access::Write},
                      {"next", Access::Write},
                      {"priority", Access::Write, {Dynamic(3)}},
                      {"update", Access::Call, {Dynamic(0.5)}},
                      {"addToEngine", Access::Call, {Dynamic(engine)}},
                      {"removeFromEngine", Access::Call, {Dynamic(engine)}},
                  });
    // The head and tail rows come while other is listed, and the get row after them still has to
    // find it. The second add gives removeAll something to remove. The list must be empty at the
    // end: system and other have the same class, and the getSystem row of the engine walk looks up
    // by that class and expects system.
    walk(engine->systemList, {
                                 {"add", Access::Call, {Dynamic(other)}},
                                 {"head", Access::Write},
                                 {"tail", Access::Write},
                                 {"iterator", Access::Call},
                                 {"get", Access::Call, {Dynamic("ecs.core.System")}, Dynamic(other)},
                                 {"remove", Access::Call, {Dynamic(other)}},
                                 {"add", Access::Call, {Dynamic(other)}},
                                 {"removeAll", Access::Call},
                                 {"head", Access::Read},
                             });
    // Objects held in place are compared with what a by-name read gives: a Dynamic made from their
    // address directly would own them.
    Dynamic systemList = engine->getClass().getField(*engine, "systemList");
    Dynamic entityList = engine->getClass().getField(*engine, "entityList");
    // The system and entity go in first, so the lookups by class and by name have something to
    // find. familyClass is set before getNodeList, which needs a family, and that family is there
    // when the component rows report a change. The old name given to entityNameChanged is the
    // entity's current one, so the entity can still be removed afterwards. Both the entity and the
    // system are removed singly and then added again, so that removeAllEntities and
    // removeAllSystems have work to do.
    walk(*engine, {
                      {"addSystem", Access::Call, {Dynamic(system), Dynamic(1)}},
                      {"addEntity", Access::Call, {Dynamic(entity)}},
                      {"entityNames", Access::Write},
                      {"entityList", Access::Read},
                      {"systemList", Access::Read},
                      {"families", Access::Read},
                      {"updating", Access::Write},
                      {"entityAdded", Access::Read},
                      {"entityRemoved", Access::Read},
                      {"updateComplete", Access::Read},
                      {"familyClass", Access::Write, {Dynamic("ecs.core.ComponentMatchingFamily")}},
                      {"systems", Access::Read},
                      {"entities", Access::Read},
                      {"get_systems", Access::Call, {}, systemList},
                      {"get_entities", Access::Call, {}, entityList},
                      {"getSystem", Access::Call, {Dynamic("ecs.core.System")}, Dynamic(system)},
                      {"update", Access::Call, {Dynamic(0.016)}},
                      {"getNodeList", Access::Call, {Dynamic("fixture.PlaceNode")}},
                      {"componentAdded", Access::Call, {Dynamic(entity), Dynamic(kPosition)}},
                      {"componentRemoved", Access::Call, {Dynamic(entity), Dynamic(kPosition)}},
                      {"releaseNodeList", Access::Call, {Dynamic("fixture.PlaceNode")}},
                      {"getEntityByName", Access::Call, {Dynamic("hero")}, Dynamic(entity)},
                      {"entityNameChanged", Access::Call, {Dynamic(entity), Dynamic("hero")}},
                      {"removeEntity", Access::Call, {Dynamic(entity)}},
                      {"addEntity", Access::Call, {Dynamic(entity)}},
                      {"removeAllEntities", Access::Call},
                      {"removeSystem", Access::Call, {Dynamic(system)}},
                      {"addSystem", Access::Call, {Dynamic(system), Dynamic(0)}},
                      {"removeAllSystems", Access::Call},
                  });
    // Reads the two lists directly in C++: the by-name removals must have emptied the engine's
    // real lists, not copies of them.
    EXPECT_EQ(engine->entityList.head, nullptr);
    EXPECT_EQ(engine->systemList.head, nullptr);
}

// The component rows show that the key decides, not the object's own class. Position goes in under
// its own class, a Motion then goes in under the Position key, and the Position object goes in
// under the Motion key. Asking for Motion therefore gives position, and removing Motion returns
// position and leaves has false.
TEST(MembersByName, EntitiesAndClassMaps) {
    auto entity = lang::make<ecs::core::Entity>("hero");
    auto position = lang::make<fixture::Position>();
    // The name goes from hero to villain by a field write and back to hero through set_name, which
    // is expected to return the name it set. The first add returns the entity itself, which is
    // what lets C++ callers chain adds.
    walk(*entity, {
                      {"name", Access::Write, {Dynamic("villain")}},
                      {"set_name", Access::Call, {Dynamic("hero")}, Dynamic("hero")},
                      {"componentAdded", Access::Read},
                      {"componentRemoved", Access::Read},
                      {"nameChanged", Access::Read},
                      {"previous", Access::Write},
                      {"next", Access::Write},
                      {"components", Access::Read},
                      {"nameCount", Access::Write},
                      {"add", Access::Call, {Dynamic(position)}, Dynamic(entity)},
                      {"add", Access::Call, {Dynamic(lang::make<fixture::Motion>()), Dynamic(kPosition)}},
                      {"add", Access::Call, {Dynamic(position), Dynamic(kMotion)}},
                      {"has", Access::Call, {Dynamic(kMotion)}, Dynamic(true)},
                      {"get", Access::Call, {Dynamic(kMotion)}, Dynamic(position)},
                      {"getAll", Access::Call},
                      {"remove", Access::Call, {Dynamic(kMotion)}, Dynamic(position)},
                      {"has", Access::Call, {Dynamic(kMotion)}, Dynamic(false)},
                  });
    // Walks the class with no instance, since nameCount is static. The table above reaches the
    // same name through an object.
    walk(ecs::core::Entity::staticClass(), nullptr, {{"nameCount", Access::Write}});

    auto list = lang::make<ecs::core::EntityList>();
    // The entity is removed and added again so that removeAll meets a list that is not empty. The
    // last row reads head once more on the emptied list.
    walk(*list, {
                    {"add", Access::Call, {Dynamic(entity)}},
                    {"head", Access::Write},
                    {"tail", Access::Write},
                    {"iterator", Access::Call},
                    {"remove", Access::Call, {Dynamic(entity)}},
                    {"add", Access::Call, {Dynamic(entity)}},
                    {"removeAll", Access::Call},
                    {"head", Access::Read},
                });

    auto map = lang::make<ecs::ClassMap>();
    // A single entry goes through its whole life: set to 1, found, listed, removed with true as
    // the answer, and then reported as missing.
    walk(*map, {
                   {"set", Access::Call, {Dynamic(kPosition), Dynamic(1)}},
                   {"h", Access::Read},
                   {"get", Access::Call, {Dynamic(kPosition)}, Dynamic(1)},
                   {"exists", Access::Call, {Dynamic(kPosition)}, Dynamic(true)},
                   {"keys", Access::Call},
                   {"iterator", Access::Call},
                   {"toString", Access::Call},
                   {"remove", Access::Call, {Dynamic(kPosition)}, Dynamic(true)},
                   {"exists", Access::Call, {Dynamic(kPosition)}, Dynamic(false)},
               });
    // The walk has removed its own entry, so this is the only key in the map and the first next
    // below must give it. Here the key is a class object rather than a name.
    map->set(fixture::Position::staticClass(), Dynamic(2));
    auto keys = call(*map, "keys").as<lang::Object>();
    EXPECT_EQ(call(*keys, "next"), Dynamic(kPosition)); // keys come back as classes: their names
}

TEST(MembersByName, NodesListsPoolsAndFamilies) {
    auto engine = lang::make<ecs::core::Engine>();
    auto entity = lang::make<ecs::core::Entity>("hero");
    // These are the two components a MoveNode requires, so the family walked at the end of this
    // test accepts the entity.
    entity->add(lang::make<fixture::Position>()).add(lang::make<fixture::Motion>());
    auto first = lang::make<fixture::KeyNode>();
    auto second = lang::make<fixture::KeyNode>();
    auto third = lang::make<fixture::KeyNode>();
    auto fourth = lang::make<fixture::KeyNode>();
    walk(*first, {
                     {"entity", Access::Write, {Dynamic(entity)}},
                     {"previous", Access::Write},
                     {"next", Access::Write},
                 });
    // A comparison that calls any two nodes equal. The sorts run on ties alone, and merge is
    // expected to return third, the head of its first chain, so a tie must favour the first chain.
    Dynamic equal = function(Dynamic(0));
    auto list = lang::make<ecs::core::NodeList>();
    // Two nodes are added because swap needs a pair, and get_empty must answer false while they
    // are there. After second is removed by itself, removeAll still has first to take out.
    walk(*list, {
                    {"add", Access::Call, {Dynamic(first)}},
                    {"add", Access::Call, {Dynamic(second)}},
                    {"head", Access::Write},
                    {"tail", Access::Write},
                    {"nodeAdded", Access::Read},
                    {"nodeRemoved", Access::Read},
                    {"empty", Access::Read},
                    {"get_empty", Access::Call, {}, Dynamic(false)},
                    {"iterator", Access::Call},
                    {"insertionSort", Access::Call, {equal}},
                    {"mergeSort", Access::Call, {equal}},
                    {"swap", Access::Call, {Dynamic(first), Dynamic(second)}},
                    {"remove", Access::Call, {Dynamic(second)}},
                    {"removeAll", Access::Call},
                    // Two chains of their own: a removed node keeps its links, which merge would close into a ring.
                    {"merge", Access::Call, {Dynamic(third), Dynamic(fourth), equal}, Dynamic(third)},
                });

    auto pool = lang::make<ecs::core::NodePool>(fixture::MoveNode::staticClass(), fixture::MoveNode::_getComponents());
    auto node = call(*pool, "get");
    // A cached node waits until releaseCache before the pool may hand it out again. The get row
    // thus expects the very node that was cached two rows earlier, and dispose finally gives it
    // back directly.
    walk(*pool, {
                    {"nodeClass", Access::Write, {Dynamic("fixture.MoveNode")}},
                    {"components", Access::Write},
                    {"cache", Access::Call, {node}},
                    {"releaseCache", Access::Call},
                    {"get", Access::Call, {}, node},
                    {"dispose", Access::Call, {node}},
                });

    // The family is built directly instead of through getNodeList, so the engine does not list it
    // and the rows have to pass it the entity themselves.
    auto family = lang::make<ecs::core::ComponentMatchingFamily>(fixture::MoveNode::staticClass(), *engine);
    // The entity keeps both components throughout; only the family is told that Motion went and
    // came back. The removing and adding rows take turns, so that a removal follows a row that
    // offered the entity. init comes last because it sets the family up again and makes it forget
    // its entities.
    walk(*family, {
                      {"nodeList", Access::Write},
                      {"nodeClass", Access::Write},
                      {"components", Access::Write},
                      {"nodePool", Access::Write},
                      {"engine", Access::Write},
                      {"newEntity", Access::Call, {Dynamic(entity)}},
                      {"entities", Access::Read},
                      {"componentRemovedFromEntity", Access::Call, {Dynamic(entity), Dynamic(kMotion)}},
                      {"componentAddedToEntity", Access::Call, {Dynamic(entity), Dynamic(kMotion)}},
                      {"removeIfMatch", Access::Call, {Dynamic(entity)}},
                      {"addIfMatch", Access::Call, {Dynamic(entity)}},
                      {"removeEntity", Access::Call, {Dynamic(entity)}},
                      {"releaseNodePoolCache", Access::Call},
                      {"cleanUp", Access::Call},
                      {"init", Access::Call},
                  });
}

TEST(MembersByName, ToolsAndTheTickProvider) {
    auto engine = lang::make<ecs::core::Engine>();
    auto system = lang::make<ecs::tools::ListIteratingSystem>(fixture::PlaceNode::staticClass(), nullptr);
    // The system is made without an update function, so a callable one is written before the
    // update row. The engine holds no entities, which means update runs over an empty node list.
    // addToEngine has to come first, as it ties the system to the engine whose list it uses.
    walk(*system, {
                      {"addToEngine", Access::Call, {Dynamic(engine)}},
                      {"nodeList", Access::Write},
                      {"nodeClass", Access::Write, {Dynamic("fixture.PlaceNode")}},
                      {"nodeUpdateFunction", Access::Write, {function()}},
                      {"nodeAddedFunction", Access::Write, {function()}},
                      {"nodeRemovedFunction", Access::Write, {function()}},
                      {"update", Access::Call, {Dynamic(0.1)}},
                      {"removeFromEngine", Access::Call, {Dynamic(engine)}},
                  });

    const lang::Class& pool = ecs::tools::ComponentPool::staticClass();
    auto motion = lang::make<fixture::Motion>();
    // The pool is static, so the walk takes the class and no object. The disposed motion must be
    // the one get returns. The pools outlive this test, and the empty row at the end keeps
    // components from staying behind for later ones.
    walk(pool, nullptr,
         {
             {"dispose", Access::Call, {Dynamic(motion)}},
             {"pools", Access::Write},
             {"getPool", Access::Call, {Dynamic(kMotion)}},
             {"get", Access::Call, {Dynamic(kMotion)}, Dynamic(motion)},
             {"empty", Access::Call},
         });

    auto provider = lang::make<ecs::tick::FrameTickProvider>(lang::make<platform::display::Sprite>());
    // Kept in a variable because the remove row must name the same function that the add row
    // registered.
    Dynamic listener = function();
    // The time fields are set before start, and the tick is sent by hand with an event made here,
    // so no real frame has to pass. The listener is still registered at that moment and is removed
    // only afterwards.
    walk(*provider, {
                        {"displayObject", Access::Write},
                        {"previousTime", Access::Write, {Dynamic(10.0)}},
                        {"maximumFrameTime", Access::Write, {Dynamic(0.5)}},
                        {"signal", Access::Read},
                        {"timeAdjustment", Access::Write, {Dynamic(2.0)}},
                        {"add", Access::Call, {listener}},
                        {"start", Access::Call},
                        {"playing", Access::Write},
                        {"dispatchTick", Access::Call, {Dynamic(lang::make<platform::events::Event>("enterFrame"))}},
                        {"remove", Access::Call, {listener}},
                        {"stop", Access::Call},
                    });
    // The stop row came after both start and the write to playing, so the flag must have ended as
    // false.
    EXPECT_FALSE(provider->playing);
    EXPECT_EQ(provider->signal.numListeners, 0);
}

TEST(MembersByName, StateMachines) {
    auto entity = lang::make<ecs::core::Entity>("hero");
    auto machine = lang::make<ecs::fsm::EntityStateMachine>(entity.get());
    auto state = lang::make<ecs::fsm::EntityState>();
    // The state is registered under "b" before changeState asks for that name. It has no component
    // mappings yet, since the first one is added below, so the change brings the entity no
    // components.
    walk(*machine, {
                       {"createState", Access::Call, {Dynamic("a")}},
                       {"addState", Access::Call, {Dynamic("b"), Dynamic(state)}, Dynamic(machine)},
                       {"states", Access::Write},
                       {"changeState", Access::Call, {Dynamic("b")}},
                       {"currentState", Access::Write, {Dynamic(state)}},
                       {"entity", Access::Write},
                   });
    auto motion = lang::make<fixture::Motion>();
    // Adding a class to a state returns its mapping, which is walked next. It also makes has true
    // for Motion, while get for Position, which has no mapping, must give nothing.
    auto mapping = call(*state, "add", {Dynamic(kMotion)}).as<lang::Object>();
    walk(*state, {
                     {"providers", Access::Read},
                     {"has", Access::Call, {Dynamic(kMotion)}, Dynamic(true)},
                     {"get", Access::Call, {Dynamic(kPosition)}, Dynamic()},
                 });
    auto instance = lang::make<ecs::fsm::ComponentInstanceProvider>(motion);
    // The with... rows set a provider in turn and are expected to return the mapping itself, so
    // that calls can be chained. withSingleton is called both without and with a class, as its
    // argument may be left out.
    walk(*mapping, {
                       {"componentType", Access::Write, {Dynamic(kMotion)}},
                       {"creatingState", Access::Write},
                       {"provider", Access::Write},
                       {"setProvider", Access::Call, {Dynamic(instance)}},
                       {"withProvider", Access::Call, {Dynamic(instance)}, Dynamic(mapping)},
                       {"withMethod", Access::Call, {function(Dynamic(motion))}, Dynamic(mapping)},
                       {"withSingleton", Access::Call, {}, Dynamic(mapping)},
                       {"withSingleton", Access::Call, {Dynamic(kMotion)}, Dynamic(mapping)},
                       {"withType", Access::Call, {Dynamic(kMotion)}, Dynamic(mapping)},
                       {"withInstance", Access::Call, {Dynamic(motion)}, Dynamic(mapping)},
                       {"add", Access::Call, {Dynamic(kPosition)}},
                   });

    Dynamic closure = function(Dynamic(motion));
    auto singleton = lang::make<ecs::fsm::ComponentSingletonProvider>(fixture::Motion::staticClass());
    // One provider to walk: own lists the members particular to its class, and identifier is the
    // value get_identifier must give once those have been written.
    struct Row {
        lang::Ref<lang::Object> provider;
        std::vector<bynamewalk::Member> own;
        Dynamic identifier;
    };
    // The expected identifier differs by provider: the held object for the instance and singleton
    // ones, the class name for the type one, and the function itself for the dynamic one. That
    // last provider starts with a null closure and gets a callable one from its own row.
    const Row rows[] = {
        {instance, {{"instance", Access::Write}}, Dynamic(motion)},
        {lang::make<ecs::fsm::ComponentTypeProvider>(fixture::Motion::staticClass()),
         {{"componentType", Access::Write, {Dynamic(kMotion)}}},
         Dynamic(kMotion)},
        {singleton,
         {{"componentType", Access::Write}, {"instance", Access::Write, {Dynamic(motion)}}},
         Dynamic(motion)},
        {lang::make<ecs::fsm::DynamicComponentProvider>(nullptr), {{"_closure", Access::Write, {closure}}}, closure},
    };
    for (const Row& row : rows) {
        // The provider's own rows must run first. They put in place the instance or closure that
        // the identifier and getComponent rows below depend on.
        walk(*row.provider, row.own);
        walk(*row.provider, {
                                {"identifier", Access::Read},
                                {"get_identifier", Access::Call, {}, row.identifier},
                                {"getComponent", Access::Call},
                            });
    }
}
