#include "ecs/core/Node.h"

#include "lang/IntrusiveList.h"

namespace ecs::core {

Node::~Node() {
    lang::releaseChain(next);
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::Node, "ecs.core.Node", lang::Object, [](auto& c) {
    c.constructor().template field<&ecs::core::Node::entity>("entity").template field<&ecs::core::Node::next>("next");
})
