#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <numbers>
#include <random>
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

// Frames that keep what they know and move only the views out of place stack exactly as frames
// that sort and stack the whole way: two engines get the same random moves, joins, leaves and
// new views, and one of them has its container touched before every frame.
TEST(RenderSystem, KeptFramesStackAsWholeFrames) {
    World world;
    struct Side {
        lang::Ref<ecs::core::Engine> engine = lang::make<ecs::core::Engine>();
        lang::Ref<platform::display::Sprite> container = lang::make<platform::display::Sprite>();
        lang::Ref<systems::RenderSystem> render = lang::make<systems::RenderSystem>(container);
        std::vector<Ref<ecs::core::Entity>> entities;
        std::vector<Ref<DisplayObject>> views; // by entity, made alike on both sides
    };
    Side sides[2];
    for (Side& side : sides) {
        side.container->addChild(lang::make<platform::display::Sprite>()); // a child of its own, below
        side.engine->addSystem(side.render, 7);
    }
    std::mt19937 random(13);
    const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const auto join = [&](int depth, double y, bool withView) {
        for (Side& side : sides) {
            auto view = withView ? lang::make<platform::display::Sprite>() : nullptr;
            auto entity = lang::make<ecs::core::Entity>();
            entity->add(lang::make<components::Position>(side.entities.size(), y, 0))
                .add(lang::make<components::Display>(view, depth));
            side.engine->addEntity(entity);
            side.entities.push_back(entity);
            side.views.push_back(view);
        }
    };
    const auto indexOf = [](const Side& side, const DisplayObject* child) {
        const auto at = std::find(side.views.begin(), side.views.end(), child);
        return at == side.views.end() ? -1 : static_cast<int>(at - side.views.begin());
    };
    for (int i = 0; i < 60; ++i) {
        join(1 + pick(3), pick(20), pick(10) > 0);
    }
    for (int frame = 0; frame < 200; ++frame) {
        const int steps = 1 + pick(6);
        for (int step = 0; step < steps; ++step) {
            const int what = pick(20);
            const int index = pick(static_cast<int>(sides[0].entities.size()));
            const double y = pick(20);
            const int depth = 1 + pick(3);
            for (Side& side : sides) {
                Ref<ecs::core::Entity>& entity = side.entities[static_cast<size_t>(index)];
                if (!entity) {
                    continue;
                }
                if (what < 12) {
                    entity->get<components::Position>()->position.y = y; // often a tie
                } else if (what < 14) {
                    entity->get<components::Display>()->depth = depth;
                } else if (what < 16) {
                    side.engine->removeEntity(entity);
                    entity = nullptr;
                } else if (what < 17) {
                    side.views[static_cast<size_t>(index)] = lang::make<platform::display::Sprite>();
                    entity->get<components::Display>()->displayObject = side.views[static_cast<size_t>(index)];
                }
            }
            if (what >= 17) {
                join(depth, y, what < 19);
            }
        }
        auto extra = lang::make<platform::display::Sprite>();
        sides[1].container->addChild(extra); // the whole way for this side
        sides[1].container->removeChild(extra);
        for (Side& side : sides) {
            side.engine->update(kFrame);
        }
        SCOPED_TRACE(frame);
        std::vector<int> stacked[2];
        std::vector<int> listed[2];
        for (int k = 0; k < 2; ++k) {
            for (const DisplayObject* child : children(*sides[k].container)) {
                stacked[k].push_back(indexOf(sides[k], child));
            }
            for (auto* node = sides[k].render->nodes->head.get(); node; node = node->next.get()) {
                const auto& position = *node->entity->get<components::Position>();
                listed[k].push_back(static_cast<int>(position.position.x));
            }
        }
        ASSERT_EQ(stacked[0], stacked[1]);
        ASSERT_EQ(listed[0], listed[1]);
        // The views of the list, in its order, are the top children.
        std::vector<int> top;
        for (int index : listed[0]) {
            if (sides[0].views[static_cast<size_t>(index)]) {
                top.push_back(index);
            }
        }
        ASSERT_GE(stacked[0].size(), top.size());
        ASSERT_EQ(std::vector<int>(stacked[0].end() - static_cast<std::ptrdiff_t>(top.size()), stacked[0].end()), top);
    }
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

// A frame that fails on a view places the views before it in the list and leaves the rest where
// they were, whatever order the system keeps its own data in.
TEST(RenderSystem, AFrameFailingOnAViewPlacesOnlyTheViewsBeforeIt) {
    World world;
    addRender(world);
    const auto make = [&](double x, double y) {
        auto entity = lang::make<ecs::core::Entity>();
        entity->add(lang::make<components::Position>(x, y, 0))
            .add(lang::make<components::Display>(lang::make<platform::display::Sprite>(), 2));
        world.engine->addEntity(entity);
        return entity;
    };
    auto first = make(1, 100);
    auto last = make(3, 300);
    auto failing = make(2, 200); // between them in the list
    world.frames(2);
    first->get<components::Position>()->position.x = 11;
    last->get<components::Position>()->position.x = 33;
    auto display = failing->get<components::Display>();
    display->displayObject = lang::make<components::Position>(0, 0, 0);
    EXPECT_THAT([&] { world.frame(); }, testing::ThrowsMessage<lang::Error>(testing::StrEq("Invalid Cast")));
    EXPECT_EQ(viewOf(first)->x, 11);
    EXPECT_EQ(viewOf(last)->x, 3);
    display->displayObject = nullptr; // lets the world take the entity out again
}

} // namespace
