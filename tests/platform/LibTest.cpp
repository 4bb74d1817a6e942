/*
 * Checks that the timer follows the clock of the installed device, which each test moves by hand
 * through a reference taken before ownership passes to Lib.
 */
#include <gtest/gtest.h>
#include "platform/Lib.h"
#include "platform/headless/HeadlessDevice.h"

using platform::Lib;
using platform::headless::HeadlessDevice;

TEST(Lib, TimerReadsTheDeviceClockInWholeMilliseconds) {
    auto owned = std::make_unique<HeadlessDevice>();
    HeadlessDevice& device = *owned;
    Lib::setDevice(std::move(owned));
    device.advance(1.0);
    const int before = Lib::getTimer();
    // The clock now stands at 1017.5 ms; cutting gives 1017, while rounding up would make the
    // difference 18.
    device.advance(0.0175);
    EXPECT_EQ(before, 1000);
    EXPECT_EQ(Lib::getTimer() - before, 17);
    Lib::reset();
}

TEST(Lib, TimerWrapsAsAnIntAfterAboutTwentyFiveDays) {
    auto owned = std::make_unique<HeadlessDevice>();
    HeadlessDevice& device = *owned;
    Lib::setDevice(std::move(owned));
    // The first start is 2147483646.5 ms, just under the int limit of 2147483647, so 17 ms more
    // crosses it; the second is already past it.
    for (double start : {2147483.6465, 3'000'000.0}) {
        SCOPED_TRACE(start);
        device.advance(start - device.now());
        const int before = Lib::getTimer();
        device.advance(0.017);
        // Unsigned subtraction works modulo 2^32, so the difference is 17 even when the sign flips
        // in between.
        EXPECT_EQ(static_cast<uint32_t>(Lib::getTimer()) - static_cast<uint32_t>(before), 17u);
    }
    Lib::reset();
}
