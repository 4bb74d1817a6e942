#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>
#include "World.h"
#include "game/components/Display.h"
#include "game/components/Position.h"
#include "game/systems/RenderSystem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace {

using namespace systemstest;
using lang::Ref;
using platform::display::DisplayObject;
namespace components = com::dravik::zantrovel::components;
namespace systems = com::dravik::zantrovel::systems;

const DisplayObject* viewOf(const Ref<ecs::core::Entity>& entity) {
    return static_cast<const DisplayObject*>(entity->get<components::Display>()->displayObject.get());
}

std::vector<const DisplayObject*> children(const platform::display::DisplayObjectContainer& container) {
    std::vector<const DisplayObject*> found;
    for (const DisplayObject* child = container.firstChild(); child;
         child = platform::display::DisplayObjectContainer::nextSibling(child)) {
        found.push_back(child);
    }
    return found;
}

std::vector<const DisplayObject*> viewsOf(std::initializer_list<Ref<ecs::core::Entity>> entities) {
    std::vector<const DisplayObject*> views;
    for (const auto& entity : entities) {
        views.push_back(viewOf(entity));
    }
    return views;
}

Ref<systems::RenderSystem> addRender(World& world) {
    return world.add<systems::RenderSystem>(7, world.container);
}

// Lower depths below higher ones; within a depth, lower on the screen over higher up.
TEST(RenderSystem, StacksTheViewsByDepthThenByHeightOnTheScreen) {
    World world;
    auto score = world.creator->createScore(2, 2, 0);
    auto splash = world.creator->createSplashScreen();
    auto lowEnemy = world.creator->createEnemy(300, 400, 0, 15);
    auto blood = world.creator->createBlood(100, 300);
    auto player = world.creator->createKiller(400, 250, 500, 1000, 0);
    auto highEnemy = world.creator->createEnemy(200, 100, 0, 15);
    auto background = world.creator->createBackground();
    auto foreign = lang::make<platform::display::Sprite>();
    world.container->addChild(foreign);

    addRender(world);
    // Entities that came before the system reach the container in its first update.
    EXPECT_EQ(children(*world.container), (std::vector<const DisplayObject*>{foreign.get()}));
    world.frame();

    std::vector<const DisplayObject*> expected = {foreign.get()}; // not a render node's: stays below
    for (const auto* view : viewsOf({background, blood, highEnemy, player, lowEnemy, splash, score})) {
        expected.push_back(view);
    }
    EXPECT_EQ(children(*world.container), expected);
    world.frame();
    EXPECT_EQ(children(*world.container), expected);
}

// Views already in order stay where they are, but the stacking comes out as if every view had
// been put on top in list order: whatever else got among them ends up below them all.
TEST(RenderSystem, EveryFrameStacksAsIfEveryViewWasPutOnTopInOrder) {
    World world;
    addRender(world);
    auto a = world.creator->createEnemy(100, 100, 0, 15);
    auto b = world.creator->createEnemy(100, 200, 0, 15);
    auto c = world.creator->createEnemy(100, 300, 0, 15);
    world.frame();
    auto foreign = lang::make<platform::display::Sprite>();
    auto top = lang::make<platform::display::Sprite>();
    world.container->addChild(foreign);
    // b and c above the foreign child: a, foreign, b, c.
    world.container->addChild(lang::Ref<DisplayObject>(const_cast<DisplayObject*>(viewOf(b))));
    world.container->addChild(lang::Ref<DisplayObject>(const_cast<DisplayObject*>(viewOf(c))));
    world.container->addChild(top);
    world.frame();
    std::vector<const DisplayObject*> expected = {foreign.get(), top.get()};
    for (const auto* view : viewsOf({a, b, c})) {
        expected.push_back(view);
    }
    EXPECT_EQ(children(*world.container), expected);

    // A view shared by two entities takes the place of the later one.
    auto twin = lang::make<ecs::core::Entity>();
    twin->add(lang::make<components::Position>(0, 250, 0))
        .add(lang::make<components::Display>(a->get<components::Display>()->displayObject, 2));
    world.engine->addEntity(twin);
    world.frame();
    expected = {foreign.get(), top.get()};
    for (const auto* view : viewsOf({b, a, c})) {
        expected.push_back(view);
    }
    EXPECT_EQ(children(*world.container), expected);
    world.frame();
    EXPECT_EQ(children(*world.container), expected);
}

TEST(RenderSystem, AddToEngineSortsTheListAndLeavesTheContainerAlone) {
    World world;
    auto score = world.creator->createScore(2, 2, 0);
    auto background = world.creator->createBackground();
    auto render = addRender(world);
    ASSERT_NE(render->nodes->head, nullptr);
    EXPECT_EQ(render->nodes->head->entity, background);
    EXPECT_EQ(world.container->get_numChildren(), 0);
}

TEST(RenderSystem, ViewsJoinAndLeaveWithTheirEntities) {
    World world;
    addRender(world);
    auto background = world.creator->createBackground();
    auto enemy = world.creator->createEnemy(300, 400, 0, 15);
    world.frame();
    EXPECT_EQ(children(*world.container), viewsOf({background, enemy}));

    // A blood splash made during a frame is on top at once and in its place after the update.
    auto blood = world.creator->createBlood(300, 410);
    EXPECT_EQ(children(*world.container), viewsOf({background, enemy, blood}));
    world.frame();
    EXPECT_EQ(children(*world.container), viewsOf({background, blood, enemy}));

    // A destroyed enemy's view leaves at once.
    world.creator->destroyEntity(enemy);
    EXPECT_EQ(children(*world.container), viewsOf({background, blood}));
    EXPECT_EQ(viewOf(enemy)->get_parent(), nullptr);
}

TEST(RenderSystem, CopiesPositionAndRotationInDegrees) {
    World world;
    addRender(world);
    auto enemy = world.creator->createEnemy(123.5, -40.25, 0, 15);
    world.frame();
    EXPECT_EQ(viewOf(enemy)->x, 123.5);
    EXPECT_EQ(viewOf(enemy)->y, -40.25);
    EXPECT_EQ(viewOf(enemy)->rotation, 0.0);

    enemy->get<components::Position>()->rotation = std::numbers::pi / 2;
    world.frame();
    EXPECT_DOUBLE_EQ(viewOf(enemy)->rotation, 90.0);
}

// Every frame sorts with the merge sort: an ordered list stays as it is, while equal nodes of
// different runs come out with the later run's first.
TEST(RenderSystem, EqualDepthAndHeightKeepTheMergeSortsOrder) {
    World world;
    addRender(world);
    auto a = world.creator->createEnemy(100, 100, 0, 15);
    auto b = world.creator->createEnemy(200, 100, 0, 15);
    auto c = world.creator->createEnemy(300, 100, 0, 15);
    world.frames(2);
    EXPECT_EQ(children(*world.container), viewsOf({a, b, c}));

    b->get<components::Position>()->position.y = 50; // runs [a] and [b, c]
    world.frame();
    EXPECT_EQ(children(*world.container), viewsOf({b, c, a}));
}

// The list's listeners do not own the system: an engine dropped with its systems frees them, and a
// system removed and gone leaves no listener behind on its old list.
TEST(RenderSystem, NeitherTheSystemNorItsListKeepsTheOtherAlive) {
    World world;
    {
        auto engine = lang::make<ecs::core::Engine>();
        engine->addSystem(lang::make<systems::RenderSystem>(lang::make<platform::display::Sprite>()), 7);
        auto entity = lang::make<ecs::core::Entity>();
        entity->add(lang::make<components::Position>(0, 0, 0));
        entity->add(lang::make<components::Display>(lang::make<platform::display::Sprite>()));
        engine->addEntity(entity);
    }
    {
        auto render = addRender(world);
        world.engine->removeSystem(render);
    }
    auto enemy = world.creator->createEnemy(10, 10, 0, 15);
    world.creator->destroyEntity(enemy);
    EXPECT_EQ(world.container->get_numChildren(), 0);
}

TEST(RenderSystem, AViewThatIsNotADisplayObjectFails) {
    World world;
    addRender(world);
    auto entity = lang::make<ecs::core::Entity>();
    entity->add(lang::make<components::Position>(0, 0, 0));
    auto display = lang::make<components::Display>(lang::make<components::Position>(0, 0, 0));
    entity->add(display);
    EXPECT_THAT([&] { world.engine->addEntity(entity); },
                testing::ThrowsMessage<lang::Error>(testing::StrEq("Invalid Cast")));
    EXPECT_THAT([&] { world.frame(); }, testing::ThrowsMessage<lang::Error>(testing::StrEq("Invalid Cast")));
    display->displayObject = nullptr; // lets the world take the entity out again
}

} // namespace
