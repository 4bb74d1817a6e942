// platform/display/Stage.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"

namespace platform::display {

// The root of the display list: the window's drawing area. It keeps, per broadcast event type,
// the display objects on it that listen, so that a broadcast does not walk the whole tree.
class Stage : public DisplayObjectContainer {
    LANG_CLASS(Stage)
    explicit Stage(int width = 0, int height = 0, uint32_t color = 0xFFFFFF);
    ~Stage() override;

    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    uint32_t color = 0xFFFFFF; // background, 0xRRGGBB
    // Receives the keyboard events; the stage itself when null or no longer on this stage.
    lang::Ref<DisplayObject> focus;

    int get_stageWidth() const { return m_width; }
    int get_stageHeight() const { return m_height; }
    Stage* get_stage() const override { return const_cast<Stage*>(this); }

    // The window's drawing area changed size.
    void resize(int width, int height);
    // Sends a new event of this type to every display object on the stage that listens to it, in
    // the order they started to listen. Broadcast types: enterFrame, activate, deactivate.
    // Objects that start listening during the broadcast are called from the next one on.
    void broadcast(const std::string& type);
    // Sends a keyboard event to the focus, with capture and bubble phases through its parents.
    void dispatchToFocus(const lang::Ref<events::Event>& event);
    // Whether a frame drawn now could differ from the one drawn when this was last asked: asks every
    // object drawing would reach (and the masks they use), and remembers what it saw.
    bool takeChanges();
    bool takeOwnChanges() override;

    // 0, 1, 2 for the broadcast types, -1 for any other type.
    static int broadcastIndex(const std::string& type);

private:
    friend class DisplayObject;
    void addBroadcastListener(DisplayObject* object, int index);
    void removeBroadcastListener(DisplayObject* object, int index);
    void compact(int index);

    struct Listeners {
        std::vector<DisplayObject*> objects; // null where an object left; compacted after broadcasts
        size_t gaps = 0;
        int broadcasting = 0;
    };
    Listeners m_broadcast[3];
    int m_width = 0;
    int m_height = 0;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    uint32_t m_drawnColor = 0;
};

} // namespace platform::display
