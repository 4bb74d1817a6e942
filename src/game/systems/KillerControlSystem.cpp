#include "game/systems/KillerControlSystem.h"

#include <cmath>
#include <cmath>
#include <cstdint>
#include <utility>

namespace com::dravik::zantrovel::systems {

namespace {

// What one axis did in a frame: its heading (-1, 0 or 1) and the animation type it asks for
// (null when it was at rest and left alone).
struct AxisMove {
    int heading = 0;
    const char* type = nullptr;
};

// The speed changes of this frame.
struct Rates {
    double acceleration;
    double deceleration;
};

// A released axis brakes to exactly 0, never past it.
AxisMove brake(double& velocity, double amount) {
    const int heading = velocity > 0 ? 1 : -1;
    if (std::abs(velocity) > amount) {
        velocity -= heading * amount;
        return {heading, "walk"};
    }
    velocity = 0;
    return {heading, "stand"};
}

// One axis of the player: the key towards lower values beats the other, and a held key
// accelerates up to the axis's top speed.
AxisMove steerAxis(const net::oshvenn::input::KeyPoll& keys, double& velocity, int32_t lowerKey, int32_t higherKey,
                   double maxVelocity, const Rates& rates) {
    if (keys.isDown(lowerKey)) {
        if (velocity > -maxVelocity) {
            velocity -= rates.acceleration;
        }
        return {-1, "walk"};
    }
    if (keys.isDown(higherKey)) {
        if (velocity < maxVelocity) {
            velocity += rates.acceleration;
        }
        return {1, "walk"};
    }
    if (velocity > 0 || velocity < 0) {
        return brake(velocity, rates.deceleration);
    }
    return {};
}

// A strike shows over everything; then the vertical axis, whenever it moves or stops.
const char* animationTypeOf(bool hit, const AxisMove& across, const AxisMove& along) {
    if (hit) {
        return "hit";
    }
    if (along.type) {
        return along.type;
    }
    return across.type ? across.type : "stand";
}

} // namespace

KillerControlSystem::KillerControlSystem(lang::Ref<common::GameConfig> config,
                                         lang::Ref<net::oshvenn::input::KeyPoll> keyPoll)
    : ListIteratingSystem(nodes::KillerControlNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&KillerControlSystem::updateNode>(this))
    , config(std::move(config))
    , keyPoll(std::move(keyPoll)) {}

void KillerControlSystem::updateNode(ecs::core::Node* node, double time) {
    auto& n = static_cast<nodes::KillerControlNode&>(*node);
    const components::MotionControls& ctl = *n.control;
    components::Killer& killer = *n.killer;
    platform::geom::Point& v = n.motion->velocity;
    const Rates rates{ctl.accelerationRate * time, ctl.decelerationRate * time};

    // Left beats Right and Up beats Down; only the horizontal axis turns the player.
    const AxisMove across = steerAxis(*keyPoll, v.x, ctl.left, ctl.right, ctl.maxVelocity.x, rates);
    const AxisMove along = steerAxis(*keyPoll, v.y, ctl.forward, ctl.back, ctl.maxVelocity.y, rates);

    killer.hit = keyPoll->isDown(killer.hitKey);
    killer.animationType = animationTypeOf(killer.hit, across, along);
    if (across.heading != 0) {
        killer.animationDir = across.heading < 0 ? "left" : "right";
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::KillerControlSystem;

LANG_REGISTER(KillerControlSystem, "com.dravik.zantrovel.systems.KillerControlSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) {
                  c.template field<&KillerControlSystem::config>("config")
                      .template field<&KillerControlSystem::keyPoll>("keyPoll")
                      .template method<&KillerControlSystem::updateNode>("updateNode");
              })
