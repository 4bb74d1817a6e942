#include "ecs/core/NodePool.h"

#include "lang/Error.h"

namespace ecs::core {

NodePool::NodePool(const lang::Class& nodeClass, lang::Ref<ClassMap> components)
    : nodeClass(&nodeClass)
    , components(std::move(components)) {
    for (size_t i = 0; i < this->components->size(); ++i) {
        m_fields.push_back(nodeClass.findField(this->components->entryAt(i).value.asString()));
    }
}

NodePool::~NodePool() {
    releaseCache();
    while (tail) {
        Node* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        node->release();
    }
}

void NodePool::releaseCache() {
    while (cacheTail) {
        Node* node = cacheTail;
        cacheTail = node->previous;
        node->next = nullptr;
        node->previous = tail; // the pool's reference moves with the node
        tail = node;
    }
}

void NodePool::cache(const lang::Ref<Node>& node) {
    node->retain();
    node->previous = cacheTail;
    cacheTail = node.get();
}

void NodePool::dispose(const lang::Ref<Node>& node) {
    static const lang::Dynamic null;
    for (const lang::Class::Field* field : m_fields) {
        if (field && field->setRef) {
            field->setRef(*node, nullptr);
            continue;
        }
        if (!field || !field->set) {
            throw lang::Error(lang::kNullFunctionPointer);
        }
        field->set(*node, null);
    }
    node->entity = nullptr;
    node->next = nullptr;
    node->retain();
    node->previous = tail;
    tail = node.get();
}

lang::Ref<Node> NodePool::get() {
    if (tail) {
        Node* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        lang::Ref<Node> taken(node);
        node->release(); // hand the pool's reference over to the caller
        return taken;
    }
    lang::Ref<lang::Object> made = nodeClass->createEmptyInstance();
    if (!Node::staticClass().isInstance(made.get())) {
        throw lang::Error(lang::kInvalidCast);
    }
    return lang::staticRefCast<Node>(made);
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::NodePool, "ecs.core.NodePool", lang::Object)
