// One engine update over empty systems; an entity's whole life in an engine with five families.
#include <benchmark/benchmark.h>
#include <vector>
#include "BenchFixture.h"
#include "ecs/core/Engine.h"

namespace {

void updateSevenEmptySystems(benchmark::State& state) {
    ecs::core::Engine engine;
    const int priorities[] = {0, 0, 1, 2, 2, 2, 7};
    for (int priority : priorities) {
        engine.addSystem(lang::make<ecs::core::System>(), priority);
    }
    for (auto _ : state) {
        engine.update(0.016);
    }
}

// Create an entity, give it its components, add it to the engine and remove it again.
void entityLifeWithFiveFamilies(benchmark::State& state) {
    ecs::core::Engine engine;
    engine.getNodeList(bench::MoveNode::staticClass());
    engine.getNodeList(bench::PlaceNode::staticClass());
    engine.getNodeList(bench::MotionCNode::staticClass());
    engine.getNodeList(bench::DefNode::staticClass());
    engine.getNodeList(bench::MixNode::staticClass());
    std::vector<lang::Ref<lang::Object>> components = {lang::make<bench::Position>(), lang::make<bench::Motion>(),
                                                       lang::make<bench::C>(),        lang::make<bench::D>(),
                                                       lang::make<bench::E>(),        lang::make<bench::F>()};
    components.resize(static_cast<size_t>(state.range(0)));
    for (int i = 0; i < 1000; ++i) { // entities already in play
        auto entity = lang::make<ecs::core::Entity>();
        for (const auto& component : components) {
            entity->add(component);
        }
        engine.addEntity(entity);
    }
    for (auto _ : state) {
        auto entity = lang::make<ecs::core::Entity>();
        for (const auto& component : components) {
            entity->add(component);
        }
        engine.addEntity(entity);
        engine.removeEntity(entity);
    }
}

// Entity.remove and Entity.add of a required component of an entity in play: two of the five
// families let the entity's node go and take it back.
void componentChangeWithFiveFamilies(benchmark::State& state) {
    ecs::core::Engine engine;
    engine.getNodeList(bench::MoveNode::staticClass());
    engine.getNodeList(bench::PlaceNode::staticClass());
    engine.getNodeList(bench::MotionCNode::staticClass());
    engine.getNodeList(bench::DefNode::staticClass());
    engine.getNodeList(bench::MixNode::staticClass());
    auto entity = lang::make<ecs::core::Entity>();
    auto motion = lang::make<bench::Motion>();
    entity->add(lang::make<bench::Position>()).add(motion).add(lang::make<bench::C>());
    engine.addEntity(entity);
    for (auto _ : state) {
        entity->remove(bench::Motion::staticClass());
        entity->add(motion);
    }
}

} // namespace

BENCHMARK(updateSevenEmptySystems);
BENCHMARK(entityLifeWithFiveFamilies)->Arg(2)->Arg(6);
BENCHMARK(componentChangeWithFiveFamilies);
