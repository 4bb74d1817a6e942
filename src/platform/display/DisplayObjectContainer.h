// platform/display/DisplayObjectContainer.h
#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include "lang/IntrusiveList.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

// A display object with children, drawn first to last. The children form an intrusive doubly
// linked list, so adding, moving to the top and removing are constant time.
class DisplayObjectContainer : public DisplayObject {
    LANG_CLASS(DisplayObjectContainer)
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Puts the child on top; a child already here moves to the top, one of another container leaves it.
    void addChild(const lang::Ref<DisplayObject>& child);
    // A display object that is not a child is ignored.
    void removeChild(const lang::Ref<DisplayObject>& child);
    // Moves a child directly below another; nothing happens unless both are children here.
    void placeChildBelow(DisplayObject* child, DisplayObject* above);
    int get_numChildren() const { return m_numChildren; }
    // Walks from the bottom: linear in the index. Null outside 0 .. numChildren - 1.
    lang::Ref<DisplayObject> getChildAt(int index) const;

    // The bottom child and the one above a child, for walks over the children.
    DisplayObject* firstChild() const { return m_children.head.get(); }
    static DisplayObject* nextSibling(const DisplayObject* child) { return child->m_nextSibling.get(); }
    // Grows with every change to the child list: an equal count means the same children in the
    // same order.
    uint64_t childListVersion() const { return m_childOrder; }

    std::optional<device::Rect> getLocalBounds() const override;
    DisplayObjectContainer* asContainer() override { return this; }
    // Also whether the children, in order, are others than last time.
    bool takeOwnChanges() override;

protected:
    void setStage(Stage* stage) override;
    void removeAllChildren();

private:
    lang::Ref<DisplayObject> unlink(DisplayObject* child);

    lang::IntrusiveList<DisplayObject, &DisplayObject::m_nextSibling, &DisplayObject::m_previousSibling> m_children;
    int m_numChildren = 0;
    uint64_t m_childOrder = 0; // counts changes to the child list
    uint64_t m_drawnChildOrder = 0;
    // The children at the last takeOwnChanges, only compared: a new object at an old one's address
    // tells its own change.
    std::vector<std::uintptr_t> m_drawnChildren;
};

} // namespace platform::display
