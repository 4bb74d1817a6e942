/*
 * Times offscreen frames of many small sprite cells, each drawn at double size under its own clip.
 * Both benchmarks share one drawing routine and differ only in the angle, so their gap is the
 * price of rotation. The renderer and the sheet are made once, before the timed loop.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <benchmark/benchmark.h>
#include "platform/sdl/Offscreen.h"

using platform::device::Affine;
using platform::device::Pixels;
using platform::device::Rect;

namespace {

constexpr int kCells = 10'000;

// A sprite sheet of 8 x 4 cells of 16 x 16 pixels, some of them half transparent.
platform::device::Image spriteSheet() {
    auto sheet = std::make_shared<Pixels>();
    sheet->width = 128;
    sheet->height = 64;
    for (int i = 0; i < sheet->width * sheet->height; ++i) {
        // The product wraps at 32 bits and the shift clears its top eight, so the colour never
        // disturbs the alpha. Pixels 0, 7, 14 and so on are the half transparent ones.
        sheet->argb.push_back((i % 7 == 0 ? 0x80000000u : 0xFF000000u) | static_cast<uint32_t>(i * 2654435761u >> 8));
    }
    return sheet;
}

// One frame of the stage at 800 x 600: every cell masked by its own clip, as a sprite animation is.
void drawCells(benchmark::State& state, double degrees) {
    auto renderer = platform::sdl::makeOffscreenRenderer();
    const auto sheet = spriteSheet();
    const double r = degrees * std::numbers::pi / 180;
    for (auto _ : state) {
        renderer->beginFrame(800, 600, 0xFFFFFF);
        for (int i = 0; i < kCells; ++i) {
            const double x = (i * 37) % 768;
            const double y = (i * 53) % 568;
            // Walks the sheet row by row: i = 13 gives column 5, row 1, so the cell at 80, 16. At
            // i = 32 it starts over.
            const Rect cell{static_cast<double>(i % 8 * 16), static_cast<double>(i / 8 % 4 * 16), 16, 16};
            // Trims two pixels from each side of the 32 x 32 result. The clip stays upright when
            // the cell is rotated.
            renderer->setClip(Rect{x + 2, y + 2, 28, 28});
            renderer->drawImage(sheet, cell,
                                Affine{2 * std::cos(r), 2 * std::sin(r), -2 * std::sin(r), 2 * std::cos(r), x, y}, 1.0);
        }
        renderer->setClip(std::nullopt);
        renderer->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_ScaledClippedCells(benchmark::State& state) {
    drawCells(state, 0);
}
void BM_RotatedClippedCells(benchmark::State& state) {
    drawCells(state, 30);
}

} // namespace

BENCHMARK(BM_ScaledClippedCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatedClippedCells)->Unit(benchmark::kMillisecond);
