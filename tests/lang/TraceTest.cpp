/*
 * Checks the text that tracing writes to standard output by capturing it.
 */
#include <gtest/gtest.h>
#include "lang/Trace.h"

TEST(Trace, WritesFileLineAndMessage) {
    testing::internal::CaptureStdout();
    lang::trace("NO ANIMATION walk", {"SpriteAnimation", 97, "com.dravik.SpriteAnimation", "play"});
    LANG_TRACE("here");
    std::string out = testing::internal::GetCapturedStdout();
    // Cuts after the first newline, because the output of LANG_TRACE follows.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "SpriteAnimation:97: NO ANIMATION walk\n");
    EXPECT_NE(out.find("TraceTest:"), std::string::npos);
    EXPECT_EQ(lang::sourceName("src/support/Util.cpp"), "Util");
}
