// game/common/EntityCreator.h
#pragma once

#include <string>
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::common {

// The one place where the game's entities are built and torn down. Each create... makes a new
// unnamed entity with its components in place, adds it to the engine and returns it.
class EntityCreator : public lang::Object {
    LANG_CLASS(EntityCreator)
    // The engine is not owned: its systems hold this factory, so an owning link would be a cycle.
    explicit EntityCreator(ecs::core::Engine* engine = nullptr);

    virtual lang::Ref<ecs::core::Entity> createScore(double x, double y, int32_t score);
    virtual lang::Ref<ecs::core::Entity> createSplashScreen();
    virtual lang::Ref<ecs::core::Entity> createBlood(double x, double y);
    virtual lang::Ref<ecs::core::Entity> createHit(double radius, double x, double y);
    virtual lang::Ref<ecs::core::Entity> createKiller(double x, double y, double accelerationRate,
                                                      double decelerationRate, double damping);
    virtual lang::Ref<ecs::core::Entity> createEnemy(double x, double y, double velocityX, double velocityY,
                                                     bool tracking = false);
    virtual lang::Ref<ecs::core::Entity> createObstacle(double x, double y);
    // The third argument is accepted and not read.
    virtual lang::Ref<ecs::core::Entity> createScroll(double velocityX, double velocityY, double unused = 0);
    virtual lang::Ref<ecs::core::Entity> createBackground();
    // Throws "Entity state <state> doesn't exist" for a name that is not one of the GameStates.
    virtual lang::Ref<ecs::core::Entity> createGame(std::string state);
    // Takes the entity out of the engine and gives its Obstacle, or else its Enemy, back to the
    // component pool.
    virtual void destroyEntity(lang::Ref<ecs::core::Entity> entity);

    ecs::core::Engine* engine;
};

} // namespace com::dravik::zantrovel::common
