/*
 * Steps a headless device's clock by hand and checks the times, in seconds, that a frame tick
 * provider passes to its listeners on enterFrame events. The fixture installs the device before
 * each test and resets the platform afterwards; recorder collects the times in received. The first
 * test checks the arithmetic, the others when ticks happen: between start and stop, and no longer
 * once the provider is gone.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "ecs/core/Engine.h"
#include "ecs/tick/FrameTickProvider.h"
#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/headless/HeadlessDevice.h"

using ecs::tick::FrameTickProvider;
using platform::display::Sprite;

namespace {

class FrameTicks : public testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<platform::headless::HeadlessDevice>();
        // Taken before the move: the platform owns the device from then on, and this plain pointer
        // serves until TearDown resets it.
        m_device = device.get();
        platform::Lib::setDevice(std::move(device));
    }
    void TearDown() override { platform::Lib::reset(); }

    // Sets the clock so that the platform's timer reads `ms`.
    void clockAt(int64_t ms) { m_device->advance((ms + 0.5) / 1000.0 - m_device->now()); }

    void frame(Sprite& sprite) { sprite.dispatchEvent(lang::make<platform::events::Event>("enterFrame")); }

    // A listener that records what it receives.
    FrameTickProvider::Listener recorder() {
        return FrameTickProvider::Listener::fromCallable([this](double time) { received.push_back(time); });
    }

    std::vector<double> received;

private:
    platform::headless::HeadlessDevice* m_device = nullptr;
};

} // namespace

TEST_F(FrameTicks, DispatchTheMeasuredTimeBoundedThenAdjusted) {
    struct Row {
        const char* name;
        double maximum;
        double adjustment;
        std::vector<int64_t> readings; // ms on the clock at start, then at each frame
        std::vector<double> times;
    };
    // In the first row that is bounded, then doubled, 250 ms pass: 0.25 s is cut to 0.1 and then
    // doubled to 0.2, where doubling first would end at 0.1. Across the wrap, the 32-bit
    // difference between -2147483296 and 2147483000 is still 1000 ms, or 1.0 s.
    const Row rows[] = {
        {"17 ms", 1e16, 1.0, {1000, 1017}, {0.017}},
        {"frames within one millisecond", 1e16, 1.0, {990, 1000, 1000}, {0.010, 0.0}},
        {"a pause of 5 s with the default bound", 1e16, 1.0, {1000, 6000}, {5.0}},
        {"bounded", 0.1, 1.0, {1000, 1250}, {0.1}},
        {"bounded, then doubled", 0.1, 2.0, {1000, 1250}, {0.2}},
        {"halved", 1e16, 0.5, {1000, 1020}, {0.01}},
        // The timer wraps past 2^31 ms: the readings go from 2147483000 to -2147483296.
        {"across the timer's wrap", 1e16, 1.0, {2147483000, 2147484000}, {1.0}},
        {"across the wrap, bounded, then doubled", 0.1, 2.0, {2147483500, 2147483750}, {0.2}},
        {"the second wrap", 1e16, 1.0, {4294967000, 4294967017}, {0.017}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        received.clear();
        auto sprite = lang::make<Sprite>();
        auto provider = lang::make<FrameTickProvider>(sprite, row.maximum);
        provider->timeAdjustment = row.adjustment;
        provider->add(recorder());
        // The clock has to stand at the first reading before start, because the first frame is
        // measured from there. Between rows it may also move back, as from 1017 to 990.
        clockAt(row.readings[0]);
        provider->start();
        for (size_t i = 1; i < row.readings.size(); ++i) {
            clockAt(row.readings[i]);
            frame(*sprite);
        }
        ASSERT_EQ(received.size(), row.times.size());
        for (size_t i = 0; i < received.size(); ++i) {
            EXPECT_DOUBLE_EQ(received[i], row.times[i]);
        }
    }
}

TEST_F(FrameTicks, OnlyAStartedProviderTicksAndEachListenerOnce) {
    auto sprite = lang::make<Sprite>();
    auto provider = lang::make<FrameTickProvider>(sprite);
    auto listener = recorder();
    provider->add(listener);
    provider->add(listener);
    frame(*sprite);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(provider->playing);

    provider->start();
    EXPECT_TRUE(provider->playing);
    frame(*sprite);
    EXPECT_EQ(received.size(), 1u);

    provider->stop();
    EXPECT_FALSE(provider->playing);
    frame(*sprite);
    EXPECT_EQ(received.size(), 1u);

    // The provider runs again here, so the unchanged count is due to the removed listener and not
    // to a stop.
    provider->start();
    provider->remove(listener);
    frame(*sprite);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(FrameTicks, TheStagesFrameBroadcastDrivesAnEngine) {
    auto stage = lang::make<platform::display::Stage>(800, 600);
    auto container = lang::make<Sprite>();
    stage->addChild(container);
    auto engine = lang::make<ecs::core::Engine>();
    int completions = 0;
    engine->updateComplete.add(ecs::signals::Signal0::Listener::fromCallable([&] { ++completions; }));
    {
        // This block holds the sole outside reference to the provider, so its end destroys it;
        // what the provider registered on the container must therefore not keep it alive.
        lang::Ref<ecs::tick::ITickProvider> provider = lang::make<FrameTickProvider>(container);
        provider->add(FrameTickProvider::Listener::bind<&ecs::core::Engine::update>(engine.get()));
        provider->start();
        stage->broadcast("enterFrame");
        stage->broadcast("enterFrame");
        EXPECT_EQ(completions, 2);
    }
    stage->broadcast("enterFrame"); // a provider that is gone has taken its listener off
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(container->hasEventListener("enterFrame"));
}
