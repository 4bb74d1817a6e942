// input/KeyPoll.cpp
#include "input/KeyPoll.h"

#include <algorithm>
#include "lang/Class.h"
#include "lang/Error.h"
#include "platform/events/KeyboardEvent.h"

namespace net::oshvenn::input {

using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::Listener;

namespace {

// Keeps one bit per key in step with a display object's key events, so that a key can be asked
// about at any moment instead of handled as an event. The constructor subscribes four listeners
// and the destructor takes the same four off. Both key listeners go through byteFor, which finds
// the byte and the mask, and then set or clear that bit; isDown finds it again by the same
// arithmetic.
constexpr size_t kInitialBytes = 8;

// The unsigned cast turns a negative code into an index past any buffer: -1 gives 536870911, while
// the largest positive code gives 268435455.
size_t byteIndex(int32_t keyCode) {
    return static_cast<uint32_t>(keyCode) >> 3;
}

} // namespace

KeyPoll::KeyPoll(const lang::Ref<platform::display::DisplayObject>& dispObj)
    : states(kInitialBytes, 0)
    , dispObj(dispObj) {
    // A throw here leaves the destructor unrun, so it never has to remove listeners from a null
    // object.
    if (!dispObj) {
        throw lang::Error("KeyPoll needs a display object to listen to, not null");
    }
    dispObj->addEventListener(KeyboardEvent::KEY_DOWN, Listener::bindWeak<&KeyPoll::keyDownListener>(this));
    dispObj->addEventListener(KeyboardEvent::KEY_UP, Listener::bindWeak<&KeyPoll::keyUpListener>(this));
    dispObj->addEventListener(Event::ACTIVATE, Listener::bindWeak<&KeyPoll::activateListener>(this));
    dispObj->addEventListener(Event::DEACTIVATE, Listener::bindWeak<&KeyPoll::deactivateListener>(this));
}

KeyPoll::~KeyPoll() {
    dispObj->removeEventListener(KeyboardEvent::KEY_DOWN, Listener::bindWeak<&KeyPoll::keyDownListener>(this));
    dispObj->removeEventListener(KeyboardEvent::KEY_UP, Listener::bindWeak<&KeyPoll::keyUpListener>(this));
    dispObj->removeEventListener(Event::ACTIVATE, Listener::bindWeak<&KeyPoll::activateListener>(this));
    dispObj->removeEventListener(Event::DEACTIVATE, Listener::bindWeak<&KeyPoll::deactivateListener>(this));
}

bool KeyPoll::isUp(int32_t keyCode) const {
    return !isDown(keyCode);
}

bool KeyPoll::isDown(int32_t keyCode) const {
    const size_t i = byteIndex(keyCode);
    // The size test comes first because reading never grows the buffer. Code 37 is byte 4, mask
    // 32.
    return i < states.size() && (states[i] & (1u << (keyCode & 7))) != 0;
}

void KeyPoll::deactivateListener(Event& ev) {
    (void)ev;
    // The constructor makes the buffer this long and byteFor only lengthens it, so the fill stays
    // in range.
    std::fill_n(states.begin(), kInitialBytes, 0);
}

void KeyPoll::activateListener(Event& ev) {
    (void)ev;
    std::fill_n(states.begin(), kInitialBytes, 0);
}

void KeyPoll::keyUpListener(Event& ev) {
    uint8_t bit = 0;
    if (uint8_t* byte = byteFor(ev, bit)) {
        *byte &= static_cast<uint8_t>(~bit);
    }
}

void KeyPoll::keyDownListener(Event& ev) {
    uint8_t bit = 0;
    if (uint8_t* byte = byteFor(ev, bit)) {
        *byte |= bit;
    }
}

uint8_t* KeyPoll::byteFor(Event& ev, uint8_t& bit) {
    if (!KeyboardEvent::staticClass().isInstance(&ev)) {
        throw lang::Error(lang::kInvalidCast);
    }
    const int32_t keyCode = static_cast<KeyboardEvent&>(ev).keyCode;
    // Rejected before the resize below, which for -1 would ask for 536870912 bytes.
    if (keyCode < 0) {
        return nullptr;
    }
    const size_t i = byteIndex(keyCode);
    if (i >= states.size()) {
        states.resize(i + 1, 0);
    }
    bit = static_cast<uint8_t>(1u << (keyCode & 7));
    // Taken after the resize, which may move the bytes; the pointer holds only until the next one.
    return &states[i];
}

} // namespace net::oshvenn::input

LANG_REGISTER(net::oshvenn::input::KeyPoll, "net.oshvenn.input.KeyPoll", lang::Object, [](auto& c) {
    using net::oshvenn::input::KeyPoll;
    c.template field<&KeyPoll::states>("states")
        .template field<&KeyPoll::dispObj>("dispObj")
        .template method<&KeyPoll::isUp>("isUp")
        .template method<&KeyPoll::isDown>("isDown")
        .template method<&KeyPoll::byName<&KeyPoll::deactivateListener>>("deactivateListener")
        .template method<&KeyPoll::byName<&KeyPoll::activateListener>>("activateListener")
        .template method<&KeyPoll::byName<&KeyPoll::keyUpListener>>("keyUpListener")
        .template method<&KeyPoll::byName<&KeyPoll::keyDownListener>>("keyDownListener");
})
