/*
 * On each update, looks at the state of the first PlayingGameNode and sets its isRunning flag if
 * Enter is down and no round runs. PlayingGameStateSystem reads that flag to leave the start
 * screen, and clears it when the energy runs out.
 */
#include "game/systems/GlobalKeysSystem.h"

#include <utility>
#include "game/nodes/PlayingGameNode.h"

namespace com::dravik::zantrovel::systems {

namespace {
constexpr int32_t kEnter = 13;
} // namespace

GlobalKeysSystem::GlobalKeysSystem(lang::Ref<common::GameConfig> config,
                                   lang::Ref<net::oshvenn::input::KeyPoll> keyPoll)
    : config(std::move(config))
    , keyPoll(std::move(keyPoll)) {}

// update reads this list without a null check, so it may run only between this call and
// removeFromEngine.
void GlobalKeysSystem::addToEngine(ecs::core::Engine& engine) {
    states = engine.getNodeList(nodes::PlayingGameNode::staticClass());
}

void GlobalKeysSystem::removeFromEngine(ecs::core::Engine&) {
    states = nullptr;
}

void GlobalKeysSystem::update(double) {
    if (!states->head) {
        return;
    }
    components::PlayingGameState& state = *static_cast<nodes::PlayingGameNode&>(*states->head).state;
    // The key is tested as held, not as newly pressed: Enter still down after a round ends raises
    // the flag again at the next update.
    if (!state.isRunning && keyPoll->isDown(kEnter)) {
        state.isRunning = true;
    }
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::GlobalKeysSystem;

LANG_REGISTER(GlobalKeysSystem, "com.dravik.zantrovel.systems.GlobalKeysSystem", ecs::core::System, [](auto& c) {
    c.template field<&GlobalKeysSystem::config>("config")
        .template field<&GlobalKeysSystem::keyPoll>("keyPoll")
        .template field<&GlobalKeysSystem::states>("states")
        .template method<&GlobalKeysSystem::update>("update");
})
