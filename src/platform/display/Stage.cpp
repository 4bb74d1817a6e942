// platform/display/Stage.cpp
#include "platform/display/Stage.h"

#include <cstring>
#include "platform/events/Event.h"

namespace platform::display {

namespace {
// The root of a display list, with two jobs. It walks the visible tree to find out whether
// anything drawn has changed, and it keeps one list of listeners per broadcast type, so that a
// broadcast reaches them without walking the tree. Each listener stores its own place in the list,
// which must be kept in step whenever entries move. Other events go to the focused object, or to
// the stage itself.
constexpr const char* kBroadcastTypes[] = {events::Event::ENTER_FRAME, events::Event::ACTIVATE,
                                           events::Event::DEACTIVATE};

// Visits what the stage walk draws: an invisible object or a mask hides all below it.
bool takeChangesFrom(DisplayObject& object) {
    bool changed = object.takeOwnChanges();
    if (!object.visible || object.isMask()) {
        // What lies below is not asked, so its changes stay pending until it can be seen again.
        return changed;
    }
    if (auto* container = object.asContainer()) {
        for (auto* child = container->firstChild(); child; child = DisplayObjectContainer::nextSibling(child)) {
            // The call comes first in effect: |= evaluates it even when a change is already known,
            // so every visited object remembers its present state.
            changed |= takeChangesFrom(*child);
        }
    }
    return changed;
}
} // namespace

Stage::Stage(int width, int height, uint32_t color)
    : color(color)
    , m_width(width)
    , m_height(height) {
    // The stage is its own stage, and children added later take this pointer from it.
    m_stage = this;
}

Stage::~Stage() {
    focus = nullptr;
    // While the registry still stands: the children leave it as they leave the stage.
    removeAllChildren();
    // The stage may listen to broadcasts itself, and removing the children does not cover that.
    for (int index = 0; index < 3; ++index) {
        if (m_broadcastSlots[index] >= 0) {
            removeBroadcastListener(this, index);
        }
    }
    m_stage = nullptr;
}

void Stage::resize(int width, int height) {
    m_width = width;
    m_height = height;
}

bool Stage::takeChanges() {
    return takeChangesFrom(*this);
}

bool Stage::takeOwnChanges() {
    return DisplayObjectContainer::takeOwnChanges() | remember(m_drawnWidth, m_width) |
           remember(m_drawnHeight, m_height) | remember(m_drawnColor, color);
}

int Stage::broadcastIndex(const std::string& type) {
    for (int index = 0; index < 3; ++index) {
        if (type == kBroadcastTypes[index]) {
            return index;
        }
    }
    return -1;
}

void Stage::addBroadcastListener(DisplayObject* object, int index) {
    auto& list = m_broadcast[index];
    object->m_broadcastSlots[index] = static_cast<int32_t>(list.objects.size());
    list.objects.push_back(object);
}

void Stage::removeBroadcastListener(DisplayObject* object, int index) {
    auto& list = m_broadcast[index];
    // The entry is emptied, not erased, so the other stored places and any running loop stay
    // valid. With 10 entries, the sixth gap triggers compaction (12 > 10), unless a broadcast is
    // running.
    list.objects[static_cast<size_t>(object->m_broadcastSlots[index])] = nullptr;
    object->m_broadcastSlots[index] = -1;
    ++list.gaps;
    if (list.broadcasting == 0 && list.gaps * 2 > list.objects.size()) {
        compact(index);
    }
}

void Stage::compact(int index) {
    auto& list = m_broadcast[index];
    size_t kept = 0;
    // Keeps the order of the listeners. The write position never passes the read position, so this
    // works in place.
    for (DisplayObject* object : list.objects) {
        if (object) {
            object->m_broadcastSlots[index] = static_cast<int32_t>(kept);
            list.objects[kept++] = object;
        }
    }
    list.objects.resize(kept);
    list.gaps = 0;
}

void Stage::broadcast(const std::string& type) {
    const int index = broadcastIndex(type);
    if (index < 0) {
        return;
    }
    auto& list = m_broadcast[index];
    auto self = lang::keepAlive(this);
    auto event = lang::make<events::Event>(type);
    const size_t count = list.objects.size(); // later arrivals wait for the next broadcast
    // A count, not a flag, because a listener may start the same broadcast again; only the
    // outermost one compacts.
    ++list.broadcasting;
    struct Done {
        Stage& stage;
        int index;
        ~Done() {
            if (--stage.m_broadcast[index].broadcasting == 0 && stage.m_broadcast[index].gaps > 0) {
                stage.compact(index);
            }
        }
    } done{*this, index};
    // Declared after self, the guard is destroyed before it, so the stage is still there for
    // compaction, also when a listener throws. The list is indexed afresh each time because
    // listeners may add to it or empty entries.
    for (size_t i = 0; i < count; ++i) {
        DisplayObject* object = list.objects[i];
        if (!object) {
            continue;
        }
        auto target = lang::keepAlive(object);
        event->target = target;
        object->invokeListeners(*event, events::EventPhase::AT_TARGET);
    }
}

void Stage::dispatchToFocus(const lang::Ref<events::Event>& event) {
    DisplayObject* target = this;
    // A focused object that has left this stage is passed over, and the stage gets the event.
    if (focus && focus->m_stage == this) {
        target = focus.get();
    }
    lang::Ref<DisplayObject>(target)->dispatchEvent(event);
}

} // namespace platform::display

LANG_REGISTER(platform::display::Stage, "platform.display.Stage", platform::display::DisplayObjectContainer,
              [](auto& c) {
                  using D = platform::display::Stage;
                  c.constructor()
                      .template field<&D::color>("color")
                      .template field<&D::focus>("focus")
                      .template property<&D::get_stageWidth>("stageWidth")
                      .template property<&D::get_stageHeight>("stageHeight");
              })
