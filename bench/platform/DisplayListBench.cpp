/*
 * Times putting every child of a display container back on top, once by removing and adding it and
 * once by adding it again while it is still there. Children are taken in their original order, so
 * a full pass ends with the order it began with and every iteration meets the same list. Three
 * sizes feed a linear fit of the time.
 */
#include <benchmark/benchmark.h>
#include <vector>
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using platform::display::Shape;
using platform::display::Sprite;

namespace {

// The returned Refs keep each shape alive while it is out of the container, between removeChild
// and addChild.
std::vector<lang::Ref<Shape>> fill(Sprite& container, int64_t count) {
    std::vector<lang::Ref<Shape>> children;
    for (int64_t i = 0; i < count; ++i) {
        children.push_back(lang::make<Shape>());
        container.addChild(children.back());
    }
    return children;
}

} // namespace

// What the render system does every frame: every view out of the container and back on top.
static void BM_RestackEveryChild(benchmark::State& state) {
    auto container = lang::make<Sprite>();
    const auto children = fill(*container, state.range(0));
    for (auto _ : state) {
        for (const auto& child : children) {
            container->removeChild(child);
            container->addChild(child);
        }
        benchmark::DoNotOptimize(container->firstChild());
    }
    // Gives the fit its N. If each step searched the list, ten times the children would take about
    // a hundred times as long, and the linear fit would be poor.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RestackEveryChild)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// addChild of a child already there: moved to the top.
static void BM_MoveEveryChildToTheTop(benchmark::State& state) {
    auto container = lang::make<Sprite>();
    const auto children = fill(*container, state.range(0));
    for (auto _ : state) {
        for (const auto& child : children) {
            container->addChild(child);
        }
        benchmark::DoNotOptimize(container->firstChild());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MoveEveryChildToTheTop)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);
