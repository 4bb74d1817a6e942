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
using platform::display::DisplayObjectContainer;
using NodeListener = ecs::signals::Signal1<Node*>::Listener;

} // namespace

DisplayObject* RenderSystem::viewOf(RenderNode& node) {
    lang::Object* view = node.display->displayObject.get();
    if (view != node.m_checkedView.get()) {
        if (view && !DisplayObject::staticClass().isInstance(view)) {
            throw lang::Error(lang::kInvalidCast);
        }
        node.m_checkedView = lang::Ref<lang::Object>(view);
    }
    return static_cast<DisplayObject*>(view);
}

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
    // The views in list order first, then placed: views lie apart in memory, and knowing the
    // next ones ahead lets their loads overlap.
    m_views.clear();
    m_positions.clear();
    try {
        for (Node* node = nodes->head.get(); node; node = node->next.get()) {
            auto& renderNode = static_cast<RenderNode&>(*node);
            if (DisplayObject* view = viewOf(renderNode)) {
                m_views.push_back(view);
                m_positions.push_back(renderNode.position.get());
            }
        }
    } catch (...) {
        placeAndStack();
        throw;
    }
    placeAndStack();
}

void RenderSystem::placeAndStack() {
    // Every view goes on top in list order, so the list order is the stacking order. Moving a view
    // to the top moves all after it too, so the views that already stand in list order from the
    // first one on stay where they are and only the rest move.
    constexpr size_t kAhead = 8;
    size_t inPlace = 0;
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (i + kAhead < m_views.size()) {
            // The fields written and the sibling links read lie in the object's first lines.
            const char* ahead = reinterpret_cast<const char*>(m_views[i + kAhead]);
            __builtin_prefetch(ahead, 1);
            __builtin_prefetch(ahead + 64, 1);
            __builtin_prefetch(ahead + 128, 1);
        }
        DisplayObject* view = m_views[i];
        const components::Position& position = *m_positions[i];
        view->x = position.position.x;
        view->y = position.position.y;
        view->rotation = position.rotation * 180 / std::numbers::pi;
        if (inPlace == i && (i == 0 ? view->get_parent() == container.get()
                                    : DisplayObjectContainer::nextSibling(m_views[i - 1]) == view)) {
            ++inPlace;
        }
        if (view->get_parent() != container.get() && enclosesContainer(view)) {
            m_views.resize(i + 1); // its addChild fails: the views after it are left as they are
            break;
        }
    }
    restack(inPlace);
}

bool RenderSystem::enclosesContainer(const DisplayObject* view) const {
    for (const DisplayObject* p = container.get(); p; p = p->get_parent()) {
        if (p == view) {
            return true;
        }
    }
    return false;
}

void RenderSystem::restack(size_t inPlace) {
    size_t i = inPlace;
    try {
        for (; i < m_views.size(); ++i) {
            container->addChild(lang::Ref<DisplayObject>(m_views[i]));
        }
    } catch (...) {
        stackAll(i);
        throw;
    }
    // The views left in place must now lie directly below the moved ones, with nothing else
    // between or above; otherwise something else stood among them, and all of them move.
    if (inPlace > 0) {
        const DisplayObject* at = m_views[inPlace - 1];
        for (size_t j = inPlace; at && j < m_views.size(); ++j) {
            at = DisplayObjectContainer::nextSibling(at) == m_views[j] ? m_views[j] : nullptr;
        }
        if (!at || DisplayObjectContainer::nextSibling(at)) {
            stackAll(m_views.size());
        }
    }
}

void RenderSystem::stackAll(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        container->addChild(lang::Ref<DisplayObject>(m_views[i]));
    }
}

void RenderSystem::addToDisplay(Node* node) {
    if (DisplayObject* view = viewOf(static_cast<RenderNode&>(*node))) {
        container->addChild(lang::Ref<DisplayObject>(view));
    }
}

void RenderSystem::removeFromDisplay(Node* node) {
    auto& renderNode = static_cast<RenderNode&>(*node);
    if (DisplayObject* view = viewOf(renderNode)) {
        container->removeChild(lang::Ref<DisplayObject>(view));
    }
    renderNode.m_checkedView = nullptr; // a pooled node does not keep a view alive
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
