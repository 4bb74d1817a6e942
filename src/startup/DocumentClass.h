// startup/DocumentClass.h
#pragma once

#include "game/Main.h"

// The document class the start-up falls back to when Main has no class-level main; its stage is
// always the root's, even before it is on the display list.
class DocumentClass : public com::dravik::zantrovel::Main {
    LANG_CLASS(DocumentClass)
public:
    platform::display::Stage* get_stage() const override;
};
