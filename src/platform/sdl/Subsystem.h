// platform/sdl/Subsystem.h
#pragma once

#include <memory>

namespace platform::sdl {

// A reference-counted start of one SDL library part: the first holder starts it, the last one to let go
// shuts it down, so tests may make and drop devices freely. Main thread only.
class Subsystem {
public:
    enum class Kind { Video, Audio, Fonts, Images };

    // Null when the part cannot start; sdlError() says why.
    static std::shared_ptr<Subsystem> acquire(Kind kind);

    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem();

private:
    explicit Subsystem(Kind kind)
        : m_kind(kind) {}
    Kind m_kind;
};

} // namespace platform::sdl
