// ecs/tools/ListIteratingSystem.h
#pragma once

#include "ecs/core/Node.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "lang/Class.h"
#include "lang/Function.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::tools {

// Base of systems that do the same work for every node of one node class. The functions get
// nodes as core::Node*; a subclass casts them to its own node class. A subclass that hands in
// its own methods binds them with bindWeak: a strong binding to itself would never be released.
//
//     MovementSystem::MovementSystem()
//         : ListIteratingSystem(MovementNode::staticClass(),
//                               NodeUpdateFunction::bindWeak<&MovementSystem::updateNode>(this)) {}
class ListIteratingSystem : public core::System {
    LANG_CLASS(ListIteratingSystem)
    using NodeUpdateFunction = lang::Function<void(core::Node*, double)>;
    using NodeFunction = lang::Function<void(core::Node*)>;

    ListIteratingSystem(const lang::Class& nodeClass, NodeUpdateFunction nodeUpdateFunction,
                        NodeFunction nodeAddedFunction = nullptr, NodeFunction nodeRemovedFunction = nullptr);
    ~ListIteratingSystem() override;

    void update(double time) override;
    void removeFromEngine(core::Engine& engine) override;
    void addToEngine(core::Engine& engine) override;

    lang::Ref<core::NodeList> nodeList; // set while the system is in an engine
    const lang::Class* nodeClass;
    NodeUpdateFunction nodeUpdateFunction;
    NodeFunction nodeAddedFunction;
    NodeFunction nodeRemovedFunction;
};

} // namespace ecs::tools
