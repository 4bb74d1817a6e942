#include "game/Main.h"

#include "game/Zantrovel.h"
#include "ecs/core/Engine.h"
#include "ecs/tick/ITickProvider.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"

namespace com::dravik::zantrovel {

namespace {
// Weak: the listener lives in this sprite's own listener list.
platform::events::Listener enterFrameListener(Main* main) {
    return platform::events::Listener::bindWeak<&Main::onEnterFrame>(main);
}
} // namespace

Main::Main() {
    addEventListener(platform::events::Event::ENTER_FRAME, enterFrameListener(this));
}

Main::~Main() = default;

void Main::onEnterFrame(platform::events::Event&) {
    removeEventListener(platform::events::Event::ENTER_FRAME, enterFrameListener(this));
    auto stage = get_stage();
    m_game = lang::make<Zantrovel>(lang::Ref<platform::display::DisplayObjectContainer>(this), stage->get_stageWidth(),
                                   stage->get_stageHeight());
    m_game->start();
}

void Main::setStage(platform::display::Stage* stage) {
    Sprite::setStage(stage);
    if (!stage && m_game) {
        // The game refers back to this sprite (its clock and render system) and the systems to their
        // node lists, whose listeners refer back to them: take them apart before letting go.
        if (m_game->tickProvider) {
            m_game->tickProvider->stop();
        }
        m_game->engine->removeAllSystems();
        m_game = nullptr;
    }
}

void Main::main() {
    platform::Lib::current()->addChild(lang::make<Main>());
}

} // namespace com::dravik::zantrovel

LANG_REGISTER(com::dravik::zantrovel::Main, "com.dravik.zantrovel.Main", platform::display::Sprite, [](auto& c) {
    using T = com::dravik::zantrovel::Main;
    c.constructor().template method<&T::onEnterFrame>("onEnterFrame").template staticMethod<&T::main>("main");
})
