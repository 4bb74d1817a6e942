#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "Probe.h"
#include "lang/CallSite.h"
#include "lang/Error.h"

using testing::StrEq;
using testing::ThrowsMessage;

TEST(CallSite, TryGetSaysWhenTheClassHasNoSuchMember) {
    auto motion = lang::make<probe::Motion>();
    auto fast = lang::make<probe::FastMotion>();
    lang::CallSite speed("speed");
    lang::CallSite bump("bump");
    lang::CallSite boosted("boosted");

    EXPECT_EQ(speed.tryGet(motion.get()), lang::Dynamic(3.0));
    EXPECT_EQ(speed.tryGet(fast.get()), lang::Dynamic(3.0)); // inherited, after a change of class
    EXPECT_EQ(boosted.tryGet(fast.get()), lang::Dynamic(false));
    EXPECT_EQ(boosted.tryGet(motion.get()), std::nullopt); // back to a class without it
    EXPECT_THAT([&] { boosted.get(motion.get()); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));

    const auto bound = bump.tryGet(motion.get()); // a method reads as the method bound to its instance
    ASSERT_TRUE(bound);
    bound->asFunction()({});
    EXPECT_EQ(motion->calls, 1);
}
