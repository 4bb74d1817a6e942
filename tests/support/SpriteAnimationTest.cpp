/*
 * Checks how SpriteAnimation picks a cell of a sheet and moves through its frames over time. Most
 * tests follow one path: add animations, play one by id, feed elapsed times to update, then read
 * currentColumn and the playing state. Callbacks have to be set after play, which clears them.
 * Most views have no bitmap, because stepping and placement work without one. The last tests drive
 * a derived view by name, count its allocations and look at the message for a sheet that is too
 * small.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CountingNew.h"
#include "lang/CallSite.h"
#include "lang/Class.h"
#include "lang/Registration.h"
#include "support/SpriteAnimation.h"

using com::dravik::SpriteAnimation;

namespace anim_test {

// A view as the game derives them: its animations registered in its constructor.
class WalkerView : public SpriteAnimation {
    // Together with the registration below, this lets a test create the view from its class name
    // and call its members by name.
    LANG_CLASS(WalkerView)
    WalkerView()
        : SpriteAnimation(nullptr, 32, 32, 2) {
        // Both animations must be added before play, which looks the id up among the entries
        // present at that moment.
        addAnimation("stand", frames({0, 1}), 5, true);
        addAnimation("walk", frames({0, 2, 3, 4}), 10, true);
        play("walk");
    }
};

} // namespace anim_test

// The constructor is registered too, since createInstance is used on the class found by this name.
LANG_REGISTER(anim_test::WalkerView, "anim_test.WalkerView", com::dravik::SpriteAnimation,
              [](auto& c) { c.constructor(); })

namespace {

lang::Ref<SpriteAnimation> sheet(int32_t width = 32, int32_t height = 32, int32_t scale = 2) {
    return lang::make<SpriteAnimation>(nullptr, width, height, scale);
}

// Runs the updates and lists the column shown after each.
std::vector<int32_t> columnsAfter(SpriteAnimation& animation, const std::vector<double>& times) {
    std::vector<int32_t> columns;
    for (double time : times) {
        animation.update(time);
        columns.push_back(animation.currentColumn);
    }
    return columns;
}

// Returns what the action printed to standard output; an empty string means it traced nothing.
std::string traced(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// The callback holds a reference to calls, so that variable must outlive each animation that can
// still run it.
lang::Function<void()> counter(int& calls) {
    return lang::Function<void()>::fromCallable([&calls] { ++calls; });
}

} // namespace

// A 40 x 32 cell at scale 2 covers 80 x 64, and centring it on the origin puts the mask's corner
// at (-40, -32). The mask is a child like the bitmap but is itself not visible. The last check
// shows that the scale is 1 when left out.
TEST(SpriteAnimation, BuildsAScaledSheetUnderAnInvisibleOneCellMask) {
    auto animation = sheet(40, 32, 2);
    ASSERT_EQ(animation->get_numChildren(), 2);
    EXPECT_EQ(animation->getChildAt(0), animation->bmp);
    EXPECT_EQ(animation->getChildAt(1), animation->maskShape);
    EXPECT_EQ(animation->bmp->get_mask(), animation->maskShape);
    EXPECT_FALSE(animation->maskShape->visible);
    EXPECT_EQ(animation->bmp->scaleX, 2.0);
    EXPECT_EQ(animation->bmp->scaleY, 2.0);
    auto mask = animation->maskShape->graphics->bounds();
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(mask->x, -40.0);
    EXPECT_EQ(mask->y, -32.0);
    EXPECT_EQ(mask->width, 80.0);
    EXPECT_EQ(mask->height, 64.0);
    EXPECT_EQ(lang::make<SpriteAnimation>(nullptr, 8, 8)->spriteScale, 1);
}

TEST(SpriteAnimation, StepsOneFrameWhenItsTimeIsReached) {
    struct Row {
        const char* what;
        std::vector<int32_t> frames;
        int32_t fps;
        bool loop;
        std::vector<double> times;
        std::vector<int32_t> columns;
        bool playingAtEnd;
    };
    // At 20 frames per second a frame lasts 0.05. In the first row 0.025 + 0.025 reaches it and
    // shows column 2; 0.04 + 0.01 reaches it again, but there is no further frame, so playing
    // stops and later updates change nothing. In the second row an update of 0 steps when no time
    // has accumulated, while 0.05 is short of the 0.1 needed.
    const Row rows[] = {
        {"two frames, no loop, stops on the last",
         {0, 2},
         20,
         false,
         {0.025, 0.025, 0.04, 0.01, 0.05, 1.0},
         {0, 2, 2, 2, 2, 2},
         false},
        {"a zero step right after the start steps at once", {5, 6, 7}, 10, true, {0.0, 0.0, 0.05}, {6, 7, 7}, true},
        {"a long update steps only one frame", {5, 6, 7}, 10, true, {1.0, 1.0, 1.0}, {6, 7, 5}, true},
        {"loops back to the first frame", {1, 2}, 10, true, {0.1, 0.1, 0.1}, {2, 1, 2}, true},
        {"one looping frame stays on its column", {3}, 10, true, {0.1, 0.1}, {3, 3}, true},
        {"rate 0 steps on every update", {1, 2, 3}, 0, true, {0.001, 0.001, 0.001}, {2, 3, 1}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto animation = sheet();
        animation->addAnimation("a", std::make_shared<const std::vector<int32_t>>(row.frames), row.fps, row.loop);
        animation->play("a");
        // The first frame shows as soon as play returns, before any update.
        EXPECT_EQ(animation->currentColumn, row.frames[0]);
        EXPECT_EQ(columnsAfter(*animation, row.times), row.columns);
        EXPECT_EQ(animation->isPlaying, row.playingAtEnd);
    }
}

// Column 3 lies 3 * 40 * 2 = 240 to the right in the scaled sheet. The bitmap moves left by that
// and by half a cell, 40, to x = -280, which brings the cell under the fixed mask. The y position
// is just half the scaled height.
TEST(SpriteAnimation, PutsTheCurrentCellUnderTheMask) {
    auto animation = sheet(40, 32, 2);
    animation->addAnimation("a", SpriteAnimation::frames({3}));
    animation->play("a");
    EXPECT_EQ(animation->bmp->x, -(3 * 40 * 2) - 40.0);
    EXPECT_EQ(animation->bmp->y, -32.0);
}

TEST(SpriteAnimation, PlaySelectsTheLastEntryOfTheIdAndRestarts) {
    auto animation = sheet();
    auto shared = SpriteAnimation::frames({4, 5});
    animation->addAnimation("walk", SpriteAnimation::frames({0, 1}), 5, false);
    animation->addAnimation("walk", shared, 10, true);
    int calls = 0;
    animation->play("walk");
    EXPECT_EQ(animation->activeAnimation, shared); // the same list, not a copy
    EXPECT_EQ(animation->activeFps, 10);
    EXPECT_TRUE(animation->activeLoop);
    EXPECT_EQ(animation->activeTimePerFrame, 0.1);
    // This moves to the second frame, so the checks after the next play show a real restart and
    // not the state left by the first.
    animation->update(0.1);
    animation->onEndAnimation = counter(calls);
    animation->onLoopAnimation = counter(calls);
    animation->play("walk");
    EXPECT_EQ(animation->currentFrame, 0);
    EXPECT_EQ(animation->currentColumn, 4);
    EXPECT_TRUE(animation->onEndAnimation.isNull());
    EXPECT_TRUE(animation->onLoopAnimation.isNull());
}

// Two updates of 0.1 bring "walk" to frame index 2 before it is stopped. Playing an id that was
// never added leaves the id and the frame alone, but still resumes playing and clears the
// callbacks, without a trace.
TEST(SpriteAnimation, PlayOfAnUnknownIdKeepsTheSelectionAndResumes) {
    auto animation = sheet();
    animation->addAnimation("walk", SpriteAnimation::frames({0, 1, 2, 3}), 10, true);
    animation->play("walk");
    columnsAfter(*animation, {0.1, 0.1});
    animation->stop();
    int calls = 0;
    animation->onLoopAnimation = counter(calls);
    EXPECT_EQ(traced([&] { animation->play("run"); }), "");
    EXPECT_EQ(animation->activeId, "walk");
    EXPECT_EQ(animation->currentFrame, 2);
    EXPECT_TRUE(animation->isPlaying);
    EXPECT_TRUE(animation->onLoopAnimation.isNull());
}

TEST(SpriteAnimation, PlayWithoutFramesTracesAndSelectsNothing) {
    struct Row {
        const char* what;
        std::optional<std::string> played;
        std::string trace;
    };
    // The trace shows the selected id, not the requested one: asking for "run" with nothing
    // selected prints null. An entry with an empty frame list does get as far as being named, yet
    // no id stays selected afterwards.
    const Row rows[] = {
        {"an empty frame list", "empty", "SpriteAnimation:97: NO ANIMATION empty\n"},
        {"nothing selected ever", "run", "SpriteAnimation:97: NO ANIMATION null\n"},
        {"a null id matches no entry", std::nullopt, "SpriteAnimation:97: NO ANIMATION null\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto animation = sheet();
        animation->addAnimation("empty", SpriteAnimation::frames({}));
        animation->addAnimation(std::nullopt, SpriteAnimation::frames({1}));
        EXPECT_EQ(traced([&] { animation->play(row.played); }), row.trace);
        EXPECT_EQ(animation->activeId, std::nullopt);
        // Column 0 proves that the entry added with a null id was not taken, as its single frame
        // would show column 1.
        EXPECT_EQ(columnsAfter(*animation, {0.0, 1.0}), (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(animation->currentFrame, 0);
    }
}

// The 0.0625 gathered under "slow" is half of the 0.125 that a frame of "fast" lasts, so the
// second 0.0625 completes it. Both values are exact in binary, which keeps rounding out of the
// comparison.
TEST(SpriteAnimation, PlayKeepsTheTimeAccumulatedBefore) {
    auto animation = sheet();
    animation->addAnimation("slow", SpriteAnimation::frames({0, 1}), 1, true);
    animation->addAnimation("fast", SpriteAnimation::frames({5, 6}), 8, true);
    animation->play("slow");
    animation->update(0.0625);
    animation->play("fast");
    animation->update(0.0625);
    EXPECT_EQ(animation->currentColumn, 6);
}

TEST(SpriteAnimation, CallbacksFollowTheSteps) {
    auto animation = sheet();
    animation->addAnimation("loop", SpriteAnimation::frames({0, 1, 2, 3}), 10, true);
    animation->addAnimation("once", SpriteAnimation::frames({0, 1}), 10, false);
    int loops = 0;
    animation->play("loop");
    animation->onLoopAnimation = counter(loops);
    // Four updates run through columns 1, 2, 3 and back to 0.
    columnsAfter(*animation, {0.1, 0.1, 0.1, 0.1});
    EXPECT_EQ(loops, 4); // every step of the cycle, not once per cycle

    int ends = 0;
    animation->play("once");
    animation->onEndAnimation = counter(ends);
    // The step onto the last frame is not the end; the animation ends when that frame's time has
    // also run out.
    columnsAfter(*animation, {0.1});
    EXPECT_EQ(ends, 0);
    // The first of these updates ends the animation. The second finds it stopped, and the callback
    // already cleared, so the count stays at 1.
    columnsAfter(*animation, {0.1, 0.1});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(animation->onEndAnimation.isNull());
}

TEST(SpriteAnimation, AnEndedAnimationGoesOnToTheDefault) {
    auto animation = sheet();
    animation->addAnimation("splat", SpriteAnimation::frames({0, 1}), 10, false);
    animation->addAnimation("idle", SpriteAnimation::frames({7, 8}), 10, true);
    animation->defaultAnimation = "idle";
    animation->play("splat");
    columnsAfter(*animation, {0.1});
    EXPECT_EQ(animation->activeId, "splat");
    EXPECT_EQ(columnsAfter(*animation, {0.1}), std::vector<int32_t>{7}); // within the update that ended it
    EXPECT_EQ(animation->activeId, "idle");
    EXPECT_TRUE(animation->isPlaying);

    // An end callback that starts another animation keeps it from the default.
    animation->play("splat");
    // The end callback runs before the default is considered. Since it has started "splat" again,
    // "idle" is not played.
    animation->onEndAnimation = lang::Function<void()>::fromCallable([&] { animation->play("splat"); });
    columnsAfter(*animation, {0.1, 0.1});
    EXPECT_EQ(animation->activeId, "splat");
}

TEST(SpriteAnimation, StopNextAndContinueStepByHand) {
    auto animation = sheet();
    animation->addAnimation("once", SpriteAnimation::frames({4, 5, 6}), 10, false);
    animation->play("once");
    // Half of the frame's 0.1 has passed when the animation is stopped, and the following update
    // of 1.0 adds nothing to it.
    animation->update(0.05);
    animation->stop();
    EXPECT_EQ(columnsAfter(*animation, {1.0}), std::vector<int32_t>{4});
    EXPECT_EQ(animation->timeSinceLastFrame, 0.05); // kept while stopped

    // A step by hand works while stopped, leaves the animation stopped and resets the accumulated
    // time.
    animation->next();
    EXPECT_EQ(animation->currentColumn, 5);
    EXPECT_FALSE(animation->isPlaying);
    EXPECT_EQ(animation->timeSinceLastFrame, 0.0);

    int ends = 0;
    animation->onEndAnimation = counter(ends);
    // Unlike next, continueAnimation also turns playing on. Reaching the end this way does not run
    // the end callback; only update does that in these tests.
    animation->continueAnimation();
    animation->continueAnimation(); // the end of the list: stays on the last frame
    EXPECT_EQ(animation->currentColumn, 6);
    EXPECT_TRUE(animation->isPlaying);
    EXPECT_EQ(ends, 0);

    // With nothing selected there is no frame to step to, yet the view still counts as playing.
    auto none = sheet();
    none->continueAnimation();
    EXPECT_TRUE(none->isPlaying);
    EXPECT_EQ(none->currentFrame, 0);
}

TEST(SpriteAnimation, SpeedAndLoopChangeOnlyTheSelection) {
    auto animation = sheet();
    animation->addAnimation("walk", SpriteAnimation::frames({0, 1, 2}), 10, false);
    animation->play("walk");
    // Speed 0 holds the frame however much time accumulates, here 10.5 in total. This differs from
    // adding an animation with rate 0, which steps on every update.
    animation->setSpeed(0);
    EXPECT_EQ(columnsAfter(*animation, {0.5, 10.0}), (std::vector<int32_t>{0, 0}));
    // A negative speed steps on every update, even one of 0.001.
    animation->setSpeed(-5);
    EXPECT_EQ(columnsAfter(*animation, {0.001}), std::vector<int32_t>{1});
    animation->setLoop(true);
    EXPECT_EQ(columnsAfter(*animation, {0.001, 0.001}), (std::vector<int32_t>{2, 0}));
    // setSpeed and setLoop changed only the current run; playing again takes the rate of 10 and
    // the missing loop from the added entry.
    animation->play("walk");
    EXPECT_EQ(animation->activeTimePerFrame, 0.1);
    EXPECT_FALSE(animation->activeLoop);
}

TEST(SpriteAnimation, ViewsAreDrivenByNameAndUpdateAllocatesNothing) {
    lang::Ref<lang::Object> view = lang::Class::resolve("anim_test.WalkerView")->createInstance();
    lang::CallSite update("update");
    lang::CallSite play("play");
    lang::CallSite activeId("activeId");
    EXPECT_EQ(activeId.get(view.get()), lang::Dynamic("walk"));
    play(view.get(), std::string("stand"));
    EXPECT_EQ(activeId.get(view.get()), lang::Dynamic("stand"));
    // One frame of "stand" lasts 0.2, so this shows column 1. It also uses the call site once
    // before counting, which keeps any work done on a first call out of the measurement.
    update(view.get(), 0.2);
    auto& animation = static_cast<SpriteAnimation&>(*view);
    EXPECT_EQ(animation.currentColumn, 1);

    {
        // The probe has its own scope because only one counter may be alive at a time. Without
        // this check, a counter that saw nothing would make the zero below meaningless.
        counting_new::AllocationCounter probe;
        ::operator delete(::operator new(16)); // a call, which unlike a new-expression is never elided
        ASSERT_EQ(probe.count(), 1u);          // the counter sees allocations
    }
    // The count is copied out and checked after the counter is gone, so allocations made by the
    // test framework cannot enter it.
    size_t allocations = 0;
    {
        counting_new::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            update(view.get(), 0.25);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(animation.currentColumn, 1); // 100 steps of a two-frame loop
}

// Reports are remembered by asset id across views, so the calls below depend on their order: the
// second "gfx/dot.png" is silent only because the first was reported.
TEST(SpriteAnimation, ASheetWithoutTheCellsItsAnimationsShowIsReportedOncePerAsset) {
    auto sheetOf = [](const std::string& id, int width, int height) {
        auto pixels = std::make_shared<platform::device::Pixels>();
        pixels->width = width;
        pixels->height = height;
        // The width is widened before multiplying, so the pixel count is computed as size_t and
        // not as int.
        pixels->argb.assign(static_cast<size_t>(width) * height, 0xFF000000u);
        return lang::make<platform::display::BitmapData>(pixels, id);
    };
    auto played = [](const lang::Ref<platform::display::BitmapData>& bmd) {
        testing::internal::CaptureStderr();
        auto animation = lang::make<SpriteAnimation>(bmd, 40, 32, 2);
        animation->addAnimation("stand", SpriteAnimation::frames({0, 1}), 5, true);
        // Column 15 is the highest shown, so the sheet must be 16 * 40 = 640 wide and 32 high; the
        // scale of 2 plays no part. "stand" alone would need just 80, but the single report
        // already names 640, so it covers all added animations.
        animation->addAnimation("hit", SpriteAnimation::frames({14, 15}), 10, true);
        animation->play("stand");
        animation->play("hit");
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(played(sheetOf("gfx/whole.png", 640, 32)), "") << "16 cells of 40 x 32";
    EXPECT_EQ(played(sheetOf("gfx/dot.png", 1, 1)),
              "Asset \"gfx/dot.png\" is 1 x 1 pixels, smaller than the 640 x 32 the game draws from it\n");
    EXPECT_EQ(played(sheetOf("gfx/dot.png", 1, 1)), "") << "once per asset";
    // The width is enough here; one missing row of pixels is reported too.
    EXPECT_EQ(played(sheetOf("gfx/short.png", 640, 31)),
              "Asset \"gfx/short.png\" is 640 x 31 pixels, smaller than the 640 x 32 the game draws from it\n");
    EXPECT_EQ(played(sheetOf("", 1, 1)), "") << "a picture made by the program names no asset";
    EXPECT_EQ(played(nullptr), "");
}
