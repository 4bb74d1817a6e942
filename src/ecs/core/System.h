// ecs/core/System.h
#pragma once

#include <cstdint>
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class Engine;

// Base of every system. Its links belong to the engine's system list (`next` owns);
// `priority` is set by Engine::addSystem.
class System : public lang::Object {
    LANG_CLASS(System)

    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System() override;

    virtual void update(double time);
    virtual void removeFromEngine(Engine& engine);
    virtual void addToEngine(Engine& engine);

    System* previous = nullptr;
    lang::Ref<System> next;
    int32_t priority = 0;

private:
    friend class Engine;
    Engine* m_engine = nullptr; // the engine whose list holds the system
};

} // namespace ecs::core
