// platform/display/LoaderInfo.cpp
#include "platform/display/LoaderInfo.h"

namespace platform::display {

// Makes a record that holds a reference to the given loader, and registers the type with that
// loader as a field.
lang::Ref<LoaderInfo> LoaderInfo::create(const lang::Ref<lang::Object>& loader) {
    auto info = lang::make<LoaderInfo>();
    info->loader = loader;
    return info;
}

} // namespace platform::display

LANG_REGISTER(platform::display::LoaderInfo, "platform.display.LoaderInfo", lang::Object,
              [](auto& c) { c.constructor().template field<&platform::display::LoaderInfo::loader>("loader"); })
