// platform/sdl/SystemLeaks.h
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::sdl {

// While one lives, LeakSanitizer ignores what this thread allocates. Only around calls into the
// display libraries SDL starts (X11 input methods, D-Bus), which keep blocks that nothing can free.
class SystemLeaks {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemLeaks() {
        __lsan_disable();
    }
    ~SystemLeaks() {
        __lsan_enable();
    }
#else
    SystemLeaks() {} // user-provided, so holding one is no unused variable
#endif
    SystemLeaks(const SystemLeaks&) = delete;
    SystemLeaks& operator=(const SystemLeaks&) = delete;
};

} // namespace platform::sdl
