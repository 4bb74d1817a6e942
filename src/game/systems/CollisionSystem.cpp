#include "game/systems/CollisionSystem.h"

#include <cmath>
#include <utility>
#include "game/nodes/EnemyCollisionNode.h"
#include "game/nodes/HitCollisionNode.h"
#include "game/nodes/PlayingGameNode.h"
#include "platform/Assets.h"
#include "platform/geom/Point.h"
#include "support/Util.h"

namespace com::dravik::zantrovel::systems {

using ecs::core::Node;
using lang::Ref;
using platform::geom::Point;

CollisionSystem::CollisionSystem(Ref<common::EntityCreator> creator)
    : creator(std::move(creator)) {
    Ref<platform::media::Sound> splat = platform::Assets::getSound("sfx/splat.wav");
    Ref<platform::media::Sound> hit3 = platform::Assets::getSound("sfx/hit3.wav");
    Ref<platform::media::Sound> hit1 = platform::Assets::getSound("sfx/hit1.wav");
    hitSounds = {hit1, hit3, splat};
}

void CollisionSystem::addToEngine(ecs::core::Engine& engine) {
    hits = engine.getNodeList(nodes::HitCollisionNode::staticClass());
    enemies = engine.getNodeList(nodes::EnemyCollisionNode::staticClass());
    games = engine.getNodeList(nodes::PlayingGameNode::staticClass());
}

void CollisionSystem::removeFromEngine(ecs::core::Engine&) {
    hits = nullptr;
    enemies = nullptr;
    games = nullptr;
}

void CollisionSystem::update(double) {
    if (!hits->head) {
        return;
    }
    int32_t kills = 0;
    for (Node* hitNode = hits->head.get(); hitNode; hitNode = hitNode->next.get()) {
        auto& hit = static_cast<nodes::HitCollisionNode&>(*hitNode);
        const Point ch(hit.position->position.x + hit.collision->offX, hit.position->position.y + hit.collision->offY);
        for (Node* node = enemies->head.get(); node;) {
            // Taken first: the enemy's node may leave the list below.
            Node* next = node->next.get();
            auto& enemy = static_cast<nodes::EnemyCollisionNode&>(*node);
            const Point& q = enemy.position->position;
            const Point ce(q.x + enemy.collision->offX, q.y + enemy.collision->offY);
            // Touching circles count; a distance that is not a number never does. Farther apart
            // than the reach along one axis is out of reach: the distance is never below either
            // side, and this spares most pairs the distance.
            const double reach = hit.collision->radius + enemy.collision->radius;
            if (std::abs(ce.x - ch.x) > reach || std::abs(ce.y - ch.y) > reach) {
                node = next;
                continue;
            }
            if (Point::distance(ce, ch) <= reach) {
                const int32_t i = Util::rnd(0, static_cast<int32_t>(hitSounds.size()) - 1);
                // A missing hit sound costs the sound, not the kill.
                if (hitSounds[i]) {
                    hitChannel = hitSounds[i]->play(0);
                }
                creator->createBlood(q.x, q.y + 10.0);
                Ref<ecs::core::Entity> entity = enemy.entity;
                creator->destroyEntity(entity);
                ++kills;
            }
            node = next;
        }
    }
    // Without a game entity there is no round to count the kills for.
    if (kills > 0 && games->head) {
        components::PlayingGameState& state = *static_cast<nodes::PlayingGameNode&>(*games->head).state;
        state.kills += kills;
        if (state.kills % 10 == 0) {
            state.level = state.kills / 10;
        }
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::CollisionSystem;

LANG_REGISTER(CollisionSystem, "com.dravik.zantrovel.systems.CollisionSystem", ecs::core::System, [](auto& c) {
    c.template field<&CollisionSystem::creator>("creator")
        .template field<&CollisionSystem::hits>("hits")
        .template field<&CollisionSystem::enemies>("enemies")
        .template field<&CollisionSystem::games>("games")
        .template field<&CollisionSystem::hitSounds>("hitSounds")
        .template field<&CollisionSystem::hitChannel>("hitChannel")
        .template method<&CollisionSystem::update>("update");
})
