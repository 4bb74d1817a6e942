// A whole program run through the real start-up path: the start screen, a round with waves, a kill
// and energy drained by enemies at the bottom, the start screen again and a second round.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "game/components/PlayingGameState.h"
#include "game/graphics/ScoreView.h"
#include "platform/text/TextField.h"
#include "platform/ui/Keyboard.h"
#include "startup/GameRun.h"
#include "startup/Pictures.h"

namespace startup_tests {
namespace {

constexpr int kEnter = 13;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr Area kWholeWindow{0, 0, 800, 600};
// Where the kill count is drawn, over the panel.
constexpr Area kKillDigits{28, 4, 108, 30};
constexpr const char* kCue = "sfx/drel_zantrovel.wav";
constexpr const char* kMusic = "sfx/music3.mp3";

// Sends a key event only when the state changes, so it can be called every frame without queuing
// repeated key-downs.
void hold(GameRun& run, int keyCode, bool down) {
    if (run.isHeld(keyCode) != down) {
        run.key(keyCode, down);
    }
}

// Steers the player so that its strike, on the side it faces, lands on the lowest enemy in view,
// striking all the while.
void hunt(GameRun& run) {
    const auto player = run.playerPosition();
    const GameRun::Place* target = nullptr;
    const auto enemies = run.enemyPositions();
    // y grows downwards, so the lowest enemy has the largest y. Those at y <= 0 are skipped: waves
    // appear near y = -100, above the window. target points into enemies, so the vector must stay
    // alive and unchanged until the end.
    for (const auto& enemy : enemies) {
        if (enemy.y > 0 && (!target || enemy.y > target->y)) {
            target = &enemy;
        }
    }
    hold(run, kSpace, target != nullptr);
    // Without a target only space is released; the arrow keys keep their last state until an enemy
    // comes into view.
    if (!target) {
        return;
    }
    // The goal lies 32 to the enemy's right when the player faces left, otherwise 32 to its left.
    // With the enemy at x = 200 and the player facing left at x = 250, dx is 200 + 32 - 250 = -18,
    // so left is held.
    const double side = run.playerFacing() == "left" ? 32 : -32;
    const double dx = target->x + side - player.x;
    // The goal is 2 above the enemy: 298 for one at y = 300. Within 4 of the goal neither key of
    // an axis is held, which keeps the player from swinging around it.
    const double dy = target->y + 10 - 12 - player.y;
    hold(run, kLeft, dx < -4);
    hold(run, kRight, dx > 4);
    hold(run, kUp, dy < -4);
    hold(run, kDown, dy > 4);
}

std::string killText(GameRun& run) {
    return run.scoreView().text->get_text();
}

std::string energyText(GameRun& run) {
    return run.scoreView().energy->get_text();
}

// A state machine driven by the hook, which runs once per frame. A key pressed in one call takes
// effect in the next frame, so each step asserts what the previous one caused; an assertion moved
// into the same call as its key press would see the old state.
TEST(EndToEnd, StartScreenRoundsWavesKillsEnergyAndTheNextRound) {
    GameRun run;
    enum class Step { FirstFrame, StartScreen, RoundStarts, Hunting, Draining, StartScreenAgain, SecondRound, Done };
    Step step = Step::FirstFrame;
    double pressedAt = 0;
    int roundStartFrame = 0;
    std::vector<double> waveTimes;
    double lastSpawnClock = std::numeric_limits<double>::infinity();
    int energyBefore = 100;
    int killsBefore = 0;
    size_t hitSoundsBefore = 0;
    platform::device::Pixels beforeKill;
    bool sawCharge = false;
    bool killChecked = false;
    const void* player = nullptr;

    auto countHitSounds = [&] {
        return run.timesStarted("sfx/hit1.wav") + run.timesStarted("sfx/hit3.wav") + run.timesStarted("sfx/splat.wav");
    };
    // The spawn clock counts up and falls back when a wave comes, so a value below the last one
    // marks a wave: 4.98 followed by 0.01 records the current time.
    auto watchWaves = [&](GameRun& r) {
        const double clock = r.state().obstacleSpawnTime;
        if (clock < lastSpawnClock) {
            waveTimes.push_back(r.now());
        }
        lastSpawnClock = clock;
    };

    run.run(
        [&](GameRun& r) {
            auto& state = r.state();
            switch (step) {
            case Step::FirstFrame:
                // The game is built on the first frame and updated from the next one on.
                EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.SplashScreen").size(), 0u);
                step = Step::StartScreen;
                // The picture asked for here is taken in the next frame and kept afterwards, so
                // frame 2 can still look at it.
                r.drawNextFrame();
                break;

            case Step::StartScreen:
                if (r.frame() == 1) {
                    EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.SplashScreen").size(), 1u);
                    const auto p = r.playerPosition();
                    EXPECT_DOUBLE_EQ(p.x, 400);
                    EXPECT_DOUBLE_EQ(p.y, 536);
                    EXPECT_EQ(state.lives, 2);
                    EXPECT_FALSE(state.isRunning);
                    EXPECT_TRUE(r.enemyPositions().empty());
                    EXPECT_EQ(r.timesStarted(kMusic), 1);
                    EXPECT_EQ(r.timesStarted(kCue), 0);
                    // Kept to show later that the same player entity lives on into the next start
                    // screen.
                    player = r.entitiesWith("com.dravik.zantrovel.components.Killer").at(0);
                }
                if (r.frame() == 2) {
                    EXPECT_GT(shareShowing(r.capture(), "gfx/intro.png", kWholeWindow), 0.95)
                        << "the start screen is drawn";
                }
                // No wave comes while the start screen shows.
                EXPECT_TRUE(r.enemyPositions().empty());
                if (r.now() >= 1.0 && pressedAt == 0) {
                    r.key(kEnter, true);
                    pressedAt = r.now();
                    step = Step::RoundStarts;
                }
                break;

            case Step::RoundStarts:
                // The press from the previous call has started the round by now; releasing Enter
                // here makes the later press a fresh one.
                r.key(kEnter, false);
                EXPECT_TRUE(state.isRunning);
                EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.SplashScreen").size(), 0u);
                {
                    const auto enemies = r.enemyPositions();
                    EXPECT_GE(enemies.size(), 5u);
                    EXPECT_LE(enemies.size(), 10u);
                    for (const auto& enemy : enemies) {
                        EXPECT_NEAR(enemy.y, -100, 1.0);
                    }
                }
                EXPECT_EQ(r.timesStarted(kCue), 1);
                EXPECT_EQ(killText(r), "0");
                EXPECT_EQ(energyText(r), "100");
                roundStartFrame = r.frame();
                // The first wave came with the round, before watchWaves ran, so its time and the
                // clock's starting value are set by hand.
                waveTimes.push_back(r.now());
                lastSpawnClock = state.obstacleSpawnTime;
                r.drawNextFrame();
                step = Step::Hunting;
                break;

            case Step::Hunting:
                watchWaves(r);
                if (r.frame() == roundStartFrame + 1) {
                    EXPECT_LT(shareShowing(r.capture(), "gfx/intro.png", kWholeWindow), 0.5)
                        << "the start screen is gone";
                    EXPECT_GT(shareShowing(r.capture(), "gfx/recinto.png", kWholeWindow), 0.8);
                    // The picture with the count still at 0. It doubles as a flag: it is emptied
                    // once the digits differ.
                    beforeKill = r.capture();
                }
                // hitSoundsBefore dates from the previous frame, so a rise means that the sound
                // began in the same frame as the kill.
                if (state.kills > 0) {
                    EXPECT_GT(countHitSounds(), static_cast<int>(hitSoundsBefore));
                    EXPECT_GE(r.entitiesWith("com.dravik.zantrovel.components.Blood").size(), 1u);
                    // No key may stay down: the checks until the end of the round expect the kill
                    // count to remain at killsBefore.
                    r.releaseAll();
                    r.drawNextFrame();
                    killsBefore = state.kills;
                    energyBefore = state.energy;
                    step = Step::Draining;
                    break;
                }
                if (!state.isRunning) {
                    ADD_FAILURE() << "the round ended without a kill";
                    return false;
                }
                hitSoundsBefore = countHitSounds();
                hunt(r);
                break;

            case Step::Draining:
                watchWaves(r);
                // The panel shows a frame's kills from the next running frame on.
                if (!killChecked) {
                    EXPECT_EQ(killText(r), std::to_string(killsBefore));
                    killChecked = true;
                }
                if (!r.capture().argb.empty() && differingPixels(beforeKill, r.capture(), kKillDigits) > 0) {
                    beforeKill = {}; // the kill count's digits changed on screen
                }
                if (state.energy != energyBefore) {
                    // Each frame with an arrival costs the enemies standing at the bottom.
                    if (state.isRunning) {
                        // One point per stopped enemy: with 3 of them, energy goes from 100 to 97.
                        // The frame that ends the round is left out, and the checks below expect
                        // exactly 0 instead.
                        EXPECT_EQ(energyBefore - state.energy, r.stoppedEnemies());
                    }
                    sawCharge = true;
                    energyBefore = state.energy;
                }
                EXPECT_GE(state.energy, 0);
                if (!state.isRunning) {
                    EXPECT_EQ(state.energy, 0);
                    EXPECT_EQ(energyText(r), "0");
                    EXPECT_EQ(killText(r), std::to_string(killsBefore));
                    step = Step::StartScreenAgain;
                    r.drawNextFrame();
                }
                break;

            case Step::StartScreenAgain:
                EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.SplashScreen").size(), 1u);
                EXPECT_TRUE(r.enemyPositions().empty());
                EXPECT_EQ(state.kills, 0);
                EXPECT_EQ(state.energy, 100);
                EXPECT_EQ(state.lives, 3) << "the player is not created again";
                EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.Killer").at(0), player);
                // The panel keeps the last round's numbers until the next round runs.
                EXPECT_EQ(energyText(r), "0");
                EXPECT_GT(shareShowing(r.capture(), "gfx/intro.png", kWholeWindow), 0.95);
                r.key(kEnter, true);
                step = Step::SecondRound;
                break;

            case Step::SecondRound:
                r.key(kEnter, false);
                EXPECT_TRUE(state.isRunning);
                EXPECT_GE(r.enemyPositions().size(), 5u);
                EXPECT_EQ(r.timesStarted(kCue), 1) << "the cue plays for the first round only";
                EXPECT_EQ(killText(r), "0");
                EXPECT_EQ(energyText(r), "100");
                step = Step::Done;
                break;

            case Step::Done:
                break;
            }
            // Besides reaching Done, a fatal failure ends the run, instead of letting it play on
            // for up to 600 seconds.
            return step != Step::Done && !::testing::Test::HasFatalFailure();
        },
        600.0);

    EXPECT_EQ(step, Step::Done) << "the run stopped at step " << static_cast<int>(step) << " after " << run.now()
                                << " s";
    EXPECT_TRUE(sawCharge);
    EXPECT_TRUE(beforeKill.argb.empty()) << "the kill count's digits did not change on screen";
    // Three times give at least two gaps, the first measured from the start of the round.
    ASSERT_GE(waveTimes.size(), 3u);
    for (size_t i = 1; i < waveTimes.size(); ++i) {
        // The tolerance is about 0.041 s, so gaps from roughly 4.96 to 5.04 pass.
        EXPECT_NEAR(waveTimes[i] - waveTimes[i - 1], 5.0, 2.5 / 61) << "wave " << i;
    }
}

// The start screen and a hunted round with kills and their splashes, drawn on our blitter and on
// SDL's general path: not one pixel may differ.
TEST(EndToEnd, TheFastDrawingPathShowsTheSamePixelsAsTheGeneralOne) {
    // With compareGeneralPath each drawn frame goes through both renderers, and GameRun counts the
    // frames that differ.
    GameRun run(GameRun::Options{.compareGeneralPath = true});
    std::string kills = "0";
    run.run(
        [&](GameRun& r) {
            if (r.frame() == 0) {
                return true; // the game is built on the first frame
            }
            // Presses Enter on the start screen and releases it in the next call. This also starts
            // a new round whenever one ends before the time is up.
            if (r.now() >= 1.0 && !r.state().isRunning && !r.isHeld(kEnter)) {
                r.key(kEnter, true);
            } else if (r.isHeld(kEnter)) {
                r.key(kEnter, false);
            }
            if (r.state().isRunning) {
                hunt(r);
                kills = killText(r);
            }
            // One frame in twelve is drawn, so more than 150 comparisons need about 151 * 12 =
            // 1812 frames within the 40 seconds.
            if (r.frame() % 12 == 0) {
                r.drawNextFrame();
            }
            return true;
        },
        40.0);
    EXPECT_NE(kills, "0") << "the round had kills, so splashes were drawn";
    EXPECT_GT(run.framesCompared(), 150);
    EXPECT_EQ(run.framesDiffering(), 0);
}

} // namespace
} // namespace startup_tests
