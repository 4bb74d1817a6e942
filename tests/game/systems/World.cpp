/*
 * Builds and tears down a playable world on a headless device, and gives tests handles to drive
 * and inspect it. The constructor installs the device, the asset manifest and the random seed
 * before it makes the engine, the entity factory and the display container. Key presses enter as
 * events on that container, on which the key poller is built, while frames run through the engine
 * and sound time moves separately through the device. The query methods read the engine's node
 * lists and entities afresh on each call, so they reflect the state at that moment.
 */
#include "World.h"

#include <memory>
#include <string>
#include "ecs/core/Node.h"
#include "game/TestManifest.h"
#include "game/common/SystemPriorities.h"
#include "game/nodes/GameNode.h"
#include "game/nodes/ScoreNode.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/CollisionSystem.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/KillerControlSystem.h"
#include "game/systems/MovementSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "platform/AssetType.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/Random.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/SoundChannel.h"
#include "platform/sdl/Offscreen.h"

namespace systemstest {

namespace {

using lang::Ref;
using platform::AssetType;

// The fill functions go to the manifest as plain function pointers and can't capture anything, so
// the maps they fill live at namespace scope. Each variant has its own pair, which keeps entries
// of the full manifest out of the silent one.
platform::Assets::PathMap s_path;
platform::Assets::TypeMap s_type;
platform::Assets::PathMap s_silentPath;
platform::Assets::TypeMap s_silentType;

void fillFullManifest() {
    gametest::fillManifest(s_path, s_type);
}

void fillSilentManifest() {
    gametest::fillManifest(s_silentPath, s_silentType, {AssetType::SOUND, AssetType::MUSIC});
}

// Carries a playing time and no samples, which is enough for tests that tell sounds apart by how
// long they last.
class TimedSound final : public platform::device::SoundData {
public:
    explicit TimedSound(double seconds)
        : m_seconds(seconds) {}
    double duration() const override { return m_seconds; }

private:
    double m_seconds;
};

// Ignores the encoded bytes and picks the length from the asset's name by substring, first match
// winning. For example, "sfx/hit3.wav" passes the first two checks, matches hits[1] and lasts
// kHitSeconds[1] = 0.2 seconds; a name that matches nothing gets kEffectSeconds, 0.25.
std::shared_ptr<platform::device::SoundData> decodeByName(std::span<const unsigned char>, const std::string& name,
                                                          bool) {
    if (name.find("music3") != std::string::npos) {
        return std::make_shared<TimedSound>(kMusicSeconds);
    }
    if (name.find("drel_zantrovel") != std::string::npos) {
        return std::make_shared<TimedSound>(kCueSeconds);
    }
    // The order must match kHitSeconds, since the same index picks the length.
    const char* hits[] = {"hit1", "hit3", "splat"};
    for (int i = 0; i < 3; ++i) {
        if (name.find(hits[i]) != std::string::npos) {
            return std::make_shared<TimedSound>(kHitSeconds[i]);
        }
    }
    return std::make_shared<TimedSound>(kEffectSeconds);
}

} // namespace

World::World(uint64_t seedValue, Sounds sounds) {
    auto device =
        std::make_unique<platform::headless::HeadlessDevice>(nullptr, platform::sdl::makeCodecs(), &decodeByName);
    // Taken before the move below, which hands ownership to Lib and leaves the local pointer null.
    m_device = device.get();
    platform::Lib::setDevice(std::move(device));
    if (sounds == Sounds::Listed) {
        platform::Assets::registerManifest(&fillFullManifest, s_path, s_type);
    } else {
        platform::Assets::registerManifest(&fillSilentManifest, s_silentPath, s_silentType);
    }
    platform::Random::setSeed(seedValue);

    engine = lang::make<ecs::core::Engine>();
    creator = lang::make<zantrovel::common::EntityCreator>(engine.get());
    config = lang::make<zantrovel::common::GameConfig>();
    config->width = 800;
    config->height = 600;
    container = lang::make<platform::display::Sprite>();
    keyPoll = lang::make<net::oshvenn::input::KeyPoll>(container);
}

World::~World() {
    // The systems hold the factory, which holds the engine: taking them out breaks that cycle.
    engine->removeAllSystems();
    engine->removeAllEntities();
    // Drops the world's own references to the systems while the device is still installed; they
    // are already null if buildGame never ran.
    rules = nullptr;
    collisions = nullptr;
    render = nullptr;
    // Comes last because it ends the life of the device that m_device points to.
    platform::Lib::reset();
}

void World::buildGame() {
    using zantrovel::systems::SystemPriorities;
    namespace systems = zantrovel::systems;
    add<systems::GlobalKeysSystem>(SystemPriorities::INPUT, config, keyPoll);
    add<systems::KillerControlSystem>(SystemPriorities::INPUT, config, keyPoll);
    rules = add<systems::PlayingGameStateSystem>(SystemPriorities::GAME_STATE, creator, config);
    add<systems::MovementSystem>(SystemPriorities::UPDATE, config);
    add<systems::AnimationSystem>(SystemPriorities::UPDATE);
    collisions = add<systems::CollisionSystem>(SystemPriorities::UPDATE, creator);
    render = add<systems::RenderSystem>(SystemPriorities::RENDER, container);
    // The systems are all in the engine by the time the game entity is created.
    createGame();
}

Ref<ecs::core::Entity> World::createGame() {
    return creator->createGame("PLAYING");
}

void World::press(int32_t keyCode) {
    container->dispatchEvent(lang::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN,
                                                                         platform::events::Bubbles::Yes,
                                                                         platform::events::Cancelable::No, 0, keyCode));
}

void World::release(int32_t keyCode) {
    container->dispatchEvent(lang::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_UP,
                                                                         platform::events::Bubbles::Yes,
                                                                         platform::events::Cancelable::No, 0, keyCode));
}

// The clock moves first, so a channel that ends within this step is delivered by the same call:
// with a 0.1 second hit playing, advanceSound(0.25) takes it past its end and then reports it.
void World::advanceSound(double seconds) {
    m_device->advance(seconds);
    platform::media::SoundChannel::deliverFinished(m_device->audio());
}

// Needs a game entity in the engine, from createGame or buildGame, because the head of the list is
// dereferenced directly. The reference is to the live component, so a test can change the state
// through it.
zantrovel::components::PlayingGameState& World::state() const {
    auto list = engine->getNodeList(zantrovel::nodes::GameNode::staticClass());
    return *static_cast<zantrovel::nodes::GameNode&>(*list->head).state;
}

// Gives null when the engine has no killer, and otherwise the first in the list; the caller
// doesn't own the node.
zantrovel::nodes::KillerNode* World::killer() const {
    auto list = engine->getNodeList(zantrovel::nodes::KillerNode::staticClass());
    return static_cast<zantrovel::nodes::KillerNode*>(list->head.get());
}

// Copies the node pointers out in list order, giving an empty vector when there are no enemies.
// The vector is a snapshot and doesn't follow later joins or removals.
std::vector<zantrovel::nodes::EnemyCollisionNode*> World::enemyNodes() const {
    std::vector<zantrovel::nodes::EnemyCollisionNode*> found;
    auto list = engine->getNodeList(zantrovel::nodes::EnemyCollisionNode::staticClass());
    for (ecs::core::Node* node = list->head.get(); node; node = node->next.get()) {
        found.push_back(static_cast<zantrovel::nodes::EnemyCollisionNode*>(node));
    }
    return found;
}

std::vector<zantrovel::nodes::HitCollisionNode*> World::hitNodes() const {
    std::vector<zantrovel::nodes::HitCollisionNode*> found;
    auto list = engine->getNodeList(zantrovel::nodes::HitCollisionNode::staticClass());
    for (ecs::core::Node* node = list->head.get(); node; node = node->next.get()) {
        found.push_back(static_cast<zantrovel::nodes::HitCollisionNode*>(node));
    }
    return found;
}

// Walks the entities themselves instead of a node list, so an entity counts even if it lacks the
// other components that a node would require.
int World::count(const lang::Class& componentClass) const {
    int n = 0;
    for (ecs::core::Entity* entity = engine->entityList.head.get(); entity; entity = entity->next.get()) {
        n += entity->has(componentClass) ? 1 : 0;
    }
    return n;
}

// Needs a score entity whose display object really is a ScoreView, as neither the head of the list
// nor the cast is checked.
zantrovel::graphics::ScoreView& World::panel() const {
    auto list = engine->getNodeList(zantrovel::nodes::ScoreNode::staticClass());
    return static_cast<zantrovel::graphics::ScoreView&>(
        *static_cast<zantrovel::nodes::ScoreNode&>(*list->head).display->displayObject);
}

std::pair<std::string, std::string> World::panelTexts() const {
    return {panel().text->get_text(), panel().energy->get_text()};
}

} // namespace systemstest
