#include "game/systems/PlayingGameStateSystem.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include "game/nodes/EnemyCollisionNode.h"
#include "game/nodes/GameNode.h"
#include "game/nodes/HitCollisionNode.h"
#include "game/nodes/KillerNode.h"
#include "game/nodes/ScoreNode.h"
#include "platform/Assets.h"
#include "support/Util.h"

namespace com::dravik::zantrovel::systems {

namespace {

using ecs::core::Node;
using lang::Ref;

constexpr double kMaxTrackingVelocity = 100.0;

// The tracking rules divide by the player's x or y; on the left or top edge the result has no
// finite value. Such a term counts as 0, so no enemy ever moves to an infinite or undefined place.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

PlayingGameStateSystem::PlayingGameStateSystem(Ref<common::EntityCreator> creator, Ref<common::GameConfig> config)
    : creator(std::move(creator))
    , config(std::move(config)) {
    this->creator->createBackground();
    this->creator->createScore(2.0, 2.0, 0);
    music = platform::Assets::getSound("sfx/music3.mp3");
    playMusic(-1);
    vorsk = platform::Assets::getSound("sfx/drel_zantrovel.wav");
}

PlayingGameStateSystem::~PlayingGameStateSystem() {
    // The channel's listener does not own this system; it must not outlive it.
    if (musicChannel) {
        musicChannel->removeEventListener(
            platform::events::Event::SOUND_COMPLETE,
            platform::events::Listener::bindWeak<&PlayingGameStateSystem::loopReset>(this));
    }
}

void PlayingGameStateSystem::playMusic(int32_t loops) {
    // A missing music asset or a refused playback leaves the game silent, not broken.
    musicChannel = music ? music->play(0, loops) : nullptr;
    if (musicChannel) {
        musicChannel->addEventListener(platform::events::Event::SOUND_COMPLETE,
                                       platform::events::Listener::bindWeak<&PlayingGameStateSystem::loopReset>(this));
    }
}

void PlayingGameStateSystem::loopResetByName(Ref<platform::events::Event> event) {
    // The event is not read; a call by name may pass none.
    if (!event) {
        event = lang::make<platform::events::Event>(platform::events::Event::SOUND_COMPLETE);
    }
    loopReset(*event);
}

void PlayingGameStateSystem::loopReset(platform::events::Event&) {
    if (musicChannel) {
        musicChannel->stop();
    }
    // The listener stays on the stopped channel too; a stopped channel never completes.
    playMusic(9999);
}

void PlayingGameStateSystem::addToEngine(ecs::core::Engine& engine) {
    gameNodes = engine.getNodeList(nodes::GameNode::staticClass());
    killers = engine.getNodeList(nodes::KillerNode::staticClass());
    enemies = engine.getNodeList(nodes::EnemyCollisionNode::staticClass());
    hits = engine.getNodeList(nodes::HitCollisionNode::staticClass());
    scores = engine.getNodeList(nodes::ScoreNode::staticClass());
}

void PlayingGameStateSystem::removeFromEngine(ecs::core::Engine&) {
    gameNodes = nullptr;
    killers = nullptr;
    enemies = nullptr;
    hits = nullptr;
    scores = nullptr;
}

void PlayingGameStateSystem::resetState(Ref<components::PlayingGameState> state) {
    // The next node is taken first: outside an update a destroyed node loses its links at once.
    for (Node* node = enemies->head.get(); node;) {
        Node* next = node->next.get();
        Ref<ecs::core::Entity> entity = node->entity;
        creator->destroyEntity(entity);
        node = next;
    }
    for (Node* node = killers->head.get(); node; node = node->next.get()) {
        static_cast<nodes::KillerNode&>(*node).killer->animationType = "stand";
    }
    sp = nullptr;
    state->reset();
}

void PlayingGameStateSystem::update(double time) {
    int32_t stopped = 0; // enemies at rest, counted over every player of this frame
    for (Node* gameNode = gameNodes->head.get(); gameNode; gameNode = gameNode->next.get()) {
        Ref<components::PlayingGameState> stateRef = static_cast<nodes::GameNode&>(*gameNode).state;
        components::PlayingGameState& state = *stateRef;

        if (!state.isRunning && !sp) {
            resetState(stateRef);
            sp = creator->createSplashScreen();
        }
        if (!killers->head) {
            sendNextKiller(state);
            continue;
        }
        if (!state.isRunning) {
            continue;
        }
        leaveStartScreen();
        clearStrikes();
        for (Node* node = killers->head.get(); node; node = node->next.get()) {
            stepKiller(static_cast<nodes::KillerNode&>(*node), state, time, stopped);
        }
        chargeEnergy(state, stopped);
        showScore(state);
    }
}

void PlayingGameStateSystem::sendNextKiller(components::PlayingGameState& state) {
    if (state.lives > 0) {
        creator->createKiller(config->width * 0.5, config->height - 64, 500.0, 1000.0, 0.0);
        --state.lives;
    }
}

void PlayingGameStateSystem::leaveStartScreen() {
    if (!sp) {
        return;
    }
    // The round-start cue plays for the first round only.
    if (!vorskChannel && vorsk) {
        vorskChannel = vorsk->play(0);
    }
    creator->destroyEntity(sp);
    sp = nullptr;
}

void PlayingGameStateSystem::clearStrikes() {
    // A strike lasts one frame.
    for (Node* node = hits->head.get(); node;) {
        Node* next = node->next.get();
        Ref<ecs::core::Entity> entity = node->entity;
        creator->destroyEntity(entity);
        node = next;
    }
}

void PlayingGameStateSystem::chargeEnergy(components::PlayingGameState& state, int32_t stopped) {
    // Each time another enemy comes to rest, every enemy at rest costs a point; at 0 the round ends.
    if (enemyCount != lastEnemyCount) {
        state.energy -= stopped;
        lastEnemyCount = enemyCount;
    }
    if (state.energy <= 0) {
        state.energy = 0;
        state.isRunning = false;
    }
}

void PlayingGameStateSystem::showScore(const components::PlayingGameState& state) {
    for (Node* node = scores->head.get(); node; node = node->next.get()) {
        lang::Object* view = static_cast<nodes::ScoreNode&>(*node).display->displayObject.get();
        m_updateScore(view, std::to_string(state.kills));
        m_updateEnergy(view, std::to_string(state.energy));
    }
}

void PlayingGameStateSystem::stepKiller(nodes::KillerNode& killer, components::PlayingGameState& state, double time,
                                        int32_t& stopped) {
    const platform::geom::Point& p = killer.position->position;
    animateKiller(killer);
    if (killer.killer->hit) {
        strike(killer.killer->animationDir, p);
    }
    sendWave(state, p, time);
    stopped += moveEnemies(p, time);
}

void PlayingGameStateSystem::animateKiller(nodes::KillerNode& killerNode) {
    const components::Killer& killer = *killerNode.killer;
    lang::Object* view = killerNode.display->displayObject.get();
    // Played only when the wanted id changes, so a running animation is not restarted; a view
    // without activeId counts as showing another one.
    std::string id = killer.animationType + "_" + killer.animationDir;
    const std::optional<lang::Dynamic> active = view ? m_activeId.tryGet(view) : std::nullopt;
    if (!active || active->isNull() || active->asString() != id) {
        m_play(view, id);
    }
}

void PlayingGameStateSystem::strike(const std::string& facing, const platform::geom::Point& p) {
    double dx = 0;
    double dy = 0;
    if (facing == "left") {
        dx = -32;
        dy = 12;
    } else if (facing == "right") {
        dx = 32;
        dy = 12;
    } else if (facing == "forward") {
        dy = -32;
    } else if (facing == "back") {
        dy = 32;
    }
    creator->createHit(16.0, p.x + dx, p.y + dy);
}

void PlayingGameStateSystem::sendWave(components::PlayingGameState& state, const platform::geom::Point& p,
                                      double time) {
    // Time beyond the interval is dropped.
    state.obstacleSpawnTime += time;
    if (state.obstacleSpawnTime >= state.obstacleSpawnNext) {
        const int32_t n = Util::rnd(state.obstacleSpawnMin, state.obstacleSpawnMax);
        for (int32_t i = 0; i < n; ++i) {
            sendEnemy(state.level, p);
        }
        state.obstacleSpawnTime = 0;
    }
}

void PlayingGameStateSystem::sendEnemy(int32_t level, const platform::geom::Point& p) {
    const int32_t speed = Util::rnd(level * 10 + 10, level * 20 + 20);
    const int32_t r = Util::rnd(0, 10);
    if (r >= 6) {
        // A tracking enemy, sent aimed at the player.
        const double x = Util::rnd(32, config->width - 32);
        const double aimed = p.x != 0.0 ? finiteOrZero(p.y * speed / p.x) : 0.0;
        creator->createEnemy(x, -100.0, aimed, speed, true);
    } else {
        const double x = Util::rnd(0, config->width);
        creator->createEnemy(x, -100.0, 0.0, speed, false);
    }
}

int32_t PlayingGameStateSystem::moveEnemies(const platform::geom::Point& p, double time) {
    // The enemies just sent included.
    int32_t stopped = 0;
    for (Node* node = enemies->head.get(); node; node = node->next.get()) {
        auto& enemy = static_cast<nodes::EnemyCollisionNode&>(*node);
        if (enemy.tracking->isTracking) {
            track(enemy, p, time);
        }
        platform::geom::Point& v = enemy.motion->velocity;
        if (v.y > 0) {
            // The margin is drawn anew for every descending enemy in every frame.
            int32_t margin = Util::rnd(32, 64);
            if (enemy.position->position.y >= config->height - margin) {
                v.y = 0;
                ++enemyCount;
            }
        }
        if (v.y == 0) {
            ++stopped;
        }
    }
    return stopped;
}

void PlayingGameStateSystem::track(nodes::EnemyCollisionNode& enemy, const platform::geom::Point& p, double time) {
    // Above the player an enemy turns towards it; below, its sideways speed ebbs away.
    const platform::geom::Point& q = enemy.position->position;
    platform::geom::Point& v = enemy.motion->velocity;
    double t = enemy.tracking->trackingResponse;
    if (p.y > q.y) {
        double s = q.x <= p.x ? 1.0 : -1.0;
        if (p.y != 0.0) {
            v.x += finiteOrZero(s * t * (p.x / p.y) * time);
        }
    } else if (v.x > 0) {
        v.x -= t * time;
    } else if (v.x < 0) {
        v.x += t * time;
    }
    if (v.x > kMaxTrackingVelocity) {
        v.x = kMaxTrackingVelocity;
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::PlayingGameStateSystem;

LANG_REGISTER(PlayingGameStateSystem, "com.dravik.zantrovel.systems.PlayingGameStateSystem", ecs::core::System,
              [](auto& c) {
                  c.template field<&PlayingGameStateSystem::creator>("creator")
                      .template field<&PlayingGameStateSystem::config>("config")
                      .template field<&PlayingGameStateSystem::gameNodes>("gameNodes")
                      .template field<&PlayingGameStateSystem::killers>("killers")
                      .template field<&PlayingGameStateSystem::enemies>("enemies")
                      .template field<&PlayingGameStateSystem::hits>("hits")
                      .template field<&PlayingGameStateSystem::scores>("scores")
                      .template field<&PlayingGameStateSystem::sp>("sp")
                      .template field<&PlayingGameStateSystem::music>("music")
                      .template field<&PlayingGameStateSystem::musicChannel>("musicChannel")
                      .template field<&PlayingGameStateSystem::vorsk>("vorsk")
                      .template field<&PlayingGameStateSystem::vorskChannel>("vorskChannel")
                      .template field<&PlayingGameStateSystem::enemyCount>("enemyCount")
                      .template field<&PlayingGameStateSystem::lastEnemyCount>("lastEnemyCount")
                      .template method<&PlayingGameStateSystem::update>("update")
                      .template method<&PlayingGameStateSystem::resetState>("resetState")
                      .template method<&PlayingGameStateSystem::loopResetByName>("loopReset");
              })
