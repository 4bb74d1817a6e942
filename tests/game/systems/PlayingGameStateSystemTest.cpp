#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "World.h"
#include "game/components/SplashScreen.h"

namespace {

using namespace systemstest;
namespace components = com::dravik::zantrovel::components;

TEST(PlayingGameStateSystem, FirstFrameShowsTheStartScreenAndCreatesThePlayer) {
    World world;
    world.buildGame();
    world.frame();
    EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 1);
    ASSERT_NE(world.killer(), nullptr);
    EXPECT_EQ(world.killer()->position->position.x, 400);
    EXPECT_EQ(world.killer()->position->position.y, 536);
    EXPECT_EQ(world.state().lives, 2);
}

} // namespace
