#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>
#include "FrameCopyReference.h"
#include "platform/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/headless/NullRenderer.h"
#include "platform/sdl/Offscreen.h"

using namespace platform::display;

namespace {

// A sheet of four 32 x 32 cells, shown like the game's animated views: at scale 2 under a one-cell mask.
lang::Ref<Sprite> maskedView(const lang::Ref<BitmapData>& sheet, int column) {
    auto view = lang::make<Sprite>();
    auto bmp = lang::make<Bitmap>(sheet);
    bmp->scaleY = bmp->scaleX = 2;
    bmp->x = -(column * 32 * 2) + (2 * 32) * -0.5;
    bmp->y = (2 * 32) * -0.5;
    auto mask = lang::make<Shape>();
    mask->graphics->lineStyle();
    mask->graphics->beginFill(0xFF0000, 1.0);
    mask->graphics->drawRect(-32, -32, 64, 64);
    mask->graphics->endFill();
    mask->visible = false;
    view->addChild(bmp);
    view->addChild(mask);
    bmp->set_mask(mask);
    return view;
}

lang::Ref<Stage> stageOf(int64_t count) {
    auto pixels = std::make_shared<platform::device::Pixels>();
    pixels->width = 128;
    pixels->height = 32;
    for (int i = 0; i < 128 * 32; ++i) {
        pixels->argb.push_back(i % 7 == 0 ? 0x00000000u : 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
    }
    auto sheet = lang::make<BitmapData>(pixels);
    auto stage = lang::make<Stage>(800, 600, 0xFFFFFF);
    auto container = lang::make<Sprite>();
    stage->addChild(container);
    platform::Random::setSeed(1);
    for (int64_t i = 0; i < count; ++i) {
        auto view = maskedView(sheet, static_cast<int>(i % 4));
        view->x = platform::Random::random() * 800;
        view->y = platform::Random::random() * 600;
        container->addChild(view);
    }
    return stage;
}

} // namespace

// A whole frame on the offscreen surface: the walk and the rasterising.
static void BM_DrawFrameOfMaskedSprites(benchmark::State& state) {
    auto stage = stageOf(state.range(0));
    auto renderer = platform::sdl::makeOffscreenRenderer();
    for (auto _ : state) {
        platform::draw::StageRenderer::draw(*stage, *renderer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawFrameOfMaskedSprites)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// The walk alone (transforms, masks, clips) on a renderer that draws nothing.
static void BM_WalkFrameOfMaskedSprites(benchmark::State& state) {
    auto stage = stageOf(state.range(0));
    platform::headless::NullRenderer renderer;
    for (auto _ : state) {
        platform::draw::StageRenderer::draw(*stage, renderer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkFrameOfMaskedSprites)->Arg(200)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame in which nothing moved: the render system's restack of every view, then the stage's
// check that finds nothing to draw. Beside it, the reference: one 800 x 600 ARGB frame copied.
static void BM_CheckUnchangedFrameOfMaskedSprites(benchmark::State& state) {
    auto stage = stageOf(state.range(0));
    auto* container = stage->firstChild()->asContainer();
    std::vector<lang::Ref<DisplayObject>> views;
    for (auto* view = container->firstChild(); view; view = DisplayObjectContainer::nextSibling(view)) {
        views.emplace_back(view);
    }
    stage->takeChanges();
    for (auto _ : state) {
        for (const auto& view : views) {
            container->removeChild(view);
            container->addChild(view);
        }
        benchmark::DoNotOptimize(stage->takeChanges());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckUnchangedFrameOfMaskedSprites)->Arg(130)->Arg(1100)->Unit(benchmark::kMicrosecond);

static void BM_CopyOneFrameWithMemcpy(benchmark::State& state) {
    copyFrameWithMemcpy(state);
}
BENCHMARK(BM_CopyOneFrameWithMemcpy)->Unit(benchmark::kMicrosecond);
