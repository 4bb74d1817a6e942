// platform/sdl/SystemLeaks.cpp
// The reviewed list of leaks that LeakSanitizer is to ignore: blocks that the system's display,
// GL and sound libraries keep until the process ends, which nothing of ours can free. Each entry
// names a library, never a function or file of ours, so a leak of our own code is always reported.
// Compiled into every program that links the SDL device, and only into sanitizer builds.
#if defined(__SANITIZE_ADDRESS__)

#include <sanitizer/lsan_interface.h>

// LeakSanitizer can name the library of a leak only while it is loaded, and SDL and the GL loader
// unload theirs when the window closes; in these builds they stay loaded until the process ends.
extern "C" int dlclose(void*) {
    return 0;
}

// The list is part of the build, so which entries a run used is no news on standard error.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    // The D-Bus connection SDL opens to ask for the screen saver: libdbus keeps its message buffers
    // for the process (SDL_Quit shuts D-Bus down, but the library's own caches stay).
    return "leak:libdbus-1.so\n";
}

#endif
