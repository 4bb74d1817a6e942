/*
 * Holds the starting values of a round. The constructor stores the view and then calls reset(), so
 * a new component and a restarted one begin with the same numbers.
 */
#include "game/components/PlayingGameState.h"

#include <utility>

namespace com::dravik::zantrovel::components {

// reset() runs after the member initialisers and overwrites the header's defaults, so a new
// starting value has to be changed in reset() to have an effect.
PlayingGameState::PlayingGameState(lang::Ref<graphics::PlayingGameView> view)
    : view(std::move(view)) {
    // Not virtual dispatch: a subclass's override must not run before it is built.
    PlayingGameState::reset();
}

// Assigns every field except the view; a counter added to the class needs a line here, or it
// carries over into the next round.
void PlayingGameState::reset() {
    lives = 3;
    energy = 100;
    level = 0;
    points = 0;
    kills = 0;
    timing = 0.0;
    obstacleSpawnNext = 5;
    obstacleSpawnMin = 5;
    obstacleSpawnMax = 10;
    // Well above the 5 second interval set above, so a wave is already due.
    obstacleSpawnTime = 999.0;
    isRunning = false;
}

} // namespace com::dravik::zantrovel::components

using com::dravik::zantrovel::components::PlayingGameState;

LANG_REGISTER(PlayingGameState, "com.dravik.zantrovel.components.PlayingGameState", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&PlayingGameState::lives>("lives")
        .template field<&PlayingGameState::energy>("energy")
        .template field<&PlayingGameState::level>("level")
        .template field<&PlayingGameState::points>("points")
        .template field<&PlayingGameState::kills>("kills")
        .template field<&PlayingGameState::timing>("timing")
        .template field<&PlayingGameState::obstacleSpawnNext>("obstacleSpawnNext")
        .template field<&PlayingGameState::obstacleSpawnMin>("obstacleSpawnMin")
        .template field<&PlayingGameState::obstacleSpawnMax>("obstacleSpawnMax")
        .template field<&PlayingGameState::obstacleSpawnTime>("obstacleSpawnTime")
        .template field<&PlayingGameState::isRunning>("isRunning")
        .template field<&PlayingGameState::view>("view")
        .template method<&PlayingGameState::reset>("reset");
})
