/*
 * Runs one function over the engine's node list for a node class. Joining an engine fetches the
 * list and hooks the optional added and removed functions to its signals; leaving unhooks them and
 * lets the list go. The list pointer is the shared state: joining has to come before updating or
 * leaving.
 */
#include "ecs/tools/ListIteratingSystem.h"

#include "ecs/core/Engine.h"

namespace ecs::tools {

ListIteratingSystem::ListIteratingSystem(const lang::Class& nodeClass, NodeUpdateFunction nodeUpdateFunction,
                                         NodeFunction nodeAddedFunction, NodeFunction nodeRemovedFunction)
    : nodeClass(&nodeClass)
    , nodeUpdateFunction(std::move(nodeUpdateFunction))
    , nodeAddedFunction(std::move(nodeAddedFunction))
    , nodeRemovedFunction(std::move(nodeRemovedFunction)) {}

ListIteratingSystem::~ListIteratingSystem() {
    // Gone while still attached (its engine went first): the list may live on, our functions not.
    if (nodeList) {
        // No test for a missing function is needed here: remove returns quietly when it finds no
        // such listener.
        nodeList->nodeAdded.remove(nodeAddedFunction);
        nodeList->nodeRemoved.remove(nodeRemovedFunction);
    }
}

void ListIteratingSystem::addToEngine(core::Engine& engine) {
    nodeList = engine.getNodeList(*nodeClass);
    if (nodeAddedFunction) {
        // Nodes already in the list were added before this system listened, so they are handed
        // over here; later ones arrive through nodeAdded.
        for (auto walk = nodeList->iterator(); walk.hasNext();) {
            nodeAddedFunction(walk.next());
        }
        nodeList->nodeAdded.add(nodeAddedFunction);
    }
    if (nodeRemovedFunction) {
        nodeList->nodeRemoved.add(nodeRemovedFunction);
    }
}

void ListIteratingSystem::removeFromEngine(core::Engine&) {
    if (nodeAddedFunction) {
        nodeList->nodeAdded.remove(nodeAddedFunction);
    }
    if (nodeRemovedFunction) {
        nodeList->nodeRemoved.remove(nodeRemovedFunction);
    }
    // Null also tells the destructor that nothing is left to unhook.
    nodeList = nullptr;
}

void ListIteratingSystem::update(double time) {
    // A system may be given no update function and work through the added and removed functions
    // alone.
    if (!nodeUpdateFunction) {
        return;
    }
    for (auto walk = nodeList->iterator(); walk.hasNext();) {
        nodeUpdateFunction(walk.next(), time);
    }
}

} // namespace ecs::tools

LANG_REGISTER(ecs::tools::ListIteratingSystem, "ecs.tools.ListIteratingSystem", ecs::core::System, [](auto& c) {
    using ecs::tools::ListIteratingSystem;
    c.template field<&ListIteratingSystem::nodeList>("nodeList")
        .template field<&ListIteratingSystem::nodeClass>("nodeClass")
        .template field<&ListIteratingSystem::nodeUpdateFunction>("nodeUpdateFunction")
        .template field<&ListIteratingSystem::nodeAddedFunction>("nodeAddedFunction")
        .template field<&ListIteratingSystem::nodeRemovedFunction>("nodeRemovedFunction");
})
