// game/components/PlayingGameState.h
#pragma once

#include <cstdint>
#include "game/graphics/PlayingGameView.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// The state of the current round, on the game entity in its state "PLAYING".
class PlayingGameState : public lang::Object {
    LANG_CLASS(PlayingGameState)
    ECS_SLAB_ALLOCATED
    explicit PlayingGameState(lang::Ref<graphics::PlayingGameView> view = nullptr);

    // Starts a new round; leaves view alone.
    virtual void reset();

    int32_t lives = 3;
    int32_t energy = 100;
    int32_t level = 0;
    int32_t points = 0;
    int32_t kills = 0;
    double timing = 0.0;
    int32_t obstacleSpawnNext = 5;    // seconds between waves
    int32_t obstacleSpawnMin = 5;     // least enemies in a wave
    int32_t obstacleSpawnMax = 10;    // most enemies in a wave
    double obstacleSpawnTime = 999.0; // seconds since the last wave: the first wave comes at once
    bool isRunning = false;
    lang::Ref<graphics::PlayingGameView> view;
};

} // namespace com::dravik::zantrovel::components
