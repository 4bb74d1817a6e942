// platform/display/DisplayObject.h
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/device/Renderer.h"
#include "platform/events/EventDispatcher.h"

namespace platform::display {

class DisplayObjectContainer;
class LoaderInfo;
class Stage;

} // namespace platform::display

namespace platform::draw {
class Painter;
} // namespace platform::draw

namespace platform::display {

// Anything on the display list. Geometry is plain fields, read when the stage is drawn. The parent
// owns its children through its child list (the first child and each child's next sibling own);
// parent, previous sibling and stage are plain links that the parent keeps up to date.
class DisplayObject : public events::EventDispatcher {
    LANG_CLASS(DisplayObject)
    DisplayObject();
    ~DisplayObject() override;

    double x = 0;
    double y = 0;
    double rotation = 0; // degrees, clockwise on screen
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::string name;
    lang::Ref<LoaderInfo> loaderInfo;

    // A display object used as a mask is not drawn; its bounds on the stage clip this object.
    const lang::Ref<DisplayObject>& get_mask() const { return m_mask; }
    void set_mask(const lang::Ref<DisplayObject>& mask);
    DisplayObjectContainer* get_parent() const { return m_parent; }
    // Null while the object is not on a stage.
    virtual Stage* get_stage() const { return m_stage; }

    // The scaled (and rotated) bounds on the parent; setting one changes the scale.
    double get_width() const;
    virtual void set_width(double value);
    double get_height() const;
    virtual void set_height(double value);

    // Capture phase from the stage down, the target, then (when the event bubbles) back up.
    void dispatchEvent(const lang::Ref<events::Event>& event) override;

    // The bounds of what the object shows, in its own coordinates; null when it shows nothing.
    virtual std::optional<device::Rect> getLocalBounds() const;
    // Own coordinates to the parent's.
    device::Affine localTransform() const;
    // Own coordinates to those of the topmost ancestor (the stage when on it).
    device::Affine concatenatedTransform() const;
    bool isMask() const { return m_maskUsers > 0; }

    // Draws what the object itself shows (not its children) through the composed transform.
    virtual void drawContent(draw::Painter& painter, const device::Affine& transform, double alpha);
    virtual DisplayObjectContainer* asContainer() { return nullptr; }

    // Whether anything drawing reads of this object itself (geometry, alpha, visibility, its mask's
    // bounds, its content; not its children) differs from the last call, which remembers it.
    virtual bool takeOwnChanges();

protected:
    // Keeps `now` in `kept`; true when they differ (doubles bit for bit: a NaN equals itself).
    template <class T>
    static bool remember(T& kept, const T& now) {
        bool differs = false;
        if constexpr (std::is_same_v<T, double>) {
            differs = std::bit_cast<uint64_t>(kept) != std::bit_cast<uint64_t>(now);
        } else {
            differs = !(kept == now);
        }
        kept = now;
        return differs;
    }

    void listenersChanged(const std::string& type) override;
    virtual void setStage(Stage* stage);

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    DisplayObjectContainer* m_parent = nullptr;
    DisplayObject* m_previousSibling = nullptr;
    lang::Ref<DisplayObject> m_nextSibling; // owns, by the rule of lang::IntrusiveList
    Stage* m_stage = nullptr;
    lang::Ref<DisplayObject> m_mask;
    int32_t m_maskUsers = 0;
    // Per broadcast event type (enterFrame, activate, deactivate): whether we listen, and our
    // place in the stage's list of listeners.
    uint8_t m_broadcastTypes = 0;
    int32_t m_broadcastSlots[3] = {-1, -1, -1};

    // What drawing read of this object at the last takeOwnChanges.
    struct Drawn {
        double x = 0, y = 0, rotation = 0, scaleX = 0, scaleY = 0, alpha = 0;
        device::Rect maskBounds;
        bool visible = false;
        bool isMask = false;
        bool masked = false;
        bool maskShows = false;
        bool known = false;
    };
    Drawn m_drawn;
};

} // namespace platform::display
