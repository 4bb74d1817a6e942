// platform/sdl/SdlDevice.h
#pragma once

#include <memory>
#include "platform/device/Device.h"
#include "platform/sdl/Subsystem.h"
#include "platform/sdl/WindowRenderer.h"

namespace platform::sdl {

// The machine through SDL: one real window, its keyboard and window events, the performance
// counter as clock, SDL_mixer sound (silent when there is no sound device) and the SDL decoders.
class SdlDevice final : public device::Device {
public:
    SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    ~SdlDevice() override;

    void open(const device::WindowSettings& settings) override;
    device::Renderer& renderer() override;
    bool pollEvent(device::InputEvent& event) override;
    void waitUntil(double seconds) override;
    double now() const override;
    device::Audio& audio() override;
    device::Codecs& codecs() override;

    // The open window, for tests; null before open.
    SDL_Window* window() const { return m_window ? &m_window->window() : nullptr; }

private:
    bool translate(const SDL_Event& from, device::InputEvent& to);

    Uint64 m_start;
    double m_ticksPerSecond;
    std::shared_ptr<Subsystem> m_video; // declared first: it outlives the window
    std::unique_ptr<WindowRenderer> m_window;
    std::unique_ptr<device::Audio> m_audio;
    std::unique_ptr<device::Codecs> m_codecs;
    bool m_quitReported = false; // closing sends a close and a quit; one Quit is enough
};

} // namespace platform::sdl
