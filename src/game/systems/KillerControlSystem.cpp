#include "game/systems/KillerControlSystem.h"

#include <utility>

namespace com::dravik::zantrovel::systems {

KillerControlSystem::KillerControlSystem(lang::Ref<common::GameConfig> config,
                                         lang::Ref<net::oshvenn::input::KeyPoll> keyPoll)
    : ListIteratingSystem(nodes::KillerControlNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&KillerControlSystem::updateNode>(this))
    , config(std::move(config))
    , keyPoll(std::move(keyPoll)) {}

void KillerControlSystem::updateNode(ecs::core::Node* node, double time) {
    auto& n = static_cast<nodes::KillerControlNode&>(*node);
    components::MotionControls& ctl = *n.control;
    components::Killer& kl = *n.killer;
    platform::geom::Point& v = n.motion->velocity;
    const double brake = ctl.decelerationRate * time;
    const char* type = nullptr;
    const char* dir = nullptr;

    // Left beats Right; a released axis brakes to exactly 0, never past it.
    if (keyPoll->isDown(ctl.left)) {
        if (v.x > -ctl.maxVelocity.x) {
            v.x -= ctl.accelerationRate * time;
        }
        dir = "left";
        type = "walk";
    } else if (keyPoll->isDown(ctl.right)) {
        if (v.x < ctl.maxVelocity.x) {
            v.x += ctl.accelerationRate * time;
        }
        dir = "right";
        type = "walk";
    } else if (v.x > 0) {
        dir = "right";
        if (v.x > brake) {
            v.x -= brake;
            type = "walk";
        } else {
            v.x = 0;
            type = "stand";
        }
    } else if (v.x < 0) {
        dir = "left";
        if (v.x < -brake) {
            v.x += brake;
            type = "walk";
        } else {
            v.x = 0;
            type = "stand";
        }
    }

    // Up beats Down; the vertical axis decides the type whenever it moves, and never the facing.
    if (keyPoll->isDown(ctl.forward)) {
        if (v.y > -ctl.maxVelocity.y) {
            v.y -= time * ctl.accelerationRate;
        }
        type = "walk";
    } else if (keyPoll->isDown(ctl.back)) {
        if (v.y < ctl.maxVelocity.y) {
            v.y += time * ctl.accelerationRate;
        }
        type = "walk";
    } else if (v.y > 0) {
        if (v.y > brake) {
            v.y -= brake;
            type = "walk";
        } else {
            v.y = 0;
            type = "stand";
        }
    } else if (v.y < 0) {
        if (v.y < -brake) {
            v.y += brake;
            type = "walk";
        } else {
            v.y = 0;
            type = "stand";
        }
    }

    if (keyPoll->isDown(kl.hitKey)) {
        kl.hit = true;
        type = "hit";
    } else {
        kl.hit = false;
        if (!type) {
            type = "stand";
        }
    }
    kl.animationType = type;
    if (dir) {
        kl.animationDir = dir;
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
