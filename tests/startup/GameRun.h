// startup/GameRun.h
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/device/Pixels.h"

namespace platform::headless {
class HeadlessDevice;
}
namespace ecs::core {
class Engine;
class Entity;
} // namespace ecs::core
namespace com::dravik::zantrovel {
class Main;
class Zantrovel;
namespace components {
class PlayingGameState;
}
namespace graphics {
class ScoreView;
}
} // namespace com::dravik::zantrovel

namespace startup_tests {

// One whole program run through the real start-up path on the headless device: the clock moves one
// frame at a time, keys are scripted from a hook called after every frame, sounds are noted as they
// start, and chosen frames are drawn offscreen and kept.
class GameRun {
public:
    struct Options {
        bool draw = true; // draw frames offscreen when asked (drawNextFrame), else never
        uint64_t randomSeed = 7;
        // Draw each asked frame on SDL's general path too and compare (see framesDiffering).
        bool compareGeneralPath = false;
    };
    // Called after every frame; returns false to close the window.
    using Hook = std::function<bool(GameRun&)>;

    explicit GameRun(Options options);
    GameRun()
        : GameRun(Options{}) {}
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Runs ApplicationMain::main until the hook ends it (or `maxSeconds` of game time have passed).
    void run(const Hook& hook, double maxSeconds = 3600.0);

    // The frame just finished: its number from 0 and the clock reading in seconds.
    int frame() const { return m_frame; }
    double now() const;

    // Presses or releases a key before the next frame.
    void key(int keyCode, bool down);
    bool isHeld(int keyCode) const;
    void releaseAll();

    // Draws the next frame; capture() is that picture until another frame is drawn.
    void drawNextFrame();
    const platform::device::Pixels& capture() const { return m_capture; }
    // With compareGeneralPath: the frames drawn both ways, and those whose pixels differed.
    int framesCompared() const;
    int framesDiffering() const;

    // The assets of the sounds started so far, in order.
    const std::vector<std::string>& soundsStarted() const { return m_sounds; }
    int timesStarted(const std::string& asset) const;

    platform::headless::HeadlessDevice& device() const { return *m_device; }
    com::dravik::zantrovel::Main* main() const;
    com::dravik::zantrovel::Zantrovel* game() const;
    ecs::core::Engine& engine() const;
    // The round state of the game entity.
    com::dravik::zantrovel::components::PlayingGameState& state() const;
    // The entities with a component of the class of that dotted name.
    std::vector<ecs::core::Entity*> entitiesWith(const std::string& componentClass) const;
    com::dravik::zantrovel::graphics::ScoreView& scoreView() const;

    struct Place {
        double x = 0;
        double y = 0;
    };
    Place playerPosition() const;
    // "left" or "right".
    std::string playerFacing() const;
    std::vector<Place> enemyPositions() const;
    // Enemies that came to a stop at the bottom.
    int stoppedEnemies() const;

private:
    void afterFrame();

    Options m_options;
    platform::headless::HeadlessDevice* m_device = nullptr; // owned by the platform while it runs
    Hook m_hook;
    double m_maxSeconds = 0;
    int m_frame = -1;
    bool m_drawNext = false;
    bool m_closing = false;
    std::vector<bool> m_held;
    platform::device::Pixels m_capture;
    std::vector<std::string> m_sounds;
    struct Switch;
    Switch* m_switch = nullptr; // owned by the device's renderer
};

} // namespace startup_tests
