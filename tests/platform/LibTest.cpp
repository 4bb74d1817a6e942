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
    device.advance(0.0175);
    EXPECT_EQ(before, 1000);
    EXPECT_EQ(Lib::getTimer() - before, 17);
    Lib::reset();
}
