/*
 * Checks the calls that drawing a stage makes on a renderer, using a fake that records them and
 * draws nothing. Each test builds a small tree, draws it, picks out the calls of one kind and
 * compares their order, transform, colour or clip. This reaches values that pixels would hide,
 * such as exact matrices and clip rectangles. Expected numbers are in stage coordinates, after the
 * transforms of all parents.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/Fakes.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"

using fakes::RecordingRenderer;
using Call = RecordingRenderer::Call;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Shape;
using platform::display::Sprite;
using platform::display::Stage;

namespace {

struct Fixture {
    lang::Ref<Stage> stage = lang::make<Stage>(200, 100, 0x123456);
    RecordingRenderer renderer;

    const std::vector<Call>& draw() {
        platform::draw::StageRenderer::draw(*stage, renderer);
        return *renderer.calls;
    }
    // Draws the stage anew each time, so changes made since the last call count. The results are
    // copies, which a later draw cannot alter.
    std::vector<Call> callsOf(Call::Kind kind) {
        std::vector<Call> found;
        for (const auto& call : draw()) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }
};

lang::Ref<Bitmap> bitmap(int width = 4, int height = 4) {
    return lang::make<Bitmap>(lang::make<BitmapData>(fakes::solid(width, height, 0xFFFFFFFF)));
}

lang::Ref<Shape> rect(double x, double y, double width, double height) {
    auto shape = lang::make<Shape>();
    shape->graphics->beginFill(0x00FF00);
    shape->graphics->drawRect(x, y, width, height);
    return shape;
}

// The tolerance is needed for rotations: the cosine of 90 degrees comes out as a tiny number, not
// exactly 0.
void expectAffine(const platform::device::Affine& m, const platform::device::Affine& expected) {
    EXPECT_NEAR(m.a, expected.a, 1e-12);
    EXPECT_NEAR(m.b, expected.b, 1e-12);
    EXPECT_NEAR(m.c, expected.c, 1e-12);
    EXPECT_NEAR(m.d, expected.d, 1e-12);
    EXPECT_NEAR(m.tx, expected.tx, 1e-12);
    EXPECT_NEAR(m.ty, expected.ty, 1e-12);
}

void expectRect(const std::optional<platform::device::Rect>& r, double x, double y, double width, double height) {
    // Has to be an assert: it leaves this helper before the lines below read an empty optional.
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(r->x, x);
    EXPECT_DOUBLE_EQ(r->y, y);
    EXPECT_DOUBLE_EQ(r->width, width);
    EXPECT_DOUBLE_EQ(r->height, height);
}

} // namespace

TEST(StageRenderer, ClearsToTheStageColourAndDrawsChildrenBottomUp) {
    Fixture f;
    auto a = bitmap();
    auto b = bitmap();
    auto c = bitmap();
    f.stage->addChild(a);
    f.stage->addChild(b);
    f.stage->addChild(c);
    // Adding a again turns the order abc into bca, so the images must come as b, c, a.
    f.stage->addChild(a); // moved to the top
    const auto& calls = f.draw();
    ASSERT_GE(calls.size(), 2u);
    // The clear has to come before everything else, as it would wipe what was drawn earlier.
    EXPECT_EQ(calls.front().kind, Call::Kind::Begin);
    EXPECT_EQ(calls.front().argb, 0x123456u);
    EXPECT_EQ(calls.back().kind, Call::Kind::End);
    auto images = f.callsOf(Call::Kind::Image);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].image, b->bitmapData->image());
    EXPECT_EQ(images[1].image, c->bitmapData->image());
    EXPECT_EQ(images[2].image, a->bitmapData->image());
}

TEST(StageRenderer, ComposesTranslationRotationScaleAndAlpha) {
    Fixture f;
    auto parent = lang::make<Sprite>();
    parent->x = 10;
    parent->y = 20;
    parent->scaleX = 2;
    parent->scaleY = 3;
    parent->alpha = 0.5;
    auto child = bitmap();
    child->x = 5;
    // The child turns (u, v) into (-v, u) and moves it by 5, and only then does the parent scale
    // and move it. The corner (4, 4) goes to (1, 4) and ends at (12, 32).
    child->rotation = 90;
    child->alpha = 0.5;
    parent->addChild(child);
    f.stage->addChild(parent);
    auto images = f.callsOf(Call::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    // A point (u, v) of the bitmap lands at (10 + 2 * (5 - v), 20 + 3 * u).
    expectAffine(images[0].transform, {0, 3, -2, 0, 20, 20});
    // Alpha multiplies down the tree: 0.5 * 0.5.
    EXPECT_DOUBLE_EQ(images[0].alpha, 0.25);
    expectRect(images[0].source, 0, 0, 4, 4);
}

TEST(StageRenderer, FillsCarryTheirAlphaTimesTheObjects) {
    Fixture f;
    auto disc = lang::make<Shape>();
    disc->graphics->beginFill(0xFF00FF, 0.5);
    disc->graphics->drawCircle(0, 0, 16);
    disc->graphics->endFill();
    disc->graphics->drawRect(0, 0, 5, 5); // after endFill: no fill
    disc->x = 50;
    disc->alpha = 0.5;
    f.stage->addChild(disc);
    auto fills = f.callsOf(Call::Kind::Fill);
    // One fill for the circle; the square drawn after endFill must add none.
    ASSERT_EQ(fills.size(), 1u);
    // The two alphas give 0.25, and 0.25 * 255 = 63.75 rounds to 64, which is 0x40.
    EXPECT_EQ(fills[0].argb, 0x40FF00FFu);
    double maxDistance = 0;
    for (const auto& v : fills[0].vertices) {
        // The shape sits at x = 50, so that is the circle's centre on the stage. The farthest
        // corner must lie on the radius, neither short of it nor beyond.
        maxDistance = std::max(maxDistance, std::hypot(v.x - 50, v.y));
    }
    EXPECT_NEAR(maxDistance, 16, 1e-9);
    // Sets a lower limit on the detail: 32 triangles of three corners each, so that the circle
    // looks round.
    EXPECT_GE(fills[0].vertices.size(), 3u * 32);
}

TEST(StageRenderer, SkipsInvisibleObjectsAndMasksWithWhatIsBelowThem) {
    Fixture f;
    auto hidden = lang::make<Sprite>();
    hidden->visible = false;
    hidden->addChild(bitmap());
    auto maskOwner = bitmap();
    auto mask = rect(0, 0, 10, 10); // visible, but a mask: not drawn
    f.stage->addChild(hidden);
    f.stage->addChild(maskOwner);
    f.stage->addChild(mask);
    maskOwner->set_mask(mask);
    // The one image is maskOwner's; the bitmap inside the hidden sprite must not appear although
    // it is itself visible.
    EXPECT_EQ(f.callsOf(Call::Kind::Image).size(), 1u);
    EXPECT_TRUE(f.callsOf(Call::Kind::Fill).empty());
    maskOwner->set_mask(nullptr); // no longer a mask: drawn again
    EXPECT_EQ(f.callsOf(Call::Kind::Fill).size(), 1u);
}

TEST(StageRenderer, AMaskClipsItsMaskeeAndChildrenWithinTheOuterClip) {
    Fixture f;
    // A sprite-sheet view: a sheet at scale 2 under a one-cell mask, moved by its parent.
    auto view = lang::make<Sprite>();
    view->x = 100;
    view->y = 50;
    auto sheet = bitmap(64, 32);
    sheet->scaleX = sheet->scaleY = 2;
    sheet->x = -96;
    sheet->y = -32;
    // The mask is a child of the view, so the view's position moves it, but the sheet's scale of 2
    // does not apply to it.
    auto mask = rect(-32, -32, 64, 64);
    mask->visible = false;
    view->addChild(sheet);
    view->addChild(mask);
    sheet->set_mask(mask);
    // An outer mask on the view itself, in another branch of the tree.
    auto outer = rect(0, 0, 110, 1000);
    f.stage->addChild(outer);
    f.stage->addChild(view);
    // Drawn after the masked sheet, this shows that the clip is lifted again and does not spill
    // over to later objects.
    auto after = bitmap();
    f.stage->addChild(after);

    auto clips = f.callsOf(Call::Kind::Clip);
    ASSERT_EQ(clips.size(), 3u); // none, the cell, none again for the next object
    EXPECT_FALSE(clips[0].clip);
    // The mask's corner at -32 moves with the view: 100 - 32 = 68 and 50 - 32 = 18.
    expectRect(clips[1].clip, 68, 18, 64, 64);
    EXPECT_FALSE(clips[2].clip);

    view->set_mask(outer);
    clips = f.callsOf(Call::Kind::Clip);
    ASSERT_EQ(clips.size(), 4u);
    // The outer mask hangs on the stage, not in the view, so its clip keeps its own place and
    // ignores the view's offset.
    expectRect(clips[1].clip, 0, 0, 110, 1000);
    // The cell spans 68 .. 132 and the outer clip ends at 110, so 42 of its 64 columns are left;
    // the height is not cut.
    expectRect(clips[2].clip, 68, 18, 42, 64);

    // The outer clip now starts at 200, beyond the cell's right edge at 132.
    outer->x = 200; // the two clips no longer meet: nothing of the sheet is drawn
    auto images = f.callsOf(Call::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, after->bitmapData->image());
}
