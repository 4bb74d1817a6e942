#include "game/systems/RenderSystem.h"

#include <numbers>
#include <utility>
#include "lang/Error.h"

namespace com::dravik::zantrovel::systems {

namespace {

using platform::display::DisplayObject;

// The node's view as a display object: "Invalid Cast" for anything else, null for none.
DisplayObject* viewOf(const nodes::RenderNode& node) {
    lang::Object* view = node.display->displayObject.get();
    if (view && !DisplayObject::staticClass().isInstance(view)) {
        throw lang::Error(lang::kInvalidCast);
    }
    return static_cast<DisplayObject*>(view);
}

} // namespace

RenderSystem::RenderSystem(lang::Ref<platform::display::DisplayObjectContainer> container)
    : container(std::move(container)) {}

void RenderSystem::addToEngine(lang::Ref<ecs::core::Engine> engine) {
    nodes = engine->getNodeList(nodes::RenderNode::staticClass());
    nodes->insertionSort(CompareFunction::bind<&RenderSystem::sortByDepth>(this));
    nodes->nodeAdded.add(NodeFunction::bind<&RenderSystem::addToDisplay>(this));
    nodes->nodeRemoved.add(NodeFunction::bind<&RenderSystem::removeFromDisplay>(this));
}

void RenderSystem::removeFromEngine(lang::Ref<ecs::core::Engine>) {
    nodes = nullptr;
}

int32_t RenderSystem::sortByDepth(lang::Ref<nodes::RenderNode> first, lang::Ref<nodes::RenderNode> second) {
    const int32_t d1 = first->display->depth;
    const int32_t d2 = second->display->depth;
    if (d1 > d2) {
        return 1;
    }
    if (d1 < d2) {
        return -1;
    }
    const double y1 = first->position->position.y;
    const double y2 = second->position->position.y;
    if (y1 > y2) {
        return 1;
    }
    if (y1 < y2) {
        return -1;
    }
    return 0;
}

void RenderSystem::update(double) {
    nodes->mergeSort(CompareFunction::bind<&RenderSystem::sortByDepth>(this));
    for (lang::Ref<ecs::core::Node> node = nodes->head; node; node = node->next) {
        auto& renderNode = static_cast<nodes::RenderNode&>(*node);
        DisplayObject* view = viewOf(renderNode);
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

void RenderSystem::addToDisplay(lang::Ref<nodes::RenderNode> node) {
    if (DisplayObject* view = viewOf(*node)) {
        container->addChild(view);
    }
}

void RenderSystem::removeFromDisplay(lang::Ref<nodes::RenderNode> node) {
    if (DisplayObject* view = viewOf(*node)) {
        container->removeChild(view);
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::RenderSystem;

LANG_REGISTER(RenderSystem, "com.dravik.zantrovel.systems.RenderSystem", ecs::core::System, [](auto& c) {
    c.template field<&RenderSystem::container>("container")
        .template field<&RenderSystem::nodes>("nodes")
        .template method<&RenderSystem::update>("update")
        .template method<&RenderSystem::removeFromEngine>("removeFromEngine")
        .template method<&RenderSystem::addToEngine>("addToEngine")
        .template method<&RenderSystem::sortByDepth>("sortByDepth")
        .template method<&RenderSystem::removeFromDisplay>("removeFromDisplay")
        .template method<&RenderSystem::addToDisplay>("addToDisplay");
})
