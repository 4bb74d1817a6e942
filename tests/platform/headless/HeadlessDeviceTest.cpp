/*
 * Drives the headless device by hand: its clock moves only when a test waits or advances it, so
 * input events and silent playbacks can be checked at exact times without sleeping. Events are
 * queued with a due time and polled once the clock has reached it; finished playbacks are
 * collected in the same way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "lang/Error.h"
#include "platform/Offscreen.h"
#include "platform/headless/HeadlessDevice.h"

using platform::device::ChannelId;
using platform::device::InputEvent;
using platform::headless::HeadlessDevice;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(HeadlessDevice, ScriptedEventsComeOutWhenTheirTimeHasCome) {
    HeadlessDevice device;
    device.pushKey(65, true, 0.5);
    device.pushQuit(0.5);
    device.pushFocus(false); // at once
    InputEvent event;
    ASSERT_TRUE(device.pollEvent(event));
    EXPECT_EQ(event.type, InputEvent::Type::FocusLost);
    // The clock still stands before 0.5, so the key and the quit event stay queued.
    EXPECT_FALSE(device.pollEvent(event));

    device.waitUntil(2.0); // wakes for the next event
    EXPECT_DOUBLE_EQ(device.now(), 0.5);
    ASSERT_TRUE(device.pollEvent(event));
    EXPECT_EQ(event.type, InputEvent::Type::KeyDown);
    EXPECT_EQ(event.keyCode, 65);
    // Both events were due at 0.5 and come out in the order they were pushed.
    ASSERT_TRUE(device.pollEvent(event));
    EXPECT_EQ(event.type, InputEvent::Type::Quit);
    device.waitUntil(0.25); // never backwards
    EXPECT_DOUBLE_EQ(device.now(), 0.5);
    // With no event left to wake for, the wait runs to its full time.
    device.waitUntil(2.0);
    EXPECT_DOUBLE_EQ(device.now(), 2.0);
}

TEST(HeadlessDevice, SilentPlaybacksOfRealFilesFinishOnTheClock) {
    auto device = offscreen::makeDevice();
    auto& audio = device->audio();
    auto sound = audio.decode(offscreen::wav(0.25), "quarter.wav", false);
    EXPECT_NEAR(sound->duration(), 0.25, 1e-3);
    EXPECT_TRUE(audio.isSilent());
    // Expected ends on the clock: once at 0.25, twice at 0.5 for its two rounds, late at 0.05 as
    // it starts 0.2 into the sound, and negative at 0.25 because it plays a single time.
    const ChannelId once = audio.play(sound, 0, 0);
    const ChannelId twice = audio.play(sound, 0, 1);
    const ChannelId late = audio.play(sound, 0.2, 0);
    const ChannelId negative = audio.play(sound, 0, -1);
    const ChannelId stopped = audio.play(sound, 0, 0);
    audio.stop(stopped);
    std::vector<ChannelId> finished;
    device->advance(0.1);
    audio.takeFinished(finished);
    EXPECT_EQ(finished, (std::vector<ChannelId>{late}));
    device->advance(0.2);
    // takeFinished appends to the vector, so the list grows over the three checks made at 0.1, 0.3
    // and 0.6.
    audio.takeFinished(finished);
    EXPECT_EQ(finished, (std::vector<ChannelId>{late, once, negative}));
    device->advance(0.3);
    audio.takeFinished(finished);
    EXPECT_EQ(finished, (std::vector<ChannelId>{late, once, negative, twice}));

    EXPECT_THAT(
        [&] {
            audio.decode(std::vector<unsigned char>{1, 2, 3}, "broken.wav", false);
        },
        ThrowsMessage<lang::Error>(HasSubstr("broken.wav")));
}

TEST(HeadlessDevice, WithoutDecodersItSaysSo) {
    HeadlessDevice device;
    EXPECT_THAT([&] { device.codecs(); },
                ThrowsMessage<lang::Error>(HasSubstr("The headless device was made without decoders")));
    EXPECT_THAT([&] { device.audio().decode({}, "x.wav", false); },
                ThrowsMessage<lang::Error>(HasSubstr("No sound decoder for x.wav")));
}
