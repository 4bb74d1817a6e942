// input/KeyPoll.h
#pragma once

#include <cstdint>
#include <vector>
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

namespace net::oshvenn::input {

// The keyboard as a state to poll: one bit per key code, set by "keyDown" and cleared by "keyUp"
// on one display object; "activate" and "deactivate" forget the held keys of codes 0 to 63.
// The poller holds the display object; the object's listeners point back without owning, and the
// poller removes them when it goes, so neither keeps the other alive in a cycle.
class KeyPoll : public lang::Object {
    LANG_CLASS(KeyPoll)
    explicit KeyPoll(const lang::Ref<platform::display::DisplayObject>& dispObj);
    ~KeyPoll() override;
    KeyPoll(const KeyPoll&) = delete;
    KeyPoll& operator=(const KeyPoll&) = delete;

    // Bit (code mod 8) of byte (code div 8); grows, zero-filled, for larger codes, never shrinks.
    std::vector<uint8_t> states;
    const lang::Ref<platform::display::DisplayObject> dispObj;

    // A code beyond the buffer (a negative one included) reads as up.
    virtual bool isUp(int32_t keyCode) const;
    virtual bool isDown(int32_t keyCode) const;
    virtual void deactivateListener(platform::events::Event& ev);
    virtual void activateListener(platform::events::Event& ev);
    // Key events of a negative code are ignored: their byte lies beyond any buffer.
    virtual void keyUpListener(platform::events::Event& ev);
    virtual void keyDownListener(platform::events::Event& ev);

private:
    // The listeners by name take the event as a value; a null one changes nothing.
    template <void (KeyPoll::*Listener)(platform::events::Event&)>
    void byName(lang::Ref<platform::events::Event> ev) {
        if (ev) {
            (this->*Listener)(*ev);
        }
    }

    uint8_t* byteFor(platform::events::Event& ev, uint8_t& bit);
};

} // namespace net::oshvenn::input
