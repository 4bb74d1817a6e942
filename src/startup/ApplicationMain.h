// startup/ApplicationMain.h
#pragma once

#include <cstdint>
#include <string>
#include "lang/Dynamic.h"
#include "lang/Registration.h"

namespace platform::display {
class Sprite;
}

// The program's entry: gives the application its identity, opens the window and, once it is ready,
// puts the document sprite on the stage. Class-level members only.
class ApplicationMain : public lang::Object {
    LANG_CLASS(ApplicationMain)
public:
    ApplicationMain() = delete;

    // Runs the program until its window is closed.
    static void main();
    // The asset of a listed id, loaded by its kind; "Asset does not exist: " + id otherwise.
    static lang::Dynamic getAsset(std::string id);
    // Letterboxes the root into forceWidth x forceHeight, painting barA and barB over the margins.
    static void applyScale();

    static lang::Ref<platform::display::Sprite> barA;
    static lang::Ref<platform::display::Sprite> barB;
    static lang::Ref<platform::display::Sprite> container;
    static int32_t forceHeight;
    static int32_t forceWidth;

private:
    static void onWindowReady();
};
