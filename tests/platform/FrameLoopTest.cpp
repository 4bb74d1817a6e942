#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/media/Sound.h"

using platform::Lib;
using platform::events::Event;
using platform::events::Listener;
using platform::headless::HeadlessAudio;
using platform::headless::HeadlessDevice;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

constexpr double kRate = 61.0;
constexpr double kInterval = 1.0 / kRate;

// A headless device handed to Lib, kept reachable for the test's script.
struct Run : testing::Test {
    HeadlessDevice* device = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<HeadlessDevice>(nullptr, nullptr, HeadlessAudio::fixedDuration(0.1));
        device = owned.get();
        Lib::setDevice(std::move(owned));
    }
    void TearDown() override { Lib::reset(); }

    void create(const lang::Function<void()>& onReady) {
        Lib::create(onReady, 800, 600, kRate, 0xFFFFFF, Lib::RESIZABLE | Lib::HARDWARE | Lib::ALLOW_SHADERS, "Test");
    }
    const std::vector<double>& frameTimes() { return device->frames().frameTimes(); }
    lang::Ref<platform::media::Sound> sound() {
        return lang::make<platform::media::Sound>(device->audio().decode({}, "beep", false));
    }
};

} // namespace

TEST_F(Run, OpensTheWindowCallsReadyOnceAndReturnsOnQuit) {
    device->pushQuit(0.05);
    int ready = 0;
    create(lang::Function<void()>::fromCallable([&] {
        ++ready;
        ASSERT_TRUE(Lib::current());
        EXPECT_EQ(Lib::current()->get_stage(), Lib::stage().get());
        EXPECT_EQ(Lib::stage()->get_stageWidth(), 800);
        EXPECT_TRUE(frameTimes().empty()) << "ready comes before the first frame";
    }));
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(device->settings());
    EXPECT_EQ(device->settings()->title, "Test");
    EXPECT_EQ(device->settings()->flags, 0x8Cu);
    EXPECT_EQ(frameTimes().size(), 4u); // 0, 1/61, 2/61, 3/61
}

TEST_F(Run, FramesAreNeverCloserThanOneIntervalAndNoneIsSkippedWhileIdle) {
    device->pushQuit(1.0);
    std::vector<double> starts;
    create(lang::Function<void()>::fromCallable([&] {
        Lib::current()->addEventListener(Event::ENTER_FRAME, Listener::fromCallable([&](Event&) {
                                             starts.push_back(device->now());
                                             // Every tenth frame is slow: the next one follows at once, not an interval
                                             // later.
                                             if (starts.size() % 10 == 0) {
                                                 device->advance(0.05);
                                             }
                                         }));
    }));
    ASSERT_GT(starts.size(), 40u);
    for (size_t i = 1; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        const double gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, kInterval - 1e-9);
        EXPECT_NEAR(gap, i % 10 == 0 ? 0.05 : kInterval, 1e-9);
    }
    EXPECT_EQ(starts.size(), frameTimes().size()) << "every frame is drawn";
}

TEST_F(Run, InputReachesTheStageBetweenFrames) {
    device->pushKey(37, true, 0.1);
    device->pushKey(37, false, 0.1);
    device->pushFocus(false, 0.2);
    device->pushFocus(true, 0.3);
    device->pushResize(640, 480, 0.3);
    device->pushQuit(0.4);
    std::vector<std::string> log;
    auto note = [&](Event& event) {
        auto* key = dynamic_cast<platform::events::KeyboardEvent*>(&event);
        log.push_back(event.type + (key ? " " + std::to_string(key->keyCode) : "") + " at " +
                      std::to_string(static_cast<int>(device->now() * 1000)));
    };
    create(lang::Function<void()>::fromCallable([&] {
        auto& stage = *Lib::stage();
        for (const char* type : {"keyDown", "keyUp", "activate", "deactivate"}) {
            stage.addEventListener(type, Listener::fromCallable(note));
        }
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown 37 at 100", "keyUp 37 at 100", "deactivate at 200",
                                             "activate at 300"}));
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 640);
    EXPECT_EQ(Lib::stage()->get_stageHeight(), 480);
}

TEST_F(Run, SoundCompleteComesBetweenFramesAfterTheLastLoop) {
    device->pushQuit(1.0);
    bool inFrame = false;
    device->frames().onFrame = [&] { inFrame = false; };
    struct Played {
        int loops;
        double ends;
        std::vector<double> completions;
    };
    std::vector<Played> plays = {{0, 0.1, {}}, {2, 0.3, {}}, {-1, 0.1, {}}};
    lang::Ref<platform::media::SoundChannel> stopped;
    create(lang::Function<void()>::fromCallable([&] {
        Lib::current()->addEventListener(Event::ENTER_FRAME, Listener::fromCallable([&](Event&) { inFrame = true; }),
                                         false, 1000);
        for (auto& play : plays) {
            auto channel = sound()->play(0, play.loops);
            channel->addEventListener(Event::SOUND_COMPLETE, Listener::fromCallable([&](Event& event) {
                                          EXPECT_FALSE(inFrame) << "delivered inside a frame";
                                          EXPECT_TRUE(event.target);
                                          play.completions.push_back(device->now());
                                      }));
        }
        stopped = sound()->play();
        stopped->addEventListener(Event::SOUND_COMPLETE, Listener::fromCallable([&](Event&) {
                                      ADD_FAILURE() << "a stopped channel completed";
                                  }));
        stopped->stop();
    }));
    const auto& times = frameTimes();
    for (const auto& play : plays) {
        SCOPED_TRACE(play.loops);
        ASSERT_EQ(play.completions.size(), 1u);
        const double at = play.completions[0];
        EXPECT_GE(at, play.ends - 1e-9);
        // Delivered before the first frame that begins after the playback ended.
        for (double frame : times) {
            if (frame >= play.ends - 1e-9) {
                EXPECT_LE(at, frame);
                break;
            }
        }
    }
    EXPECT_EQ(device->headlessAudio().playingCount(), 0u);
}

TEST_F(Run, ASoundCompleteListenersExceptionLeavesTheOtherChannelsToComplete) {
    device->pushQuit(1.0);
    std::vector<std::string> completed;
    auto playTwo = lang::Function<void()>::fromCallable([&] {
        for (const char* name : {"throws", "waits"}) {
            sound()->play()->addEventListener(Event::SOUND_COMPLETE, Listener::fromCallable([&, name](Event&) {
                                                  completed.push_back(name);
                                                  if (completed.size() == 1) {
                                                      throw lang::Error("boom");
                                                  }
                                              }));
        }
    });
    EXPECT_THROW(create(playTwo), lang::Error);
    EXPECT_EQ(completed, std::vector<std::string>{"throws"});

    device->pushQuit(device->now() + 0.1);
    create(lang::Function<void()>::fromCallable([] {}));
    EXPECT_EQ(completed, (std::vector<std::string>{"throws", "waits"}));
}

TEST_F(Run, AListenersExceptionPassesOutOfCreate) {
    device->pushQuit(1.0);
    auto fail = lang::Function<void()>::fromCallable([] {
        Lib::current()->addEventListener(Event::ENTER_FRAME,
                                         Listener::fromCallable([](Event&) { throw lang::Error("boom"); }));
    });
    EXPECT_THAT([&] { create(fail); }, ThrowsMessage<lang::Error>(StrEq("boom")));
    EXPECT_EQ(frameTimes().size(), 0u) << "the frame stops at the exception";

    // The window may be asked for again after the loop ended.
    device->pushQuit(device->now());
    int ready = 0;
    create(lang::Function<void()>::fromCallable([&] { ++ready; }));
    EXPECT_EQ(ready, 1);
}

TEST(Lib, CreateNeedsADevice) {
    Lib::reset();
    EXPECT_THAT([] { Lib::create(nullptr, 10, 10); },
                ThrowsMessage<lang::Error>(StrEq("Lib.create: no device; call Lib::setDevice first")));
}
