/*
 * Ends a node together with the chain it owns, and registers its links by name.
 */
#include "ecs/core/Node.h"

#include "lang/IntrusiveList.h"

namespace ecs::core {

Node::~Node() {
    // Left to member destruction, a long chain would recurse once per node.
    lang::releaseChain(next);
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::Node, "ecs.core.Node", lang::Object, [](auto& c) {
    using ecs::core::Node;
    c.constructor()
        .template field<&Node::entity>("entity")
        .template field<&Node::previous>("previous")
        .template field<&Node::next>("next");
})
