// lang/StringMap.cpp
#include "lang/StringMap.h"

#include "lang/Iterator.h"
#include "lang/Registration.h"

namespace {

// The keys are gathered into a list before iteration starts, so a key that set adds later is not
// in it. They come in the map's ascending order, and an empty map gives an iterator over nothing.
lang::Ref<lang::Iterator> keysOf(const lang::StringMap& map) {
    std::vector<lang::Dynamic> keys;
    for (const auto& entry : map.entries) {
        keys.emplace_back(entry.first);
    }
    return lang::make<lang::Iterator>(std::move(keys));
}

} // namespace

LANG_REGISTER(lang::StringMap, "StringMap", lang::Object, [](auto& c) {
    using M = lang::StringMap;
    c.constructor()
        .template method<&M::get>("get")
        .template method<&M::set>("set")
        .template method<&M::exists>("exists")
        .template method<&M::remove>("remove")
        .template method<&keysOf>("keys");
})
