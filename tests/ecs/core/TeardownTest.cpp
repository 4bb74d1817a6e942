// Long intrusive chains are released without recursion: the work runs on a thread with a small
// stack, where a recursive teardown of these lists would overflow at once.
#include <gtest/gtest.h>
#include <pthread.h>
#include <functional>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"

using ecs::core::Engine;
using ecs::core::Entity;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kCount = 200'000; // the sanitizers' memory use
constexpr size_t kStack = 1024 * 1024;
#else
constexpr int kCount = 1'000'000;
constexpr size_t kStack = 256 * 1024;
#endif

void onSmallStack(std::function<void()> work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStack);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

TEST(Teardown, AnEngineWithAMillionEntitiesAndTheirNodes) {
    onSmallStack([] {
        auto engine = lang::make<Engine>();
        auto list = engine->getNodeList(fixture::PlaceNode::staticClass());
        for (int i = 0; i < kCount; ++i) {
            auto entity = lang::make<Entity>();
            entity->add(lang::make<fixture::Position>());
            engine->addEntity(entity);
        }
        list = nullptr;
        engine = nullptr;
    });
}

TEST(Teardown, ANodeListOfAMillionNodes) {
    onSmallStack([] {
        auto list = lang::make<ecs::core::NodeList>();
        for (int i = 0; i < kCount; ++i) {
            list->add(lang::make<fixture::KeyNode>());
        }
        list = nullptr;
    });
}

TEST(Teardown, EntitiesThatLeftKeepTheirLinksAndAreDroppedInAnyOrder) {
    onSmallStack([] {
        std::vector<lang::Ref<Entity>> entities;
        {
            Engine engine;
            for (int i = 0; i < kCount; ++i) {
                engine.addEntity(entities.emplace_back(lang::make<Entity>()));
            }
            engine.removeAllEntities(); // each keeps its link to the one that followed it
        }
        while (!entities.empty()) {
            entities.pop_back(); // the last first: the first one then holds the whole chain
        }
    });
}
