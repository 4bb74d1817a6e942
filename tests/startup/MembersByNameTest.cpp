/*
 * Reads, writes or calls the members of the start-up classes and of the game class by name, all
 * inside the hook of one program run. Each table row gives a name, the kind of access and, where
 * needed, arguments, a value to write or the expected result. Members reached this way are the
 * live ones: forced sizes written by name change the root's position, and an event handed over by
 * name builds a game. What the walks set in motion is therefore undone before the run ends.
 */
#include <gtest/gtest.h>
#include "ByNameWalk.h"
#include "ecs/core/Engine.h"
#include "ecs/tick/ITickProvider.h"
#include "game/Main.h"
#include "game/Zantrovel.h"
#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "startup/ApplicationMain.h"
#include "startup/AssetData.h"
#include "startup/DocumentClass.h"
#include "startup/GameRun.h"

using bynamewalk::Access;
using bynamewalk::walk;
using lang::Dynamic;

// Every field and operation of the start-up classes and of the game class, as their descriptions
// list them, is reachable by its name.

namespace startup_tests {
namespace {

namespace zantrovel = com::dravik::zantrovel;

TEST(MembersByName, StartUpAndTheGameClass) {
    GameRun run;
    run.run([&](GameRun&) {
        const lang::Class& application = ApplicationMain::staticClass();
        // main is the program itself, which this run is already running.
        EXPECT_NE(application.findMethod("main"), nullptr);
        walk(application, nullptr,
             {
                 {"barA", Access::Write, {Dynamic(lang::make<platform::display::Sprite>())}},
                 {"barB", Access::Write, {Dynamic(lang::make<platform::display::Sprite>())}},
                 {"container", Access::Write},
                 {"forceWidth", Access::Write, {Dynamic(400)}},
                 {"forceHeight", Access::Write, {Dynamic(400)}},
                 {"applyScale", Access::Call},
                 {"getAsset", Access::Call, {Dynamic("gfx/panel.png")}},
             });
        // The 400 by 400 area forced by name scales by 1.5 on the 800 by 600 stage, the smaller of
        // 2 and 1.5. It becomes 600 wide, and half of the remaining 200 is the root's x of 100.
        EXPECT_DOUBLE_EQ(platform::Lib::current()->x, 100);
        // These members are static and outlive the run, so the bars go back to null and the forced
        // size to 0.
        walk(application, nullptr,
             {
                 {"barA", Access::Write, {Dynamic()}},
                 {"barB", Access::Write, {Dynamic()}},
                 {"forceWidth", Access::Write, {Dynamic(0)}},
                 {"forceHeight", Access::Write, {Dynamic(0)}},
             });

        walk(AssetData::staticClass(), nullptr,
             {
                 {"initialize", Access::Call},
                 {"library", Access::Write},
                 {"path", Access::Write},
                 {"type", Access::Write},
                 {"initialized", Access::Write, {Dynamic(true)}},
             });
        EXPECT_EQ(AssetData::path.size(), 24u);

        auto document = lang::make<DocumentClass>();
        walk(*document, {
                            {"get_stage", Access::Call, {}, Dynamic(platform::Lib::stage())},
                            {"stage", Access::Read},
                        });

        // A second Main on the stage builds its game on the frame event it is handed by name.
        auto main = lang::make<zantrovel::Main>();
        platform::Lib::current()->addChild(main);
        walk(*main, {{"onEnterFrame", Access::Call, {Dynamic(lang::make<platform::events::Event>("enterFrame"))}}});
        const lang::Ref<zantrovel::Zantrovel>& game = main->game();
        EXPECT_TRUE(game);
        // A failed EXPECT lets the hook go on, and a fatal assertion cannot be used in a lambda
        // that returns bool, so this keeps a null game from being dereferenced.
        if (game) {
            walk(*game, {
                            {"prepare", Access::Call, {Dynamic(640), Dynamic(480)}},
                            {"start", Access::Call},
                            {"container", Access::Write},
                            {"engine", Access::Write},
                            {"tickProvider", Access::Write},
                            {"creator", Access::Write},
                            {"keyPoll", Access::Write},
                            {"config", Access::Write},
                        });
            // The walk called start, so the ticks are stopped before the systems they would update
            // are removed.
            game->tickProvider->stop();
            game->engine->removeAllSystems();
        }
        platform::Lib::current()->removeChild(main);
        return false;
    });
}

} // namespace
} // namespace startup_tests
