// Counts every allocation of this test program, to show which hot paths allocate nothing.
#include <gtest/gtest.h>
#include <cstdlib>
#include <new>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "ecs/signals/Signal0.h"
#include "ecs/signals/Signal1.h"
#include "ecs/signals/Signal2.h"

namespace {
// Counts requests and is not lowered by a delete, so memory freed and asked for again still shows.
// It is a plain integer without locking, meant for tests that allocate on one thread.
size_t g_allocations = 0;
}

// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // requested.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards without counting, so an array allocation counts once, in the scalar form.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    // A failure comes back as null, as the nothrow form requires, where the plain form throws.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept {
    // Must be free, because each replaced operator new above takes its memory from malloc.
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// One instance listens to three signals and all its handlers raise the same count, so a single
// number shows that each dispatch arrived.
struct Counter : lang::Object {
    int calls = 0;
    void none() { ++calls; }
    void one(double) { ++calls; }
    void two(ecs::core::Entity*, const lang::Class&) { ++calls; }
};

// Allocations made by `action` when it runs `times` times after one warm-up run.
template <class F>
size_t allocationsOf(F&& action, int times = 100) {
    // The uncounted first run lets buffers and pools reach their working size; the action
    // therefore runs times + 1 times, 101 by default.
    action();
    size_t before = g_allocations;
    for (int i = 0; i < times; ++i) {
        action();
    }
    return g_allocations - before;
}

} // namespace

TEST(Allocation, ADispatchWhoseListenersDoNotChangeAllocatesNothing) {
    using ecs::signals::Signal0;
    using Signal1 = ecs::signals::Signal1<double>;
    using Signal2 = ecs::signals::Signal2<ecs::core::Entity*, const lang::Class&>;
    for (int listeners : {1, 4, 16}) {
        SCOPED_TRACE(listeners);
        // Declared before the signals and so destroyed after them, which keeps the raw pointers
        // bound below valid for as long as the signals exist.
        std::vector<lang::Ref<Counter>> counters;
        Signal0 none;
        Signal1 one;
        Signal2 two;
        for (int i = 0; i < listeners; ++i) {
            auto counter = counters.emplace_back(lang::make<Counter>());
            none.add(Signal0::Listener::bind<&Counter::none>(counter.get()));
            one.add(Signal1::Listener::bind<&Counter::one>(counter.get()));
            // This listener is a callable that owns a Ref, so dispatch is measured for a capturing
            // lambda as well as for bound methods.
            two.add(Signal2::Listener::fromCallable(
                [counter](ecs::core::Entity* e, const lang::Class& c) { counter->two(e, c); }));
        }
        // Made outside the measured action, so that its own allocation is not counted.
        auto entity = lang::make<ecs::core::Entity>();
        EXPECT_EQ(allocationsOf([&] { none.dispatch(); }), 0u);
        EXPECT_EQ(allocationsOf([&] { one.dispatch(0.016); }), 0u);
        EXPECT_EQ(allocationsOf([&] { two.dispatch(entity.get(), fixture::Position::staticClass()); }), 0u);
        // Three signals, each dispatched 1 + 100 times: 3 * 101 = 303.
        EXPECT_EQ(counters[0]->calls, 303);
    }
}

TEST(Allocation, UpdatesWalksAndComponentChangesAllocateNothingOnceWarm) {
    ecs::core::Engine engine;
    for (int i = 0; i < 7; ++i) {
        engine.addSystem(lang::make<ecs::core::System>(), i);
    }
    EXPECT_EQ(allocationsOf([&] { engine.update(0.016); }), 0u);

    // The lists are requested before any entity exists, so the entities added below are matched
    // against four node classes. Only the MoveNode list is walked.
    auto moves = engine.getNodeList(fixture::MoveNode::staticClass());
    engine.getNodeList(fixture::PlaceNode::staticClass());
    engine.getNodeList(fixture::HealthNode::staticClass());
    engine.getNodeList(fixture::AnyNode::staticClass());
    std::vector<lang::Ref<ecs::core::Entity>> entities;
    for (int i = 0; i < 100; ++i) {
        auto entity = entities.emplace_back(lang::make<ecs::core::Entity>());
        entity->add(lang::make<fixture::Position>()).add(lang::make<fixture::Motion>());
        engine.addEntity(entity);
    }
    int walked = 0;
    EXPECT_EQ(allocationsOf([&] {
                  for (auto walk = moves->iterator(); walk.hasNext();) {
                      walked += walk.next()->entity ? 1 : 0;
                  }
              }),
              0u);
    // Each of the 100 entities has both Position and Motion and so one node in the list; the walk
    // runs 101 times with the warm-up.
    EXPECT_EQ(walked, 101 * 100);

    // A required component taken off and put back, outside and inside an update: the family
    // takes its nodes from the pool.
    auto motion = lang::make<fixture::Motion>();
    // A second instance, so that the last add in each round puts a different Motion in place of
    // the first. Both are made before measuring starts.
    auto other = lang::make<fixture::Motion>();
    auto& entity = *entities[50];
    EXPECT_EQ(allocationsOf([&] {
                  entity.remove(fixture::Motion::staticClass());
                  entity.add(motion);
                  entity.add(other); // a replacement
              }),
              0u);
    // Replaces the entity's Motion twice per update, so the changes happen while the engine is
    // updating. Its two instances are created with the system, not in update, and the entity is a
    // plain pointer kept alive by the entities list.
    struct Changer : ecs::core::System {
        ecs::core::Entity* entity = nullptr;
        lang::Ref<fixture::Motion> a = lang::make<fixture::Motion>();
        lang::Ref<fixture::Motion> b = lang::make<fixture::Motion>();
        void update(double) override {
            entity->add(a);
            entity->add(b);
        }
    };
    auto changer = lang::make<Changer>();
    changer->entity = &entity;
    engine.addSystem(changer, 9);
    EXPECT_EQ(allocationsOf([&] { engine.update(0.016); }), 0u);
}
