// platform/display/DisplayObjectContainer.cpp
#include "platform/display/DisplayObjectContainer.h"

#include "lang/Error.h"
#include "platform/draw/Transform.h"

namespace platform::display {

// Keeps an ordered child list, bottom child first, together with the parent links, the child count
// and a change counter. Adding to the list or taking from it also passes the stage on to the child
// and everything below it, while reordering leaves the stage alone. The change counter lets the
// drawing check skip the child list when nothing touched it. Bounds are gathered from the children
// on each call, not stored.
DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    removeAllChildren();
}

void DisplayObjectContainer::removeAllChildren() {
    // From the top, one at a time, so that a long child list is not torn down by recursion.
    while (DisplayObject* child = m_children.tail) {
        // The local reference keeps the child alive after the list lets go of it, so it can still
        // be told that it left the stage.
        lang::Ref<DisplayObject> removed = unlink(child);
        removed->setStage(nullptr);
    }
}

void DisplayObjectContainer::addChild(const lang::Ref<DisplayObject>& child) {
    if (!child) {
        throw lang::Error("addChild: the child is null");
    }
    // The walk starts at this container, so it refuses the container itself as well as its
    // ancestors. A cycle in the parent links would make this loop and the recursive walks endless.
    for (const DisplayObject* p = this; p; p = p->m_parent) {
        if (p == child.get()) {
            throw lang::Error("addChild: a display object cannot become a child of itself or of one of its children");
        }
    }
    DisplayObject* object = child.get();
    // Already a child here: only the order can change, so the count and the stage stay as they
    // are. A child already on top leaves the counter alone too.
    if (object->m_parent == this) {
        if (object != m_children.tail) {
            m_children.pushBack(m_children.unlink(object));
            ++m_childOrder;
        }
        return;
    }
    // The old container gives up the child without setting its stage to null, so a move within one
    // stage never passes through a state of being off it.
    if (DisplayObjectContainer* old = object->m_parent) {
        old->unlink(object);
    }
    object->m_parent = this;
    m_children.pushBack(child);
    ++m_numChildren;
    ++m_childOrder;
    object->setStage(m_stage);
}

void DisplayObjectContainer::removeChild(const lang::Ref<DisplayObject>& child) {
    if (!child || child->m_parent != this) {
        return;
    }
    lang::Ref<DisplayObject> removed = unlink(child.get()); // the caller's reference may be the parent's
    removed->setStage(nullptr);
}

// With children A, B, C from the bottom, placing C below B gives A, C, B. A child already directly
// below the other returns early, and one that goes below the bottom child becomes the new head.
void DisplayObjectContainer::placeChildBelow(DisplayObject* child, DisplayObject* above) {
    if (!child || !above || child == above || child->m_parent != this || above->m_parent != this ||
        child->m_nextSibling.get() == above) {
        return;
    }
    lang::Ref<DisplayObject> moved = m_children.unlink(child);
    if (DisplayObject* below = above->m_previousSibling) {
        m_children.insertAfter(below, std::move(moved));
    } else {
        m_children.pushFront(std::move(moved));
    }
    ++m_childOrder;
}

// Hands the list's ownership to the caller and clears the parent link, but leaves the stage as it
// was: the caller must set it, or link the child elsewhere.
lang::Ref<DisplayObject> DisplayObjectContainer::unlink(DisplayObject* child) {
    lang::Ref<DisplayObject> removed = m_children.unlinkAndClear(child);
    child->m_parent = nullptr;
    --m_numChildren;
    ++m_childOrder;
    return removed;
}

lang::Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0) {
        return nullptr;
    }
    // An index past the end runs off the list and gives null.
    DisplayObject* child = firstChild();
    for (; child && index > 0; --index) {
        child = nextSibling(child);
    }
    return lang::Ref<DisplayObject>(child);
}

void DisplayObjectContainer::setStage(Stage* stage) {
    // The subtree already has this stage, so there is nothing to pass down.
    if (stage == m_stage) {
        return;
    }
    DisplayObject::setStage(stage);
    for (DisplayObject* child = firstChild(); child; child = nextSibling(child)) {
        child->setStage(stage);
    }
}

bool DisplayObjectContainer::takeOwnChanges() {
    const bool changed = DisplayObject::takeOwnChanges();
    // An equal counter proves the list unchanged without walking it. A differing one only calls
    // for a comparison: removing the top child and adding it again raises the counter by two but
    // leaves the same addresses.
    if (!remember(m_drawnChildOrder, m_childOrder)) {
        return changed;
    }
    // Taken out and put back in the same order (as the render system does every frame) is no change.
    bool reordered = false;
    size_t index = 0;
    for (const DisplayObject* child = firstChild(); child; child = nextSibling(child), ++index) {
        const auto address = reinterpret_cast<std::uintptr_t>(child);
        if (index == m_drawnChildren.size()) {
            m_drawnChildren.push_back(address);
            reordered = true;
        } else {
            reordered |= remember(m_drawnChildren[index], address);
        }
    }
    // The list got shorter: going from A, B, C to A, B matches at both places, and only the
    // leftover third entry shows the change.
    if (index != m_drawnChildren.size()) {
        m_drawnChildren.resize(index);
        reordered = true;
    }
    return changed || reordered;
}

std::optional<device::Rect> DisplayObjectContainer::getLocalBounds() const {
    std::optional<device::Rect> bounds;
    std::optional<device::Affine> toLocal;
    for (const DisplayObject* child = firstChild(); child; child = nextSibling(child)) {
        auto own = child->getLocalBounds();
        if (!own) {
            continue;
        }
        device::Rect inHere = draw::transformBounds(child->localTransform(), *own);
        // Clipping happens only if the transform can be inverted and the mask has bounds;
        // otherwise the child counts with its full bounds. The inverse is worked out once, at the
        // first masked child.
        if (const DisplayObject* mask = child->get_mask().get()) {
            // What a mask hides is not part of the bounds; compare both in the topmost ancestor's space.
            if (!toLocal) {
                toLocal = draw::invert(concatenatedTransform());
            }
            auto maskBounds = mask->getLocalBounds();
            if (toLocal && maskBounds) {
                auto maskToHere = draw::concat(*toLocal, mask->concatenatedTransform());
                inHere = draw::intersect(inHere, draw::transformBounds(maskToHere, *maskBounds));
            }
        }
        draw::uniteInto(bounds, inHere);
    }
    return bounds;
}

} // namespace platform::display

LANG_REGISTER(platform::display::DisplayObjectContainer, "platform.display.DisplayObjectContainer",
              platform::display::DisplayObject, [](auto& c) {
                  using D = platform::display::DisplayObjectContainer;
                  c.constructor().template property<&D::get_numChildren>("numChildren");
              })
