/*
 * Runs the windowed device on a private X server and compares the real screen with what the
 * renderers captured. The fixture starts the server and points SDL to it before a test calls open,
 * and it takes the device down before the server. Its run loop polls events, draws and waits in
 * turn, so what it returns and what is on screen belong to the same stretch of time. Further tests
 * push SDL events by hand, look at the choice of renderer, or check key codes and the failure
 * without a display, which need no server.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "XServer.h"
#include "lang/Error.h"
#include "platform/sdl/HardwareRenderer.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/Subsystem.h"
#include "platform/sdl/Window.h"

using platform::device::InputEvent;
using platform::device::Pixels;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

using Type = InputEvent::Type;

const platform::device::WindowSettings kGameWindow{800, 600, "Qel Zantrovel!", 0x8C};

// A window test's display: a private Xvfb, or a skip when Xvfb is not installed.
class WindowDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, but TearDown still
        // runs, then possibly without a server.
        if (!sdltest::XServer::isInstalled()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        server = std::make_unique<sdltest::XServer>(1024, 768);
        ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
        // Both variables must be set before open starts SDL's video; x11 is forced because the
        // close request and the screenshot work through X.
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        // The device goes first, while its X connection still has a server; Xlib ends the whole
        // process when that connection breaks.
        device.reset();
        server.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Draws frames and drains events for a while, so the server has mapped and painted the window.
    std::vector<InputEvent> run(double seconds) {
        std::vector<InputEvent> events;
        // The device must be open by now, since drawFrame asks for its renderer and that throws
        // otherwise.
        const double end = device->now() + seconds;
        while (device->now() < end) {
            InputEvent event;
            // Takes out everything that is waiting before the next frame, so a resize is handled
            // before drawing goes on.
            while (device->pollEvent(event)) {
                events.push_back(event);
            }
            drawFrame();
            device->waitUntil(device->now() + 1.0 / 61);
        }
        return events;
    }

    void drawFrame() { drawFrame(device->renderer()); }
    // Reaches beyond 800 x 600 to the right and below.
    void drawFrame(platform::device::Renderer& renderer) {
        // The stage size comes from the fixture, so the resize test can change it without other
        // drawing calls.
        renderer.beginFrame(stageWidth, stageHeight, 0xFFFFFF);
        const platform::device::Vertex triangle[] = {{100, 100}, {400, 120}, {150, 500}};
        renderer.fillTriangles(triangle, 0x80FF00FF);
        renderer.drawImage(checker, {0, 0, 2, 2}, {20, 0, 0, 20, 500, 300}, 1.0);
        // A quarter turn at half alpha: the 40 x 40 result covers x 660 to 700 and y 100 to 140.
        renderer.drawImage(checker, {0, 0, 2, 2}, {0, 20, -20, 0, 700, 100}, 0.5);
        // Spans 790 to 850 and 590 to 650: cut off at 800 x 600, whole at 900 x 650, out of sight
        // at 640 x 480.
        renderer.drawImage(checker, {0, 0, 2, 2}, {30, 0, 0, 30, 790, 590}, 1.0);
        renderer.endFrame();
    }

    std::shared_ptr<Pixels> checker =
        std::make_shared<Pixels>(Pixels{2, 2, {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0x80000000}});
    std::unique_ptr<sdltest::XServer> server;
    // Built with the fixture, before SetUp has set the environment; that works because the display
    // is needed only at open. Declared after the server, it is also destroyed before it.
    std::unique_ptr<platform::sdl::SdlDevice> device = std::make_unique<platform::sdl::SdlDevice>();
    int stageWidth = 800;
    int stageHeight = 600;
};

} // namespace

TEST(WindowDevice, WithoutADisplayOpenFailsWithOneClearLine) {
    unsetenv("DISPLAY");
    // With either display variable left set, SDL could still find a display and open would
    // succeed.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    auto device = platform::sdl::makeWindowDevice();
    // Only the start of the message is fixed, as the rest carries SDL's version and words, which
    // differ between systems.
    EXPECT_THAT([&] { device->open(kGameWindow); },
                ThrowsMessage<lang::Error>(testing::AllOf(
                    StartsWith("Cannot open the window: no display available (SDL"), Not(HasSubstr("\n")))));
    // A failed open leaves the device as if never opened: renderer throws, while pollEvent just
    // reports no event.
    EXPECT_THAT([&] { device->renderer(); }, ThrowsMessage<lang::Error>(StrEq("The window is not open")));
    InputEvent event;
    EXPECT_FALSE(device->pollEvent(event));
}

TEST_F(WindowDeviceTest, ShowsTheOffscreenPixelsInATitledResizableWindowAndReportsItsClose) {
    device->open(kGameWindow);
    SDL_Window* window = device->window();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Qel Zantrovel!");
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    EXPECT_THAT([&] { device->open(kGameWindow); }, ThrowsMessage<lang::Error>(StrEq("The window is already open")));

    // Gives the server time to map and paint the window before the two pictures are taken.
    run(0.5);
    const Pixels drawn = device->renderer().capture();
    const Pixels screen = server->screenshot();
    ASSERT_GT(screen.width, 0) << "xwd could not read the screen";
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    // The window must lie wholly on the screen, or the lookups below would leave the screenshot.
    ASSERT_TRUE(left >= 0 && top >= 0 && left + 800 <= screen.width && top + 600 <= screen.height);
    EXPECT_EQ(drawn.at(10, 10), 0xFFFFFFFF); // the background
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Alpha is masked out because the screen has none. Counting gives one failure for a
            // bad frame instead of up to 480000.
            differing += (screen.at(left + x, top + y) & 0xFFFFFF) != (drawn.at(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(differing, 0);

    ASSERT_TRUE(sdltest::requestClose(*window));
    int quits = 0;
    for (const auto& event : run(0.5)) {
        quits += event.type == Type::Quit;
    }
    // For the last window SDL reports both a window close and a quit; the device must turn them
    // into a single event.
    EXPECT_EQ(quits, 1);
}

TEST_F(WindowDeviceTest, KeysAndWindowChangesBecomePlatformEvents) {
    device->open(kGameWindow);
    run(0.2); // settle: the first focus and size events of the new window
    InputEvent event;
    while (device->pollEvent(event)) {
    } // ends SDL's poll cycle, so what is pushed next comes out in the next one
    // Window events have to carry the real id to be taken as meant for this window.
    const Uint32 id = SDL_GetWindowID(device->window());
    auto key = [](Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    auto window = [&](Uint8 change, int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = change;
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_KP_ENTER, 0);
    key(SDL_KEYDOWN, SDLK_PAGEUP, 0); // no platform code: dropped
    // Shift changes the character but not the key: a gives key code 65 with or without it, and 'A'
    // as the character here.
    key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
    window(SDL_WINDOWEVENT_FOCUS_LOST, 0, 0);
    window(SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    window(SDL_WINDOWEVENT_CLOSE, 0, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    struct Expected {
        Type type;
        int keyCode, charCode, width, height;
    };
    // Eight events go in and six come out: the page key is dropped, and the window close and
    // SDL_QUIT together give one Quit.
    const Expected expected[] = {
        {Type::KeyDown, 13, 13, 0, 0},   {Type::KeyUp, 65, 'A', 0, 0},    {Type::FocusLost, 0, 0, 0, 0},
        {Type::FocusGained, 0, 0, 0, 0}, {Type::Resized, 0, 0, 640, 480}, {Type::Quit, 0, 0, 0, 0},
    };
    std::vector<InputEvent> events;
    while (device->pollEvent(event)) {
        events.push_back(event);
    }
    // Stops here on a mismatch, since the loop indexes both lists by the same counter.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].keyCode, expected[i].keyCode);
        EXPECT_EQ(events[i].charCode, expected[i].charCode);
        EXPECT_EQ(events[i].width, expected[i].width);
        EXPECT_EQ(events[i].height, expected[i].height);
    }
}

// Whatever its size, the window shows what an offscreen frame of its size shows: the stage unscaled
// from the top-left corner, drawn or cut off as far as it reaches, the background colour beyond.
TEST_F(WindowDeviceTest, LargerAndSmallerWindowsShowTheOffscreenFrameOfTheirSize) {
    device->open(kGameWindow);
    SDL_Window* window = device->window();
    // From the top-left corner even 1000 x 700 fits on the 1024 x 768 screen.
    SDL_SetWindowPosition(window, 0, 0);
    // Grows, shrinks and grows again, so a size kept from an earlier step would show.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{640, 480}, std::pair{900, 650}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        SDL_SetWindowSize(window, width, height);
        stageWidth = width;
        stageHeight = height;
        run(0.5);
        int shownWidth = 0, shownHeight = 0, left = 0, top = 0;
        SDL_GetWindowSize(window, &shownWidth, &shownHeight);
        SDL_GetWindowPosition(window, &left, &top);
        ASSERT_EQ(shownWidth, width);
        ASSERT_EQ(shownHeight, height);
        // A fresh renderer without a window supplies the expected picture, so nothing from the
        // device under test goes into it.
        platform::sdl::OffscreenRenderer offscreen;
        drawFrame(offscreen);
        const Pixels expected = offscreen.capture();
        const Pixels screen = server->screenshot();
        ASSERT_TRUE(left >= 0 && top >= 0 && left + width <= screen.width && top + height <= screen.height);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                differing += (screen.at(left + x, top + y) & 0xFFFFFF) != (expected.at(x, y) & 0xFFFFFF);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(WindowDeviceTest, OpenGlDrawnOnTheCpuIsNoHardwareRenderer) {
    // Video must be up before SDL_CreateWindow. The order of declaration also matters at the end:
    // renderer, then window, then the subsystem are released.
    auto video = platform::sdl::Subsystem::acquire(platform::sdl::Subsystem::Kind::Video);
    ASSERT_TRUE(video);
    platform::sdl::Window window(SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window);
    platform::sdl::RendererHandle accelerated(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!accelerated) {
        GTEST_SKIP() << "no accelerated renderer on this display";
    }
    // Xvfb has no GPU: what SDL calls accelerated there is Mesa's software rasteriser.
    EXPECT_TRUE(platform::sdl::isSoftwareRasteriser(*accelerated));
    // SDL allows one renderer per window, so this one has to go; otherwise the next call could
    // fail for that reason alone.
    accelerated.reset();
    EXPECT_FALSE(platform::sdl::openHardwareRenderer(*window));
}

TEST(KeyMap, SdlKeysGetThePlatformsCodes) {
    // Code 0 means the platform has no code for the key. Left and right modifiers share one code,
    // and letters map to their capitals: SDL's a is 97 and becomes 65.
    const std::pair<SDL_Keycode, int> rows[] = {
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_ESCAPE, 27},   {SDLK_LEFT, 37},
        {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},  {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
        {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17},    {SDLK_a, 65},
        {SDLK_z, 90},      {SDLK_0, 48},        {SDLK_9, 57},     {SDLK_F1, 112},      {SDLK_F12, 123},
        {SDLK_PAGEUP, 0},  {SDLK_KP_5, 0},
    };
    for (const auto& [key, code] : rows) {
        EXPECT_EQ(platform::sdl::platformKeyCode(key), code) << SDL_GetKeyName(key);
    }
}
