#include <cstdio>
#include <exception>
#include <memory>
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/sdl/SdlDevice.h"
#include "startup/ApplicationMain.h"

// The game in a real window until it is closed; an error that reaches here ends it with one line.
int main() {
    int status = 0;
    try {
        // A broken installation fails here, in a moment, rather than when a round first needs the file.
        platform::Assets::checkFiles();
        platform::Lib::setDevice(std::make_unique<platform::sdl::SdlDevice>());
        ApplicationMain::main();
    } catch (const std::exception& error) {
        std::printf("Error : %s\n", error.what());
        status = 1;
    }
    // The game goes with the stage, before the device it plays on.
    platform::Lib::reset();
    return status;
}
