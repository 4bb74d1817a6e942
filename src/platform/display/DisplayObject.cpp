// platform/display/DisplayObject.cpp
#include "platform/display/DisplayObject.h"

#include <vector>
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "platform/draw/Transform.h"

namespace platform::display {

// Gives a node of the display tree its placement, mask, change tracking and event dispatch.
// Transforms and events follow the parent links; bounds and drawing are empty here, for subclasses
// with content to supply. takeOwnChanges compares the values that affect drawing with those last
// seen and stores the new ones, so each change is reported once. Broadcast listeners are kept as
// bits on the object and registered with the stage only while it is on one.
DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // m_maskUsers counts the objects that use this one as their mask, so each mask taken must be
    // given back once.
    if (m_mask) {
        --m_mask->m_maskUsers;
    }
}

void DisplayObject::set_mask(const lang::Ref<DisplayObject>& mask) {
    if (mask == m_mask) {
        return;
    }
    if (m_mask) {
        --m_mask->m_maskUsers;
    }
    m_mask = mask;
    if (m_mask) {
        ++m_mask->m_maskUsers;
    }
}

double DisplayObject::get_width() const {
    // Measured after scale and rotation: local width 50 with scaleX 2 and no rotation gives 100.
    auto bounds = getLocalBounds();
    return bounds ? draw::transformBounds(localTransform(), *bounds).width : 0.0;
}

double DisplayObject::get_height() const {
    auto bounds = getLocalBounds();
    return bounds ? draw::transformBounds(localTransform(), *bounds).height : 0.0;
}

void DisplayObject::set_width(double value) {
    auto bounds = getLocalBounds();
    // Without bounds or with zero width the scale stays as it is, which also avoids a division by
    // zero. Otherwise local width 50 and value 100 set scaleX to 2, whatever it was.
    if (bounds && bounds->width > 0) {
        scaleX = value / bounds->width;
    }
}

void DisplayObject::set_height(double value) {
    auto bounds = getLocalBounds();
    if (bounds && bounds->height > 0) {
        scaleY = value / bounds->height;
    }
}

std::optional<device::Rect> DisplayObject::getLocalBounds() const {
    return std::nullopt;
}

void DisplayObject::drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) {
    (void)painter;
    (void)transform;
    (void)alpha;
}

bool DisplayObject::takeOwnChanges() {
    Drawn& d = m_drawn;
    // The first call reports a change, because there are no earlier values to compare with.
    bool changed = !d.known;
    d.known = true;
    // Joined with | and not ||, so every value is remembered even after the first difference; a
    // skipped one would show up as a change on the next call.
    changed |= remember(d.x, x) | remember(d.y, y) | remember(d.rotation, rotation) | remember(d.scaleX, scaleX) |
               remember(d.scaleY, scaleY) | remember(d.alpha, alpha) | remember(d.visible, visible) |
               remember(d.isMask, isMask()) | remember(d.masked, static_cast<bool>(m_mask));
    if (m_mask) {
        // What a mask does to the drawing is its bounds on the stage, wherever the mask itself lives.
        auto bounds = m_mask->getLocalBounds();
        changed |= remember(d.maskShows, bounds.has_value());
        if (bounds) {
            // The concatenated transform takes in the mask's ancestors, so moving a parent of the
            // mask counts as a change here.
            const device::Rect r = draw::transformBounds(m_mask->concatenatedTransform(), *bounds);
            changed |= remember(d.maskBounds.x, r.x) | remember(d.maskBounds.y, r.y) |
                       remember(d.maskBounds.width, r.width) | remember(d.maskBounds.height, r.height);
        }
    }
    return changed;
}

device::Affine DisplayObject::localTransform() const {
    return draw::fromParts(x, y, rotation, scaleX, scaleY);
}

device::Affine DisplayObject::concatenatedTransform() const {
    device::Affine m = localTransform();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) {
        // The parent goes on the left, so the child's transform applies first: child x 5 under a
        // parent at x 10 with scaleX 2 lands at 20.
        m = draw::concat(p->localTransform(), m);
    }
    return m;
}

void DisplayObject::dispatchEvent(const lang::Ref<events::Event>& event) {
    auto self = lang::keepAlive(this);
    // The path is fixed before the first listener runs: moving objects in a listener does not change it.
    struct Ancestor {
        DisplayObject* object;
        lang::Ref<DisplayObject> held; // none for one that lives by value: that is its owner's care
    };
    std::vector<Ancestor> ancestors;
    for (DisplayObject* p = m_parent; p; p = p->m_parent) {
        ancestors.push_back({p, lang::keepAlive(p)});
    }
    event->target = self;
    // The list runs from the parent up, so capturing walks it backwards from the root and bubbling
    // walks it forwards.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        it->object->invokeListeners(*event, events::EventPhase::CAPTURING_PHASE);
    }
    invokeListeners(*event, events::EventPhase::AT_TARGET);
    if (event->bubbles) {
        for (const Ancestor& ancestor : ancestors) {
            ancestor.object->invokeListeners(*event, events::EventPhase::BUBBLING_PHASE);
        }
    }
}

void DisplayObject::listenersChanged(const std::string& type) {
    const int index = Stage::broadcastIndex(type);
    if (index < 0) {
        return;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << index);
    if (hasEventListener(type)) {
        // The bit is set off stage too, so that setStage can register the listener later.
        m_broadcastTypes |= bit;
        if (m_stage && m_broadcastSlots[index] < 0) {
            m_stage->addBroadcastListener(this, index);
        }
    } else {
        m_broadcastTypes &= static_cast<uint8_t>(~bit);
        if (m_stage && m_broadcastSlots[index] >= 0) {
            m_stage->removeBroadcastListener(this, index);
        }
    }
}

void DisplayObject::setStage(Stage* stage) {
    if (stage == m_stage) {
        return;
    }
    for (int index = 0; index < 3; ++index) {
        if (m_broadcastSlots[index] >= 0) {
            // This needs the old stage, so it must come before m_stage changes; a slot of 0 or
            // more means registered there.
            m_stage->removeBroadcastListener(this, index);
        }
    }
    m_stage = stage;
    if (m_stage) {
        for (int index = 0; index < 3; ++index) {
            if (m_broadcastTypes & (1u << index)) {
                m_stage->addBroadcastListener(this, index);
            }
        }
    }
}

} // namespace platform::display

// Width and height are registered through their getters because they are computed from the bounds
// and not stored.
LANG_REGISTER(platform::display::DisplayObject, "platform.display.DisplayObject", platform::events::EventDispatcher,
              [](auto& c) {
                  using D = platform::display::DisplayObject;
                  c.constructor()
                      .template field<&D::x>("x")
                      .template field<&D::y>("y")
                      .template field<&D::rotation>("rotation")
                      .template field<&D::scaleX>("scaleX")
                      .template field<&D::scaleY>("scaleY")
                      .template field<&D::alpha>("alpha")
                      .template field<&D::visible>("visible")
                      .template field<&D::name>("name")
                      .template field<&D::loaderInfo>("loaderInfo")
                      .template property<&D::get_width>("width")
                      .template property<&D::get_height>("height")
                      .template property<&D::get_mask>("mask")
                      .template property<&D::get_stage>("stage");
              })
