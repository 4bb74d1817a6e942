/*
 * Recycles nodes by two routes: dispose strips a node and puts it up for reuse at once, while
 * cache holds it untouched until releaseCache cuts its links. When get finds none to reuse, make
 * creates one from the class data.
 */
#include "ecs/core/NodePool.h"

#include "lang/Error.h"

namespace ecs::core {

NodePool::NodePool(const lang::Class& nodeClass, lang::Ref<ClassMap> components)
    : nodeClass(&nodeClass)
    , components(std::move(components)) {
    for (size_t i = 0; i < this->components->size(); ++i) {
        // Kept in the order of components; a null entry makes dispose throw.
        m_fields.push_back(nodeClass.findField(this->components->entryAt(i).value.asString()));
    }
}

NodePool::~NodePool() {
    releaseCache();
}

void NodePool::releaseCache() {
    m_nodes.releaseCache([](Node& node) {
        // Cut only now, because walks may have needed the links while the node was cached.
        node.next = nullptr;
        node.previous = nullptr;
    });
}

void NodePool::cache(const lang::Ref<Node>& node) {
    m_nodes.hold(node);
}

void NodePool::dispose(const lang::Ref<Node>& node) {
    for (const lang::Class::Field* field : m_fields) {
        // The typed setter is preferred; other fields are cleared with an empty dynamic value.
        if (field && field->setRef) {
            field->setRef(*node, nullptr);
            continue;
        }
        if (!field || !field->set) {
            throw lang::Error(lang::kNullFunctionPointer);
        }
        field->set(*node, lang::Dynamic());
    }
    node->entity = nullptr;
    node->next = nullptr;
    node->previous = nullptr;
    m_nodes.put(node);
}

lang::Ref<Node> NodePool::make() {
    lang::Ref<lang::Object> made = nodeClass->createEmptyInstance();
    // The static cast below does not check the type itself.
    if (!Node::staticClass().isInstance(made.get())) {
        throw lang::Error(lang::kInvalidCast);
    }
    return lang::staticRefCast<Node>(made);
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::NodePool, "ecs.core.NodePool", lang::Object, [](auto& c) {
    using ecs::core::NodePool;
    c.template field<&NodePool::nodeClass>("nodeClass")
        .template field<&NodePool::components>("components")
        .template method<&NodePool::releaseCache>("releaseCache")
        .template method<&NodePool::cache>("cache")
        .template method<&NodePool::dispose>("dispose")
        .template method<&NodePool::get>("get");
})
