/*
 * Asks the current root for the stage, so a root must exist before get_stage is called.
 */
#include "startup/DocumentClass.h"

#include "platform/Lib.h"
#include "platform/display/Stage.h"

platform::display::Stage* DocumentClass::get_stage() const {
    return platform::Lib::current()->get_stage();
}

LANG_REGISTER(DocumentClass, "DocumentClass", com::dravik::zantrovel::Main,
              [](auto& c) { c.constructor().template method<&DocumentClass::get_stage>("get_stage"); })
