// ecs/core/Node.h
#pragma once

#include "ecs/core/Entity.h"
#include "ecs/Slab.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// Base of every node class: one node stands for one entity in one node list. A node class adds
// a Ref field per required component (registered by name) and a class-level _getComponents
// returning its ClassMap from component class to field name. In a list `next` owns the
// following node; `previous` never owns.
class Node : public lang::Object {
    LANG_CLASS(Node)
    ECS_SLAB_ALLOCATED

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    lang::Ref<Entity> entity;
    Node* previous = nullptr;
    lang::Ref<Node> next;
};

} // namespace ecs::core
