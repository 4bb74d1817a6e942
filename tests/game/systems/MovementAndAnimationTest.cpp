/*
 * Checks the movement and animation systems in a World that holds only the systems each test adds.
 * The movement test puts one factory-made entity through a single frame and compares its place and
 * velocity. The animation tests give entities views that record their calls, and so show which
 * function the system reaches through the name "update". That name is bound in the registrations
 * at the end, which makes them part of what is tested. The last test checks that both systems call
 * an updateNode overridden in C++.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>
#include "World.h"
#include "game/components/Animation.h"
#include "game/components/Display.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/MovementSystem.h"
#include "platform/display/Sprite.h"
#include "support/SpriteAnimation.h"

namespace {

using namespace systemstest;
namespace components = com::dravik::zantrovel::components;
namespace systems = com::dravik::zantrovel::systems;

// One row: an entity from the factory (the player keeps y inside the playfield, an enemy does not),
// its place, velocity and damping, one frame, and where it ends. Playfield 800 x 600.
TEST(MovementSystem, IntegratesClampsAndDamps) {
    struct Row {
        const char* name;
        bool player;
        double x, y, vx, vy, damping, time;
        double wantX, wantY, wantVx, wantVy;
    };
    // The order of the steps shows in "damping after the move": x goes from 100 to 100 + 25 * 0.1
    // = 102.5, and only then does the velocity drop by 100 * 0.1 to 15. The y velocity of -5 would
    // pass 0 and stops there. Clamping changes the place alone: 795 + 300 * 0.05 = 810 is cut to
    // 800, while the velocity stays 300.
    const Row rows[] = {
        {"held at the left edge", true, 5, 300, -300, 0, 0, 0.05, 0, 300, -300, 0},
        {"held at the right edge", true, 795, 300, 300, 0, 0, 0.05, 800, 300, 300, 0},
        {"player held at the bottom", true, 400, 590, 0, 300, 0, 0.1, 400, 600, 0, 300},
        {"player held at the top", true, 400, 10, 0, -300, 0, 0.1, 400, 0, 0, -300},
        {"enemy above the top", false, 400, -100, 0, 15, 0, 0.05, 400, -99.25, 0, 15},
        {"enemy below the bottom", false, 400, 599, 0, 100, 0, 0.1, 400, 609, 0, 100},
        {"enemy held at x while falling", false, 700, 100, 5000, 15, 0, 0.1, 800, 101.5, 5000, 15},
        {"enemy held at 0 while falling", false, 100, 100, -5000, 15, 0, 0.1, 0, 101.5, -5000, 15},
        {"damping after the move", true, 100, 100, 25, -5, 100, 0.1, 102.5, 99.5, 15, 0},
        {"damping through 0 stops at 0", true, 100, 100, -10, 10, 100, 0.1, 99, 101, 0, 0},
        {"frame time 0", false, 123.5, 45.25, 80, 15, 0, 0.0, 123.5, 45.25, 80, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World world;
        world.add<systems::MovementSystem>(2, world.config);
        // Only the player is given the row's damping, so the enemy rows must keep 0 in that
        // column.
        auto entity = row.player ? world.creator->createKiller(row.x, row.y, 500, 1000, row.damping)
                                 : world.creator->createEnemy(row.x, row.y, row.vx, row.vy);
        auto motion = entity->get<components::Motion>();
        // createKiller takes no velocity, so it is set here; for an enemy this repeats the values
        // it was made with.
        motion->velocity = {row.vx, row.vy};
        world.frame(row.time);
        const auto& p = entity->get<components::Position>()->position;
        EXPECT_DOUBLE_EQ(p.x, row.wantX);
        EXPECT_DOUBLE_EQ(p.y, row.wantY);
        EXPECT_DOUBLE_EQ(motion->velocity.x, row.wantVx);
        EXPECT_DOUBLE_EQ(motion->velocity.y, row.wantVy);
    }
}

// A view that notes the frame times it is given.
class TimedView : public platform::display::Sprite {
    LANG_CLASS(TimedView)
    void update(double time) { times.push_back(time); }
    // One entry for each call, in call order, so the list also shows how often update ran.
    std::vector<double> times;
};

// Registered without any method, so a call of "update" by name finds nothing to run.
class StillView : public platform::display::Sprite {
    LANG_CLASS(StillView)
};

// A sprite animation whose update by name is its own, not the one it inherits.
class TimedAnimation : public com::dravik::SpriteAnimation {
    LANG_CLASS(TimedAnimation)
    TimedAnimation()
        : SpriteAnimation(lang::make<platform::display::BitmapData>(), 4, 4) {}
    // Registered as "update", so a call by name arrives here, while update called directly in C++
    // would be the one from SpriteAnimation.
    void timed(double time) { times.push_back(time); }
    std::vector<double> times;
};

// Adds an entity with both Animation and Display, the pair the animation system needs to pick it
// up. Entities are updated in the order they were added, which some tests rely on.
lang::Ref<ecs::core::Entity> animated(World& world, const lang::Ref<lang::Object>& view) {
    auto entity = lang::make<ecs::core::Entity>();
    entity->add(lang::make<components::Animation>());
    entity->add(lang::make<components::Display>(view));
    world.engine->addEntity(entity);
    return entity;
}

TEST(AnimationSystem, CallsEveryAnimatedViewsUpdateByNameWithTheFrameTime) {
    World world;
    world.add<systems::AnimationSystem>(2);
    auto first = lang::make<TimedView>();
    auto second = lang::make<TimedView>();
    animated(world, first);
    animated(world, second);
    auto notAnimated = lang::make<TimedView>();
    auto plain = lang::make<ecs::core::Entity>();
    // A Display without an Animation, so the system must pass this view by.
    plain->add(lang::make<components::Display>(notAnimated));
    world.engine->addEntity(plain);

    world.frame(0.25);
    // A frame time of 0 still counts as an update and must show up as a second entry.
    world.frame(0.0);
    EXPECT_EQ(first->times, (std::vector<double>{0.25, 0.0}));
    EXPECT_EQ(second->times, (std::vector<double>{0.25, 0.0}));
    EXPECT_TRUE(notAnimated->times.empty());
}

// Views of several classes in one list, each kind twice in a row and then alternating: every one
// gets the update its class has by name.
TEST(AnimationSystem, CallsTheUpdateEachViewsClassHasByName) {
    World world;
    world.add<systems::AnimationSystem>(2);
    auto enemy = world.creator->createEnemy(100, 100, 0, 15);
    // The cast is unchecked and relies on the factory giving enemies a SpriteAnimation as their
    // view.
    auto& walker = static_cast<com::dravik::SpriteAnimation&>(*enemy->get<components::Display>()->displayObject);
    const std::vector<lang::Ref<TimedAnimation>> animations = {lang::make<TimedAnimation>(),
                                                               lang::make<TimedAnimation>()};
    const std::vector<lang::Ref<TimedView>> views = {lang::make<TimedView>(), lang::make<TimedView>()};
    // Together with the first enemy the list runs enemy, animation, view, enemy, animation, view,
    // enemy. Neighbours always differ in class, so a function found for one view and reused for
    // the next would be the wrong one.
    for (size_t i = 0; i < 2; ++i) {
        animated(world, animations[i]);
        animated(world, views[i]);
        world.creator->createEnemy(200, 100, 0, 15);
    }
    world.frame(0.25);
    world.frame(0.0);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(animations[i]->times, (std::vector<double>{0.25, 0.0}));
        EXPECT_EQ(animations[i]->timeSinceLastFrame, 0.0); // SpriteAnimation's update never ran
        EXPECT_EQ(views[i]->times, (std::vector<double>{0.25, 0.0}));
    }
    // A walk frame lasts 0.1 s and an update takes at most one step. The 0.25 s leave enough time
    // over for the update of 0 s to take the second.
    EXPECT_EQ(walker.currentFrame, 2); // a step for the 0.25 s, another for the update of 0 s
}

TEST(AnimationSystem, AdvancesTheFactorysViews) {
    World world;
    world.add<systems::AnimationSystem>(2);
    auto enemy = world.creator->createEnemy(100, 100, 0, 15);
    auto& view = static_cast<com::dravik::SpriteAnimation&>(*enemy->get<components::Display>()->displayObject);
    // The frame counts below hold only for the speed of this animation, so the test stops here if
    // another is active.
    ASSERT_EQ(view.activeId, "walk");
    world.frame(0.05); // "walk" runs at 10 frames per second
    EXPECT_EQ(view.currentFrame, 0);
    // The two halves add up to 0.1 s, and reaching the length of a frame is enough for a step.
    world.frame(0.05);
    EXPECT_EQ(view.currentFrame, 1);
}

TEST(AnimationSystem, AViewWithoutUpdateFails) {
    World world;
    world.add<systems::AnimationSystem>(2);
    animated(world, lang::make<StillView>());
    // The error has to leave the frame and reach the caller.
    EXPECT_THAT([&] { world.frame(); }, testing::ThrowsMessage<lang::Error>(testing::StrEq("Null Function Pointer")));
}

// A view whose update by name gives the animation system another update function.
class SwappingView : public platform::display::Sprite {
    LANG_CLASS(SwappingView)
    void update(double) { system->nodeUpdateFunction = replacement; }
    // Not owned, and used by update without a check, so a test must set it before the first frame.
    systems::AnimationSystem* system = nullptr;
    ecs::tools::ListIteratingSystem::NodeUpdateFunction replacement;
};

TEST(AnimationSystem, AnUpdateThatReplacesTheFunctionHandsTheRestOfTheWalkToIt) {
    World world;
    auto system = world.add<systems::AnimationSystem>(2);
    auto before = lang::make<TimedView>();
    auto swapping = lang::make<SwappingView>();
    auto after = lang::make<TimedView>();
    // Plain pointers, compared by identity only; the test's own references keep the views alive.
    std::vector<lang::Object*> handed;
    swapping->system = system.get();
    swapping->replacement =
        ecs::tools::ListIteratingSystem::NodeUpdateFunction::fromCallable([&](ecs::core::Node* node, double) {
            handed.push_back(node->entity->get<components::Display>()->displayObject.get());
        });
    // The order matters: one view before the swap gets its update as usual, and one after it shows
    // who handles the rest.
    animated(world, before);
    animated(world, swapping);
    animated(world, after);
    world.frame(0.25);
    EXPECT_EQ(before->times, (std::vector<double>{0.25}));
    // The replacement only notes the view and never calls its update. The system must therefore
    // read its function anew for each node instead of once per frame.
    EXPECT_TRUE(after->times.empty());
    EXPECT_EQ(handed, (std::vector<lang::Object*>{after.get()}));
}

// Subclasses in C++ alone, with no class of their own by name, that count the nodes they update.
class CountingMovement : public systems::MovementSystem {
public:
    using MovementSystem::MovementSystem;
    // Hands the node on to the base class, so entities still move as usual and only the count is
    // added.
    void updateNode(ecs::core::Node* node, double time) override {
        ++updated;
        MovementSystem::updateNode(node, time);
    }
    int updated = 0;
};

// AnimationSystem is built without arguments, so no constructors need to be inherited here.
class CountingAnimation : public systems::AnimationSystem {
public:
    void updateNode(ecs::core::Node* node, double time) override {
        ++updated;
        AnimationSystem::updateNode(node, time);
    }
    int updated = 0;
};

// Each enemy has the components for both systems, so one frame with two enemies makes two calls in
// each. A count of 0 would mean that the walk went straight to the base class's updateNode.
TEST(MovementAndAnimation, ASubclassesOwnUpdateNodeIsTheOneCalled) {
    World world;
    auto movement = world.add<CountingMovement>(2, world.config);
    auto animation = world.add<CountingAnimation>(3);
    world.creator->createEnemy(100, 100, 0, 15);
    world.creator->createEnemy(200, 100, 0, 15);
    world.frame(0.1);
    EXPECT_EQ(movement->updated, 2);
    EXPECT_EQ(animation->updated, 2);
}

} // namespace

// The string given to method is the name the animation system looks up. Without it TimedView would
// fail as StillView does, and TimedAnimation would fall back on the update it inherits.
LANG_REGISTER(TimedView, "systemstest.TimedView", platform::display::Sprite,
              [](auto& c) { c.template method<&TimedView::update>("update"); })
LANG_REGISTER(StillView, "systemstest.StillView", platform::display::Sprite)
LANG_REGISTER(SwappingView, "systemstest.SwappingView", platform::display::Sprite,
              [](auto& c) { c.template method<&SwappingView::update>("update"); })
LANG_REGISTER(TimedAnimation, "systemstest.TimedAnimation", com::dravik::SpriteAnimation,
              [](auto& c) { c.template method<&TimedAnimation::timed>("update"); })
