// game/Zantrovel.h
#pragma once

#include <cstdint>
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace platform::display {
class DisplayObjectContainer;
}
namespace ecs::core {
class Engine;
}
namespace ecs::tick {
class ITickProvider;
}
namespace net::oshvenn::input {
class KeyPoll;
}
namespace com::dravik::zantrovel::common {
class EntityCreator;
class GameConfig;
} // namespace com::dravik::zantrovel::common

namespace com::dravik::zantrovel {

// Assembles the running game inside a container: the engine with its seven systems, the entity
// factory, the keyboard poller, and the frame clock that drives the engine from then on.
class Zantrovel : public lang::Object {
    LANG_CLASS(Zantrovel)
public:
    Zantrovel(lang::Ref<platform::display::DisplayObjectContainer> container, int32_t width, int32_t height);
    ~Zantrovel() override;

    virtual void start();
    virtual void prepare(int32_t width, int32_t height);

    lang::Ref<platform::display::DisplayObjectContainer> container;
    lang::Ref<ecs::core::Engine> engine;
    lang::Ref<ecs::tick::ITickProvider> tickProvider;
    lang::Ref<common::EntityCreator> creator;
    lang::Ref<net::oshvenn::input::KeyPoll> keyPoll;
    lang::Ref<common::GameConfig> config;
};

} // namespace com::dravik::zantrovel
