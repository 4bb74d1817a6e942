/*
 * Builds the game's entities from components. Each create method makes an entity, fills it, hands
 * it to the engine and returns it; the components go on first, so the engine meets an entity that
 * is already complete. The killer and the game entity also carry a state machine, which is put
 * into its first state before the entity is added. Some components come from the shared
 * ComponentPool, and destroyEntity gives enemy and obstacle components back to it.
 */
#include "game/common/EntityCreator.h"

#include "ecs/fsm/EntityState.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "ecs/fsm/StateComponentMapping.h"
#include "ecs/tools/ComponentPool.h"
#include "game/common/DisplayDepths.h"
#include "game/common/GameStates.h"
#include "game/components/Animation.h"
#include "game/components/Background.h"
#include "game/components/Blood.h"
#include "game/components/Collision.h"
#include "game/components/CountdownGameStartState.h"
#include "game/components/Display.h"
#include "game/components/Enemy.h"
#include "game/components/Game.h"
#include "game/components/Hit.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/MotionControls.h"
#include "game/components/Obstacle.h"
#include "game/components/PlayingGameState.h"
#include "game/components/Position.h"
#include "game/components/PostGameState.h"
#include "game/components/PreGameState.h"
#include "game/components/Score.h"
#include "game/components/Scroll.h"
#include "game/components/ScrollFactor.h"
#include "game/components/SplashScreen.h"
#include "game/components/Tracking.h"
#include "game/graphics/BackgroundView.h"
#include "game/graphics/BloodView.h"
#include "game/graphics/CountdownGameStartView.h"
#include "game/graphics/EnemyView.h"
#include "game/graphics/KillerView.h"
#include "game/graphics/ObstacleView.h"
#include "game/graphics/PlayingGameView.h"
#include "game/graphics/PostGameView.h"
#include "game/graphics/PreGameView.h"
#include "game/graphics/ScoreView.h"

namespace com::dravik::zantrovel::common {

namespace {

using namespace components;
using ecs::core::Entity;
using ecs::fsm::EntityStateMachine;
using ecs::tools::ComponentPool;
using lang::make;
using lang::Ref;

// Takes a spare T or has a new one made. The unchecked cast relies on dispose filing each instance
// under its own run-time class. A spare keeps its old field values and the create methods here do
// not reset them, so a type used this way must not depend on fresh ones.
template <class T>
Ref<T> pooled() {
    return lang::staticRefCast<T>(ComponentPool::get(T::staticClass()));
}

// Key codes for the killer. They are declared as left, up, right, down, but MotionControls takes
// them as left, right, up, down, so go by name and not by position.
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kDown = 40;
constexpr int32_t kSpace = 32;

} // namespace

// Entities are added to this engine, so it has to be the one whose systems should see them;
// Zantrovel passes its own.
EntityCreator::EntityCreator(ecs::core::Engine* engine)
    : engine(engine) {}

// The view gets the score as text made at this moment: 150 is handed over as the string 150. At
// depth 10 it is drawn after the other kinds of view.
Ref<Entity> EntityCreator::createScore(double x, double y, int32_t score) {
    auto entity = make<Entity>();
    entity->add(make<Score>(score))
        .add(make<Position>(x, y, 0))
        .add(make<Display>(make<graphics::ScoreView>(std::to_string(score)), DisplayDepths::OVERLAY));
    engine->addEntity(entity);
    return entity;
}

// Uses the same view class as the PRE_GAME state in createGame, but a separate instance, so a
// change to PreGameView shows in both places.
Ref<Entity> EntityCreator::createSplashScreen() {
    auto entity = make<Entity>();
    entity->add(make<SplashScreen>())
        .add(make<Position>(0, 0, 0))
        .add(make<Display>(make<graphics::PreGameView>(), DisplayDepths::OVERLAY));
    engine->addEntity(entity);
    return entity;
}

// Depth 1 puts blood over the background at 0 and under the characters at 2.
Ref<Entity> EntityCreator::createBlood(double x, double y) {
    auto entity = make<Entity>();
    entity->add(pooled<Blood>())
        .add(make<Position>(x, y, 0))
        .add(make<Animation>())
        .add(make<Display>(make<graphics::BloodView>(), DisplayDepths::BLOOD));
    engine->addEntity(entity);
    return entity;
}

// An area with a place and a radius but no Display, so it brings no view of its own. The radius is
// the first parameter here but the last argument of Collision.
Ref<Entity> EntityCreator::createHit(double radius, double x, double y) {
    auto entity = make<Entity>();
    entity->add(pooled<Hit>()).add(make<Position>(x, y, 0)).add(make<Collision>(0, 0, radius));
    engine->addEntity(entity);
    return entity;
}

// The entity holds its state machine through the Killer component, while the machine is given only
// a plain pointer to the entity.
Ref<Entity> EntityCreator::createKiller(double x, double y, double accelerationRate, double decelerationRate,
                                        double damping) {
    auto entity = make<Entity>();
    auto fsm = make<EntityStateMachine>(entity.get());
    // The name has to match the one passed to changeState below. Each component of the state is an
    // instance built here, so the caller's rates and damping are fixed into it now.
    fsm->createState("playing")
        ->add(Motion::staticClass())
        ->withInstance(make<Motion>(0, 0, 0, 0, damping, false))
        ->add(MotionControls::staticClass())
        ->withInstance(
            make<MotionControls>(kLeft, kRight, kUp, kDown, accelerationRate, decelerationRate, 300.0, 300.0))
        ->add(Animation::staticClass())
        ->withInstance(make<Animation>())
        ->add(Display::staticClass())
        ->withInstance(make<Display>(make<graphics::KillerView>(), DisplayDepths::CHARACTER));
    // Killer and Position are added directly and not through the state, so they do not depend on
    // which state the machine is in.
    entity->add(make<Killer>(fsm, kSpace)).add(make<Position>(x, y, 0));
    // Entering the state before addEntity puts its Motion, MotionControls, Animation and Display
    // on the entity in time for the engine to see them.
    fsm->changeState("playing");
    engine->addEntity(entity);
    return entity;
}

// Tracking is added even when the flag is false, so its presence alone does not mean that an enemy
// tracks: read the flag inside it. Enemies share depth 2 with the killer.
Ref<Entity> EntityCreator::createEnemy(double x, double y, double velocityX, double velocityY, bool tracking) {
    auto entity = make<Entity>();
    entity->add(pooled<Enemy>())
        .add(make<Position>(x, y, 0))
        .add(make<Tracking>(tracking, 50.0))
        .add(make<Motion>(velocityX, velocityY, 0, 0, 0, true))
        .add(make<Animation>())
        .add(make<Collision>(0, 10, 24))
        .add(make<Display>(make<graphics::EnemyView>(), DisplayDepths::CHARACTER));
    engine->addEntity(entity);
    return entity;
}

// Depth 3 draws obstacles over blood at 1 and characters at 2. They get a ScrollFactor but no
// Motion of their own.
Ref<Entity> EntityCreator::createObstacle(double x, double y) {
    auto entity = make<Entity>();
    entity->add(pooled<Obstacle>())
        .add(make<Position>(x, y, 0))
        .add(make<ScrollFactor>(1.0, 1.0))
        .add(make<Display>(make<graphics::ObstacleView>(), DisplayDepths::OBSTACLE));
    engine->addEntity(entity);
    return entity;
}

// Carries the scroll velocity as a Motion; with neither Position nor Display it has no place or
// view.
Ref<Entity> EntityCreator::createScroll(double velocityX, double velocityY, double) {
    auto entity = make<Entity>();
    entity->add(make<Scroll>()).add(make<Motion>(velocityX, velocityY, 0, 0, 0));
    engine->addEntity(entity);
    return entity;
}

// Depth 0 is the lowest in DisplayDepths, so the background is drawn before the other kinds of
// view.
Ref<Entity> EntityCreator::createBackground() {
    auto entity = make<Entity>();
    entity->add(make<Background>())
        .add(make<Position>(0, 0, 0))
        .add(make<Display>(make<graphics::BackgroundView>(), DisplayDepths::BACKGROUND));
    engine->addEntity(entity);
    return entity;
}

// The state must be one of the four GameStates names set up below; Zantrovel::start passes
// PLAYING. Every state holds one component with its own view, and all four are built here,
// whichever one is entered first.
Ref<Entity> EntityCreator::createGame(std::string state) {
    auto entity = make<Entity>();
    auto fsm = make<EntityStateMachine>(entity.get());
    entity->add(make<Game>(fsm));
    fsm->createState(GameStates::COUNTDOWN)
        ->add(CountdownGameStartState::staticClass())
        ->withInstance(make<CountdownGameStartState>(make<graphics::CountdownGameStartView>()));
    fsm->createState(GameStates::PRE_GAME)
        ->add(PreGameState::staticClass())
        ->withInstance(make<PreGameState>(make<graphics::PreGameView>()));
    fsm->createState(GameStates::PLAYING)
        ->add(PlayingGameState::staticClass())
        ->withInstance(make<PlayingGameState>(make<graphics::PlayingGameView>()));
    fsm->createState(GameStates::POST_GAME)
        ->add(PostGameState::staticClass())
        ->withInstance(make<PostGameState>(make<graphics::PostGameView>()));
    // Comes after the createState calls, since the machine must know a state before it can enter
    // it, and before addEntity, so that the state's component is already on the entity.
    fsm->changeState(state);
    engine->addEntity(entity);
    return entity;
}

// The reference is taken by value, so the entity outlives its removal from the engine and its
// components can still be read afterwards.
void EntityCreator::destroyEntity(Ref<Entity> entity) {
    // Removal comes first: once a component is in the pool, the next create call may hand it to
    // another entity, and by then this one should have left the engine.
    engine->removeEntity(entity);
    // The component goes to the pool without being taken off the entity, so callers should drop
    // the entity after this call and not add it again. An entity with neither component is just
    // removed.
    if (entity->has(Obstacle::staticClass())) {
        ComponentPool::dispose(entity->get(Obstacle::staticClass()));
    } else if (entity->has(Enemy::staticClass())) {
        ComponentPool::dispose(entity->get(Enemy::staticClass()));
    }
}

} // namespace com::dravik::zantrovel::common

using com::dravik::zantrovel::common::EntityCreator;

LANG_REGISTER(EntityCreator, "com.dravik.zantrovel.common.EntityCreator", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&EntityCreator::engine>("engine")
        .template method<&EntityCreator::createScore>("createScore")
        .template method<&EntityCreator::createSplashScreen>("createSplashScreen")
        .template method<&EntityCreator::createBlood>("createBlood")
        .template method<&EntityCreator::createHit>("createHit")
        .template method<&EntityCreator::createKiller>("createKiller")
        .template method<&EntityCreator::createEnemy>("createEnemy")
        .template method<&EntityCreator::createObstacle>("createObstacle")
        .template method<&EntityCreator::createScroll>("createScroll")
        .template method<&EntityCreator::createBackground>("createBackground")
        .template method<&EntityCreator::createGame>("createGame")
        .template method<&EntityCreator::destroyEntity>("destroyEntity");
})
