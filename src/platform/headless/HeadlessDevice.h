// platform/headless/HeadlessDevice.h
#pragma once

#include <memory>
#include <optional>
#include <vector>
#include "platform/device/Device.h"
#include "platform/headless/CapturingRenderer.h"
#include "platform/headless/HeadlessAudio.h"

namespace platform::headless {

// A device without a window, for tests and scripted runs: its clock moves only when told to (or
// when the frame loop waits), its input is a script of timed events, it notes every frame, and its
// audio is silent. The renderer, the decoders and the sound decoder are handed in (the SDL offscreen
// ones for pixel tests); without them it draws nothing and cannot decode files.
class HeadlessDevice final : public device::Device {
public:
    explicit HeadlessDevice(std::unique_ptr<device::Renderer> renderer = nullptr,
                            std::unique_ptr<device::Codecs> codecs = nullptr, HeadlessAudio::Decoder decoder = nullptr);
    ~HeadlessDevice() override;

    void open(const device::WindowSettings& settings) override;
    device::Renderer& renderer() override { return m_renderer; }
    bool pollEvent(device::InputEvent& event) override;
    // Moves the clock to `seconds`, or to the time of the next scripted event if that comes first.
    void waitUntil(double seconds) override;
    double now() const override { return m_now; }
    device::Audio& audio() override { return m_audio; }
    device::Codecs& codecs() override;

    void advance(double seconds) { m_now += seconds; }
    // Queues an event that pollEvent hands out once the clock reads `atSeconds` (at once by default).
    // Events of equal time come out in the order they were pushed.
    void pushEvent(const device::InputEvent& event, double atSeconds = 0);
    void pushKey(int keyCode, bool down, double atSeconds = 0);
    void pushFocus(bool gained, double atSeconds = 0);
    void pushResize(int width, int height, double atSeconds = 0);
    void pushQuit(double atSeconds = 0);
    // Closes the window once this many frames have been drawn.
    void quitAfterFrames(size_t frames);
    // The last frame drawn.
    device::Pixels lastFrame() const { return m_renderer.capture(); }

    // The settings of the last open, if it was opened.
    const std::optional<device::WindowSettings>& settings() const { return m_settings; }
    CapturingRenderer& frames() { return m_renderer; }
    HeadlessAudio& headlessAudio() { return m_audio; }

private:
    struct Scheduled {
        double at;
        device::InputEvent event;
    };

    double m_now = 0;
    std::vector<Scheduled> m_script; // sorted by time, stable
    std::unique_ptr<device::Codecs> m_codecs;
    CapturingRenderer m_renderer;
    HeadlessAudio m_audio;
    std::optional<device::WindowSettings> m_settings;
    std::optional<size_t> m_quitAfter;
};

} // namespace platform::headless
