// A private X server for the window tests, and what a window manager would do to a window.
#pragma once

#include <string>
#include <sys/types.h>
#include <SDL2/SDL.h>
#include "platform/device/Pixels.h"

namespace sdltest {

// Xvfb on a display number it picks itself, stopped when this goes.
class XServer {
public:
    static bool isInstalled();
    XServer(int width, int height); // check display() for success
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // ":N", empty when the server did not start.
    const std::string& display() const { return m_display; }
    // The whole screen, read with xwd; empty pixels when that fails.
    platform::device::Pixels screenshot() const;

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// Asks the window to close, as a window manager does (WM_DELETE_WINDOW).
bool requestClose(SDL_Window& window);

} // namespace sdltest
