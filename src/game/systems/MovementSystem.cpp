#include "game/systems/MovementSystem.h"

#include <cmath>
#include <typeinfo>
#include <utility>
#include "ecs/core/NodeListIterator.h"

namespace com::dravik::zantrovel::systems {

namespace {

void brake(double& component, double amount) {
    if (component > amount) {
        component -= amount;
    } else if (component < -amount) {
        component += amount;
    } else {
        component = 0;
    }
}

} // namespace

MovementSystem::MovementSystem(lang::Ref<common::GameConfig> config)
    : ListIteratingSystem(nodes::MovementNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&MovementSystem::updateNode>(this))
    , config(std::move(config)) {}

void MovementSystem::update(double time) {
    // The base's walk, calling this class's own updateNode without the function value in
    // between. A subclass, even one in C++ alone, or another update function goes the base's
    // way; updateNode runs no code of anyone else's, so the function cannot change meanwhile.
    if (typeid(*this) != typeid(MovementSystem) || &getClass() != &staticClass() ||
        nodeUpdateFunction != NodeUpdateFunction::bindWeak<&MovementSystem::updateNode>(this)) {
        ListIteratingSystem::update(time);
        return;
    }
    for (auto walk = nodeList->iterator(); walk.hasNext();) {
        MovementSystem::updateNode(walk.next(), time);
    }
}

void MovementSystem::updateNode(ecs::core::Node* node, double time) {
    auto& n = static_cast<nodes::MovementNode&>(*node);
    platform::geom::Point& p = n.position->position;
    components::Motion& m = *n.motion;
    platform::geom::Point& v = m.velocity;

    p.x += v.x * time;
    p.y += v.y * time;
    // Only the position is held at an edge; the velocity is left as it is.
    if (p.x < 0) {
        p.x = 0;
    } else if (p.x > config->width) {
        p.x = config->width;
    }
    if (!m.noClip) {
        if (p.y < 0) {
            p.y = 0;
        } else if (p.y > config->height) {
            p.y = config->height;
        }
    }
    if (m.damping > 0) {
        const double b = std::abs(m.damping * time);
        brake(v.x, b);
        brake(v.y, b);
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::MovementSystem;

LANG_REGISTER(MovementSystem, "com.dravik.zantrovel.systems.MovementSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) {
                  c.template field<&MovementSystem::config>("config").template method<&MovementSystem::updateNode>(
                      "updateNode");
              })
