// platform/display/LoaderInfo.h
#pragma once

#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace platform::display {

// What loaded a display object. Nothing is loaded from outside, so it only records its loader.
class LoaderInfo : public lang::Object {
    LANG_CLASS(LoaderInfo)
    static lang::Ref<LoaderInfo> create(const lang::Ref<lang::Object>& loader);

    lang::Ref<lang::Object> loader;
};

} // namespace platform::display
