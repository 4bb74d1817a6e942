// Small registered classes the lang tests work on.
#pragma once

#include <optional>
#include <string>
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace probe {

// Offers a number, an optional text, a reference and several method shapes to by-name access.
class Motion : public lang::Object {
    LANG_CLASS(Motion)
    double speed = 3.0;
    // Reads as null by name while unset.
    std::optional<std::string> label;
    // Owning, so a cycle of these would keep its members alive.
    lang::Ref<Motion> next;
    int calls = 0;

    void bump() { ++calls; }
    void bumpBy(int amount) { calls += amount; }
    double twice(double value) const { return value * 2; }
    void rename(const std::string& text) { label = text; }
    static int answer() { return 42; }
};

// Adds one member of its own, so lookups must tell own from inherited.
class FastMotion : public Motion {
    LANG_CLASS(FastMotion)
    bool boosted = false;
};

} // namespace probe
