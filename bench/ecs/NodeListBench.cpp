// A walk over a two-component node list and the render system's per-frame sort, each beside a
// reference case of the same work on plain structs in std::vectors.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>
#include <vector>
#include "BenchFixture.h"
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"

namespace {

void walkMoveNodes(benchmark::State& state) {
    ecs::core::Engine engine;
    auto list = engine.getNodeList(bench::MoveNode::staticClass());
    for (int i = 0; i < state.range(0); ++i) {
        auto entity = lang::make<ecs::core::Entity>();
        entity->add(lang::make<bench::Position>()).add(lang::make<bench::Motion>());
        engine.addEntity(entity);
    }
    for (auto _ : state) {
        for (auto walk = list->iterator(); walk.hasNext();) {
            auto* node = static_cast<bench::MoveNode*>(walk.next());
            node->position->x += node->motion->vx;
            node->position->y += node->motion->vy;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct PlainPosition {
    double x = 0;
    double y = 0;
};

struct PlainMotion {
    double vx = 1;
    double vy = 1;
};

// The walk's work on the densest layout there is: two arrays walked together by index.
void referencePackedWalk(benchmark::State& state) {
    std::vector<PlainPosition> positions(static_cast<size_t>(state.range(0)));
    std::vector<PlainMotion> motions(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            positions[i].x += motions[i].vx;
            positions[i].y += motions[i].vy;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The framework's layout in plain structs: a 64-byte node and two 32-byte components, each with a
// 16-byte object header, made in order as the slabs lay them out.
struct alignas(16) LaidOutComponent {
    void* header[2];
    double a = 1;
    double b = 1;
};

struct alignas(64) LaidOutNode {
    void* header[2];
    void* entity = nullptr;
    LaidOutNode* previous = nullptr;
    LaidOutNode* next = nullptr;
    LaidOutComponent* position = nullptr;
    LaidOutComponent* motion = nullptr;
};

struct LaidOutWorld {
    explicit LaidOutWorld(size_t count)
        : nodes(count)
        , positions(count)
        , motions(count) {
        for (size_t i = 0; i < count; ++i) {
            nodes[i].position = &positions[i];
            nodes[i].motion = &motions[i];
            nodes[i].next = i + 1 < count ? &nodes[i + 1] : nullptr;
        }
    }
    std::vector<LaidOutNode> nodes;
    std::vector<LaidOutComponent> positions;
    std::vector<LaidOutComponent> motions;
};

// walkMoveNodes's work by links over that layout with no framework in the way: what the
// layout itself costs.
void referenceLinkedLayoutWalk(benchmark::State& state) {
    LaidOutWorld world(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (LaidOutNode* node = world.nodes.data(); node; node = node->next) {
            node->position->a += node->motion->a;
            node->position->b += node->motion->b;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same bytes read in order by index, with no pointer followed: the floor of that layout.
void referenceLayoutBytesWalk(benchmark::State& state) {
    LaidOutWorld world(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < world.nodes.size(); ++i) {
            benchmark::DoNotOptimize(world.nodes[i].position);
            world.positions[i].a += world.motions[i].a;
            world.positions[i].b += world.motions[i].b;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

int32_t byKey(ecs::core::Node* a, ecs::core::Node* b) {
    return static_cast<bench::KeyNode*>(a)->key - static_cast<bench::KeyNode*>(b)->key;
}

// range(1): 0 for a list already in order, 1 for shuffled keys before every sort.
void mergeSortTenThousand(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ecs::core::NodeList list;
    std::vector<lang::Ref<bench::KeyNode>> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(lang::make<bench::KeyNode>());
        nodes.back()->key = i;
        list.add(nodes.back());
    }
    std::vector<int> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys[static_cast<size_t>(i)] = i;
    }
    std::mt19937 random(3);
    const ecs::core::NodeList::Compare compare(&byKey);
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            std::shuffle(keys.begin(), keys.end(), random);
            size_t i = 0;
            for (ecs::core::Node* node = list.head.get(); node; node = node->next.get()) {
                static_cast<bench::KeyNode*>(node)->key = keys[i++];
            }
            state.ResumeTiming();
        }
        list.mergeSort(compare);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

struct PlainKeyed {
    int key = 0;
    int payload = 0;
};

// std::stable_sort of plain structs by key, with the same keys as mergeSortTenThousand.
void referenceStableSort(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainKeyed> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        items[static_cast<size_t>(i)] = {i, i};
    }
    std::vector<int> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys[static_cast<size_t>(i)] = i;
    }
    std::mt19937 random(3);
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            std::shuffle(keys.begin(), keys.end(), random);
            for (size_t i = 0; i < items.size(); ++i) {
                items[i].key = keys[i];
            }
            state.ResumeTiming();
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const PlainKeyed& a, const PlainKeyed& b) { return a.key < b.key; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(walkMoveNodes)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(referencePackedWalk)->Arg(100000)->Arg(1000000);
BENCHMARK(referenceLinkedLayoutWalk)->Arg(100000)->Arg(1000000);
BENCHMARK(referenceLayoutBytesWalk)->Arg(100000)->Arg(1000000);
BENCHMARK(mergeSortTenThousand)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(referenceStableSort)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);
