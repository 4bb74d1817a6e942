// ecs/core/NodePool.h
#pragma once

#include <vector>
#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "lang/Class.h"
#include "lang/Pool.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// Recycles the nodes of one node class: a free stack, and a cache stack of nodes that left their
// list during an engine update and may still be walked.
class NodePool final : public lang::Object {
    LANG_CLASS(NodePool)

    NodePool(const lang::Class& nodeClass, lang::Ref<ClassMap> components);
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() override;

    const lang::Class* nodeClass;
    lang::Ref<ClassMap> components;

    void releaseCache();
    // Leaves the node exactly as it is, so that walks and later listeners still find it whole.
    void cache(const lang::Ref<Node>& node);
    void dispose(const lang::Ref<Node>& node);
    lang::Ref<Node> get() {
        if (lang::Ref<Node> recycled = m_nodes.take()) {
            return recycled;
        }
        return make();
    }

private:
    lang::Ref<Node> make();
    std::vector<const lang::Class::Field*> m_fields; // the fields that components names, resolved once
    lang::Pool<Node> m_nodes;
};

} // namespace ecs::core
