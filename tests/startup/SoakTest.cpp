// A long program run with random keys. Ten minutes of game time by default; ZANTROVEL_SOAK_SECONDS
// asks for another length (an hour's run: ZANTROVEL_SOAK_SECONDS=3600). Under the sanitizer build
// any memory error, undefined behaviour or leak at the end fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include "game/components/PlayingGameState.h"
#include "startup/GameRun.h"

namespace startup_tests {
namespace {

double soakSeconds() {
    if (const char* text = std::getenv("ZANTROVEL_SOAK_SECONDS")) {
        return std::stod(text);
    }
    return 600.0;
}

TEST(Soak, RandomKeysThroughManyRounds) {
    const double seconds = soakSeconds();
    const int keys[] = {13, 32, 37, 38, 39, 40};
    std::mt19937 pick(12345);
    std::uniform_int_distribution<int> whichKey(0, 5);
    std::bernoulli_distribution toggle(0.15);
    int rounds = 0;
    int kills = 0;
    bool wasRunning = false;

    GameRun run(GameRun::Options{true, 99});
    run.run(
        [&](GameRun& r) {
            if (r.frame() % 61 == 0) {
                r.drawNextFrame();
            }
            if (toggle(pick)) {
                const int code = keys[whichKey(pick)];
                r.key(code, !r.isHeld(code));
            }
            if (r.frame() < 1) {
                return true;
            }
            const auto& state = r.state();
            if (state.isRunning && !wasRunning) {
                ++rounds;
            }
            wasRunning = state.isRunning;
            kills = std::max(kills, state.kills);
            EXPECT_GE(state.energy, 0);
            EXPECT_LE(state.energy, 100);
            const auto p = r.playerPosition();
            EXPECT_TRUE(p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 600) << p.x << ", " << p.y;
            return !::testing::Test::HasFailure();
        },
        seconds);

    EXPECT_GE(run.now(), seconds);
    EXPECT_NEAR(run.frame(), seconds * 61, seconds * 61 * 0.01);
    EXPECT_GE(rounds, 2);
    std::printf("%d frames, %d rounds, at most %d kills in a round\n", run.frame() + 1, rounds, kills);
}

} // namespace
} // namespace startup_tests
