/*
 * Reaches the game's components, nodes, entity factory, systems and views through their runtime
 * class descriptions, with classes and members given as strings. Tables pair a class name with
 * Member rows, which carry a name, a kind of access and, where needed, values; create turns the
 * class name into an object, and walk takes the object with its rows. Components, nodes and views
 * are made alone, while the factory and the systems come from a built World, since their
 * operations work on a live engine.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ByNameWalk.h"
#include "TestDevice.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "game/components/Position.h"
#include "game/graphics/HitView.h"
#include "game/graphics/PlayingGameView.h"
#include "game/nodes/RenderNode.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/KillerControlSystem.h"
#include "game/systems/MovementSystem.h"
#include "platform/events/Event.h"
#include "platform/geom/PointObject.h"
#include "systems/World.h"

using bynamewalk::Access;
using bynamewalk::Member;
using bynamewalk::walk;
using lang::Dynamic;
namespace zantrovel = com::dravik::zantrovel;

// Every field and operation of the game's classes, as their descriptions list them, is reachable by
// its name.

namespace {

const std::string kComponents = "com.dravik.zantrovel.components.";
const std::string kNodes = "com.dravik.zantrovel.nodes.";
const std::string kViews = "com.dravik.zantrovel.graphics.";

// Resolves the full class name and makes an instance without arguments. An unknown name records a
// failure and gives a null reference, as a gtest ASSERT cannot be used in a function that returns
// a value; the component and node loops then stop at their own ASSERT_TRUE.
lang::Ref<lang::Object> create(const std::string& name) {
    const lang::Class* cls = lang::Class::resolve(name);
    EXPECT_NE(cls, nullptr) << name;
    return cls ? cls->createInstance() : nullptr;
}

Dynamic point(double x, double y) {
    return lang::make<platform::geom::PointObject>(platform::geom::Point(x, y));
}

Dynamic event(const char* type) {
    return lang::make<platform::events::Event>(type);
}

} // namespace

TEST(MembersByName, Components) {
    gametest::installDevice();
    // One machine, made without an entity, serves both as Killer's fsm and as Game's states; the
    // rows need a value of the right type.
    auto machine = Dynamic(lang::make<ecs::fsm::EntityStateMachine>(nullptr));
    struct Row {
        const char* name;
        std::vector<Member> members;
    };
    // An empty list still has a use: the class must resolve and yield an instance.
    // PlayingGameState lists energy twice, as a write of 90 among the fields and as a read placed
    // after the reset call. A Write without a value, such as view in PreGameState, gives walk the
    // name alone.
    const Row rows[] = {
        {"Background", {}},
        {"Blood", {}},
        {"Enemy", {}},
        {"Hit", {}},
        {"Obstacle", {}},
        {"SplashScreen", {}},
        {"Position", {{"position", Access::Write, {point(3, 4)}}, {"rotation", Access::Write, {Dynamic(0.5)}}}},
        {"Motion",
         {{"velocity", Access::Write, {point(1, 2)}},
          {"zoomVelocity", Access::Write, {Dynamic(1.0)}},
          {"angularVelocity", Access::Write, {Dynamic(2.0)}},
          {"damping", Access::Write, {Dynamic(3.0)}},
          {"noClip", Access::Write, {Dynamic(false)}}}},
        {"MotionControls",
         {{"left", Access::Write, {Dynamic(37)}},
          {"right", Access::Write, {Dynamic(39)}},
          {"forward", Access::Write, {Dynamic(38)}},
          {"back", Access::Write, {Dynamic(40)}},
          {"accelerationRate", Access::Write, {Dynamic(500.0)}},
          {"decelerationRate", Access::Write, {Dynamic(1000.0)}},
          {"maxVelocity", Access::Write, {point(300, 300)}}}},
        {"Tracking", {{"isTracking", Access::Write, {Dynamic(true)}}, {"trackingResponse", Access::Write}}},
        {"Scroll", {{"isMoving", Access::Write, {Dynamic(true)}}, {"distance", Access::Write, {point(5, 6)}}}},
        {"ScrollFactor", {{"x", Access::Write, {Dynamic(1.0)}}, {"y", Access::Write, {Dynamic(1.0)}}}},
        {"Collision",
         {{"offX", Access::Write, {Dynamic(1.0)}},
          {"offY", Access::Write, {Dynamic(2.0)}},
          {"radius", Access::Write, {Dynamic(3.0)}}}},
        {"Display",
         {{"displayObject", Access::Write, {Dynamic(lang::make<zantrovel::graphics::HitView>(4.0))}},
          {"depth", Access::Write, {Dynamic(2)}}}},
        {"Animation", {{"animation", Access::Write, {Dynamic(false)}}}},
        {"Killer",
         {{"fsm", Access::Write, {machine}},
          {"hitKey", Access::Write, {Dynamic(32)}},
          {"hit", Access::Write, {Dynamic(true)}},
          {"animationDir", Access::Write, {Dynamic("right")}},
          {"animationType", Access::Write, {Dynamic("walk")}}}},
        {"Score", {{"score", Access::Write, {Dynamic(7)}}}},
        {"Game", {{"states", Access::Write, {machine}}, {"score", Access::Write, {Dynamic(7)}}}},
        {"PlayingGameState",
         {{"lives", Access::Write, {Dynamic(2)}},
          {"energy", Access::Write, {Dynamic(90)}},
          {"level", Access::Write, {Dynamic(1)}},
          {"points", Access::Write, {Dynamic(4)}},
          {"kills", Access::Write, {Dynamic(11)}},
          {"timing", Access::Write, {Dynamic(0.5)}},
          {"obstacleSpawnNext", Access::Write, {Dynamic(6)}},
          {"obstacleSpawnMin", Access::Write, {Dynamic(4)}},
          {"obstacleSpawnMax", Access::Write, {Dynamic(9)}},
          {"obstacleSpawnTime", Access::Write, {Dynamic(1.5)}},
          {"isRunning", Access::Write, {Dynamic(true)}},
          {"view", Access::Write, {Dynamic(lang::make<zantrovel::graphics::PlayingGameView>())}},
          {"reset", Access::Call},
          {"energy", Access::Read}}},
        {"CountdownGameStartState",
         {{"timeRemaining", Access::Write, {Dynamic(2)}},
          {"view", Access::Write},
          {"maxTime", Access::Write, {Dynamic(5)}},
          {"reset", Access::Call}}},
        {"PreGameState", {{"view", Access::Write}}},
        {"PostGameState", {{"view", Access::Write}}},
    };
    for (const Row& row : rows) {
        auto component = create(kComponents + row.name);
        ASSERT_TRUE(component);
        walk(*component, row.members);
    }

    // A point is read as an object over the component's own point: a write through it lands there.
    auto position = lang::make<zantrovel::components::Position>(1.0, 2.0, 0.0);
    // The component starts at (1, 2), so setting x to 9 through the object must give (9, 2) with y
    // kept. Had getField returned a detached copy, the position would still be (1, 2).
    Dynamic at = position->getClass().getField(*position, "position");
    at.asObject()->getClass().setField(*at.asObject(), "x", Dynamic(9.0));
    EXPECT_EQ(position->position, platform::geom::Point(9, 2));
}

TEST(MembersByName, NodesAndTheirComponentMaps) {
    struct Row {
        const char* name;
        std::vector<const char*> fields;
    };
    const Row rows[] = {
        {"AnimationNode", {"display", "animation"}},
        {"BackgroundNode", {"background"}},
        {"EnemyCollisionNode", {"enemy", "position", "motion", "tracking", "collision"}},
        {"GameNode", {"state"}},
        {"HitCollisionNode", {"hit", "position", "collision"}},
        {"KillerControlNode", {"control", "killer", "motion"}},
        {"KillerNode", {"killer", "position", "motion", "display"}},
        {"MovementNode", {"position", "motion"}},
        {"ObstacleCollisionNode", {"obstacle", "position"}},
        {"PlayingGameNode", {"game", "state"}},
        {"RenderNode", {"position", "display"}},
        {"ScoreNode", {"display", "score"}},
        {"SplashScreenNode", {"splash"}},
    };
    for (const Row& row : rows) {
        auto node = create(kNodes + row.name);
        ASSERT_TRUE(node);
        // These five members are expected on a node whatever its components. The list is built
        // anew for each row because the row's fields are appended to it.
        std::vector<Member> members = {{"entity", Access::Write},
                                       {"previous", Access::Write},
                                       {"next", Access::Write},
                                       {"_components", Access::Write},
                                       {"_getComponents", Access::Call}};
        for (const char* field : row.fields) {
            members.push_back({field, Access::Write});
        }
        walk(*node, members);
        // The map names exactly the node's own component fields.
        Dynamic map = node->getClass().getStaticField("_components");
        ASSERT_FALSE(map.isNull());
        // The map object keeps its entries in a field called h, which is itself read by name and
        // viewed as a StringMap from component to field name.
        auto names = map.asObject()->getClass().getField(*map.asObject(), "h").as<lang::StringMap>();
        std::vector<std::string> named;
        for (const auto& [component, field] : names->entries) {
            named.push_back(field.asString());
        }
        // Sizes are compared: EnemyCollisionNode lists five fields and needs five entries, while
        // GameNode needs one. A mismatch does not stop the loop, so the message names the row.
        EXPECT_EQ(named.size(), row.fields.size()) << row.name;
    }
    // RenderNode also offers displayObject as a property, reached both as a field and through its
    // getter. This node has no display assigned, and the getter's row ends with an empty Dynamic.
    auto render = lang::make<zantrovel::nodes::RenderNode>();
    walk(*render, {{"displayObject", Access::Read}, {"get_displayObject", Access::Call, {}, Dynamic()}});
}

// The game is built and a frame run first, so that the systems have nodes when their operations
// are called. The order is then the factory, the systems' members, their per-node calls, and
// leaving and rejoining the engine.
TEST(MembersByName, TheEntityFactoryAndTheSystems) {
    systemstest::World world;
    world.buildGame();
    world.frame();
    Dynamic engine(world.engine);
    Dynamic enemy = world.creator->createEnemy(100, 100, 0, 10);
    // These calls have real effects: the create rows add entities to the running engine on top of
    // what buildGame set up. createGame needs the name of an existing state, here PLAYING, and
    // destroyEntity takes away the enemy made just above.
    walk(*world.creator,
         {
             {"engine", Access::Write},
             {"createScore", Access::Call, {Dynamic(2.0), Dynamic(2.0), Dynamic(0)}},
             {"createSplashScreen", Access::Call},
             {"createBlood", Access::Call, {Dynamic(1.0), Dynamic(2.0)}},
             {"createHit", Access::Call, {Dynamic(16.0), Dynamic(1.0), Dynamic(2.0)}},
             {"createKiller",
              Access::Call,
              {Dynamic(400.0), Dynamic(536.0), Dynamic(500.0), Dynamic(1000.0), Dynamic(0.0)}},
             {"createEnemy", Access::Call, {Dynamic(1.0), Dynamic(-100.0), Dynamic(0.0), Dynamic(20.0)}},
             {"createObstacle", Access::Call, {Dynamic(1.0), Dynamic(2.0)}},
             {"createScroll", Access::Call, {Dynamic(1.0), Dynamic(2.0)}},
             {"createBackground", Access::Call},
             {"createGame", Access::Call, {Dynamic("PLAYING")}},
             {"destroyEntity", Access::Call, {enemy}},
         });
    world.frame();

    // Members shared by the seven systems, kept apart so that the table below lists just what a
    // class adds. They are walked after a system's own members.
    const std::vector<Member> systemMembers = {{"previous", Access::Write},
                                               {"next", Access::Write},
                                               {"priority", Access::Write},
                                               {"update", Access::Call, {Dynamic(0.01)}}};
    // Holding references lets later steps address a system by index, and keeps the systems alive
    // while they leave the engine and rejoin it at the end.
    std::vector<lang::Ref<ecs::core::System>> systems;
    for (auto* system = world.engine->systemList.head.get(); system; system = system->next.get()) {
        systems.emplace_back(system);
    }
    // The loop below uses one index for systems and rows, so a count other than seven must stop
    // the test before it reads past the table.
    ASSERT_EQ(systems.size(), 7u);
    struct Row {
        const char* name;
        std::vector<Member> own;
    };
    // The first node in the render system's list is the argument for the RenderSystem operations.
    // sortByDepth gets it on both sides, and a node ties with itself, hence the 0 in that row.
    // removeFromDisplay stands before addToDisplay, so the view taken off is put back.
    Dynamic node(lang::Ref<ecs::core::Node>(world.render->nodes->head));
    // The order must be that of the engine's system list, since row i describes systems[i]. A new
    // system needs a row at its place in that list and a new count above.
    const Row rows[] = {
        {"GlobalKeysSystem", {{"config", Access::Write}, {"keyPoll", Access::Write}, {"states", Access::Write}}},
        {"KillerControlSystem",
         {{"config", Access::Write},
          {"keyPoll", Access::Write},
          {"nodeList", Access::Write},
          {"nodeClass", Access::Write},
          {"nodeUpdateFunction", Access::Write},
          {"nodeAddedFunction", Access::Write},
          {"nodeRemovedFunction", Access::Write}}},
        {"PlayingGameStateSystem",
         {{"creator", Access::Write},
          {"config", Access::Write},
          {"gameNodes", Access::Write},
          {"killers", Access::Write},
          {"enemies", Access::Write},
          {"hits", Access::Write},
          {"scores", Access::Write},
          {"sp", Access::Write},
          {"music", Access::Write},
          {"musicChannel", Access::Write},
          {"vorsk", Access::Write},
          {"vorskChannel", Access::Write},
          {"enemyCount", Access::Write},
          {"lastEnemyCount", Access::Write},
          {"loopReset", Access::Call, {event("soundComplete")}},
          {"resetState", Access::Call, {Dynamic(lang::Ref<lang::Object>(&world.state()))}}}},
        {"MovementSystem", {{"config", Access::Write}, {"nodeList", Access::Write}}},
        {"AnimationSystem", {{"nodeList", Access::Write}, {"nodeUpdateFunction", Access::Write}}},
        {"CollisionSystem",
         {{"creator", Access::Write},
          {"hits", Access::Write},
          {"enemies", Access::Write},
          {"games", Access::Write},
          {"hitSounds", Access::Write},
          {"hitChannel", Access::Write}}},
        {"RenderSystem",
         {{"container", Access::Write},
          {"nodes", Access::Write},
          {"sortByDepth", Access::Call, {node, node}, Dynamic(0)},
          {"removeFromDisplay", Access::Call, {node}},
          {"addToDisplay", Access::Call, {node}}}},
    };
    for (size_t i = 0; i < systems.size(); ++i) {
        // Checks the pairing before the walk, so a change of priorities that reorders the systems
        // shows up as a wrong class name and not as a puzzling missing member.
        ASSERT_EQ(systems[i]->getClass().name(), "com.dravik.zantrovel.systems." + std::string(rows[i].name));
        walk(*systems[i], rows[i].own);
        walk(*systems[i], systemMembers);
    }
    // The per-node operations of the list-iterating systems, on nodes of their classes.
    Dynamic control(lang::Ref<ecs::core::Node>(
        systems[1]->getClass().getField(*systems[1], "nodeList").as<ecs::core::NodeList>()->head.get()));
    walk(*systems[1], {{"updateNode", Access::Call, {control, Dynamic(0.01)}}});
    // Indexes 3 and 4 are MovementSystem and AnimationSystem, which with KillerControlSystem at
    // index 1 are the systems whose rows have a nodeList. These numbers rest on the order checked
    // above.
    for (size_t i : {3u, 4u}) {
        auto* first = systems[i]->getClass().getField(*systems[i], "nodeList").as<ecs::core::NodeList>()->head.get();
        ASSERT_NE(first, nullptr);
        walk(*systems[i], {{"updateNode", Access::Call, {Dynamic(lang::Ref<ecs::core::Node>(first)), Dynamic(0.01)}}});
    }
    // Leaving and joining the engine again by name, lowest priority last.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        // The loop runs from RenderSystem, index 6, back to GlobalKeysSystem, index 0. A system
        // rejoins before the next one leaves, so the others stay in place during its turn.
        walk(**it, {{"removeFromEngine", Access::Call, {engine}}, {"addToEngine", Access::Call, {engine}}});
    }
    walk(*world.config, {{"width", Access::Write, {Dynamic(800)}}, {"height", Access::Write, {Dynamic(600)}}});
}

TEST(MembersByName, Views) {
    gametest::installDevice();
    const std::vector<Member> picture = {{"bmd", Access::Write}, {"bmp", Access::Write}};
    for (const char* name :
         {"BackgroundView", "PreGameView", "PostGameView", "CountdownGameStartView", "PlayingGameView"}) {
        walk(*create(kViews + name), picture);
    }
    auto obstacle = create(kViews + "ObstacleView");
    walk(*obstacle, picture);
    walk(*obstacle, {{"bmpList", Access::Read}});
    walk(*create(kViews + "ScoreView"), {
                                            {"text", Access::Write},
                                            {"energy", Access::Write},
                                            {"format", Access::Write},
                                            {"bmd", Access::Write},
                                            {"bmp", Access::Write},
                                            {"updateEnergy", Access::Call, {Dynamic("97")}},
                                            {"updateScore", Access::Call, {Dynamic("12")}},
                                        });
    walk(*create(kViews + "KillerView"), {{"play", Access::Call, {Dynamic("hit_right")}}, {"activeId", Access::Read}});
    walk(*create(kViews + "EnemyView"), {{"bmpList", Access::Read}, {"update", Access::Call, {Dynamic(0.1)}}});
    auto blood = create(kViews + "BloodView");
    walk(*blood, {{"frameList", Access::Read}, {"update", Access::Call, {Dynamic(0.1)}}});
    // frameList was reached through the instance above and is now read as a static field, since
    // the list belongs to the class. If the value is not an array, the ASSERT stops the test
    // before items is read; seven entries are expected.
    auto lists = blood->getClass().getStaticField("frameList").as<lang::Array>();
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->items.size(), 7u);
    // HitView has no rows here, so it is enough that its name resolves and yields an object.
    EXPECT_TRUE(create(kViews + "HitView"));
}
