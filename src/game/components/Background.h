// game/components/Background.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::components {

// Tag: its presence alone marks the entity.
class Background : public lang::Object {
    LANG_CLASS(Background)
};

} // namespace com::dravik::zantrovel::components
