#include "game/systems/RenderSystem.h"

#include <numbers>
#include <utility>
#include "lang/Error.h"

namespace com::dravik::zantrovel::systems {

using ecs::core::Node;
// Spelled out: inside the class, `nodes` is the node list.
using com::dravik::zantrovel::nodes::RenderNode;

namespace {

using platform::display::DisplayObject;
using NodeListener = ecs::signals::Signal1<Node*>::Listener;

// The node's view as a display object: "Invalid Cast" for anything else, null for none.
lang::Ref<DisplayObject> viewOf(const RenderNode& node) {
    const lang::Ref<lang::Object>& view = node.display->displayObject;
    if (view) {
        // Views come in a handful of classes: the last one that passed needs no second look.
        static const lang::Class* s_lastViewClass = nullptr;
        const lang::Class& viewClass = view->getClass();
        if (&viewClass != s_lastViewClass) {
            if (!viewClass.isSameOrSubclassOf(DisplayObject::staticClass())) {
                throw lang::Error(lang::kInvalidCast);
            }
            s_lastViewClass = &viewClass;
        }
    }
    return lang::staticRefCast<DisplayObject>(view);
}

} // namespace

RenderSystem::RenderSystem(lang::Ref<platform::display::DisplayObjectContainer> container)
    : container(std::move(container)) {}

RenderSystem::~RenderSystem() {
    for (const auto& list : m_listened) {
        list->nodeAdded.remove(NodeListener::bindWeak<&RenderSystem::addToDisplay>(this));
        list->nodeRemoved.remove(NodeListener::bindWeak<&RenderSystem::removeFromDisplay>(this));
    }
}

void RenderSystem::addToEngine(ecs::core::Engine& engine) {
    nodes = engine.getNodeList(RenderNode::staticClass());
    nodes->insertionSort(ecs::core::NodeList::Compare::bindWeak<&RenderSystem::sortByDepth>(this));
    nodes->nodeAdded.add(NodeListener::bindWeak<&RenderSystem::addToDisplay>(this));
    nodes->nodeRemoved.add(NodeListener::bindWeak<&RenderSystem::removeFromDisplay>(this));
    m_listened.push_back(nodes);
}

void RenderSystem::removeFromEngine(ecs::core::Engine&) {
    nodes = nullptr;
}

int32_t RenderSystem::sortByDepth(Node* first, Node* second) {
    const auto& a = static_cast<const RenderNode&>(*first);
    const auto& b = static_cast<const RenderNode&>(*second);
    const int32_t d1 = a.display->depth;
    const int32_t d2 = b.display->depth;
    if (d1 > d2) {
        return 1;
    }
    if (d1 < d2) {
        return -1;
    }
    const double y1 = a.position->position.y;
    const double y2 = b.position->position.y;
    if (y1 > y2) {
        return 1;
    }
    if (y1 < y2) {
        return -1;
    }
    return 0;
}

void RenderSystem::update(double) {
    nodes->mergeSort(ecs::core::NodeList::Compare::bindWeak<&RenderSystem::sortByDepth>(this));
    for (Node* node = nodes->head.get(); node; node = node->next.get()) {
        auto& renderNode = static_cast<RenderNode&>(*node);
        const lang::Ref<DisplayObject> view = viewOf(renderNode);
        if (!view) {
            continue;
        }
        const components::Position& position = *renderNode.position;
        view->x = position.position.x;
        view->y = position.position.y;
        view->rotation = position.rotation * 180 / std::numbers::pi;
        // Out and back in: the view becomes the topmost child, so the list order is the stacking order.
        container->removeChild(view);
        container->addChild(view);
    }
}

void RenderSystem::addToDisplay(Node* node) {
    if (const auto view = viewOf(static_cast<const RenderNode&>(*node))) {
        container->addChild(view);
    }
}

void RenderSystem::removeFromDisplay(Node* node) {
    if (const auto view = viewOf(static_cast<const RenderNode&>(*node))) {
        container->removeChild(view);
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::RenderSystem;

LANG_REGISTER(RenderSystem, "com.dravik.zantrovel.systems.RenderSystem", ecs::core::System, [](auto& c) {
    c.template field<&RenderSystem::container>("container")
        .template field<&RenderSystem::nodes>("nodes")
        .template method<&RenderSystem::update>("update")
        .template method<&RenderSystem::sortByDepth>("sortByDepth")
        .template method<&RenderSystem::removeFromDisplay>("removeFromDisplay")
        .template method<&RenderSystem::addToDisplay>("addToDisplay");
})
