/*
 * Runs the whole game without a window and lets a test watch and steer it between frames. The
 * constructor installs a recording device around a headless one, run() starts the program, and
 * afterFrame() calls the test's hook after each frame until the hook returns false or time runs
 * out. Drawing passes through Switch, which ignores all frames but the requested ones, and sound
 * starts are noted by name. The queries about entities and state read the live game through its
 * engine, so they throw std::logic_error until the game has been built.
 */
#include "startup/GameRun.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"
#include "game/Main.h"
#include "game/Zantrovel.h"
#include "game/components/Display.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/PlayingGameState.h"
#include "game/components/Position.h"
#include "game/graphics/ScoreView.h"
#include "game/nodes/EnemyCollisionNode.h"
#include "game/nodes/GameNode.h"
#include "game/nodes/KillerNode.h"
#include "game/nodes/ScoreNode.h"
#include "platform/Lib.h"
#include "platform/Random.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlCodecs.h"
#include "startup/ApplicationMain.h"

namespace startup_tests {

namespace zantrovel = com::dravik::zantrovel;
using platform::device::Pixels;

// Forwards to the offscreen renderer only for the frames asked for, so long runs stay fast.
// With a general renderer, draws each frame on SDL's general path as well and compares.
struct GameRun::Switch final : platform::device::Renderer {
    platform::sdl::OffscreenRenderer inner;
    std::unique_ptr<platform::sdl::OffscreenRenderer> general;
    // afterFrame() changes this between frames, so a frame reaches the renderers whole or not at
    // all; changed midway, endFrame() could run without its beginFrame().
    bool on = false;
    int compared = 0;
    int differing = 0;

    void beginFrame(int width, int height, uint32_t backgroundRgb) override {
        if (on) {
            inner.beginFrame(width, height, backgroundRgb);
            if (general) {
                general->beginFrame(width, height, backgroundRgb);
            }
        }
    }
    void setClip(const std::optional<platform::device::Rect>& clip) override {
        if (on) {
            inner.setClip(clip);
            if (general) {
                general->setClip(clip);
            }
        }
    }
    void drawImage(const platform::device::Image& image, const platform::device::Rect& source,
                   const platform::device::Affine& transform, double alpha) override {
        if (on) {
            inner.drawImage(image, source, transform, alpha);
            if (general) {
                general->drawImage(image, source, transform, alpha);
            }
        }
    }
    void fillTriangles(std::span<const platform::device::Vertex> triangles, uint32_t argb) override {
        if (on) {
            inner.fillTriangles(triangles, argb);
            if (general) {
                general->fillTriangles(triangles, argb);
            }
        }
    }
    void endFrame() override {
        if (on) {
            inner.endFrame();
            if (general) {
                general->endFrame();
                ++compared;
                // Counts frames, not pixels: one different value or a thousand add the same 1.
                differing += inner.capture().argb != general->capture().argb ? 1 : 0;
            }
        }
    }
    Pixels capture() const override { return inner.capture(); }
};

namespace {

// A sound that knows its asset, so that its playbacks can be told apart.
struct NamedSound final : platform::device::SoundData {
    NamedSound(std::string name, double seconds)
        : name(std::move(name))
        , seconds(seconds) {}
    double duration() const override { return seconds; }
    std::string name;
    double seconds;
};

// The headless device with its audio noting every playback that starts.
class RecordingDevice final : public platform::device::Device {
public:
    // The parameter is empty once moved from, so the audio is taken from m_inner. That needs
    // m_inner declared before m_audio, since members are initialised in declaration order.
    RecordingDevice(std::unique_ptr<platform::headless::HeadlessDevice> inner, std::vector<std::string>& sounds)
        : m_inner(std::move(inner))
        , m_audio(m_inner->audio(), sounds) {}

    void open(const platform::device::WindowSettings& settings) override { m_inner->open(settings); }
    platform::device::Renderer& renderer() override { return m_inner->renderer(); }
    bool pollEvent(platform::device::InputEvent& event) override { return m_inner->pollEvent(event); }
    void waitUntil(double seconds) override { m_inner->waitUntil(seconds); }
    double now() const override { return m_inner->now(); }
    platform::device::Audio& audio() override { return m_audio; }
    platform::device::Codecs& codecs() override { return m_inner->codecs(); }

    platform::headless::HeadlessDevice& inner() { return *m_inner; }

private:
    class Audio final : public platform::device::Audio {
    public:
        Audio(platform::device::Audio& inner, std::vector<std::string>& sounds)
            : m_inner(inner)
            , m_sounds(sounds) {}
        std::shared_ptr<platform::device::SoundData> decode(std::span<const unsigned char> bytes,
                                                            const std::string& name, bool music) override {
            return m_inner.decode(bytes, name, music);
        }
        platform::device::ChannelId play(const std::shared_ptr<platform::device::SoundData>& sound, double startSeconds,
                                         int loops) override {
            // The cast holds because decodeSound() below is the decoder given to the headless
            // device and makes nothing but NamedSound; any other kind of SoundData here would be
            // undefined behaviour.
            m_sounds.push_back(static_cast<const NamedSound&>(*sound).name);
            return m_inner.play(sound, startSeconds, loops);
        }
        void stop(platform::device::ChannelId channel) override { m_inner.stop(channel); }
        void takeFinished(std::vector<platform::device::ChannelId>& finished) override {
            m_inner.takeFinished(finished);
        }
        bool isSilent() const override { return m_inner.isSilent(); }

    private:
        platform::device::Audio& m_inner;
        std::vector<std::string>& m_sounds;
    };

    std::unique_ptr<platform::headless::HeadlessDevice> m_inner;
    Audio m_audio;
};

// Music long enough to loop a few times in a long run; effects short.
std::shared_ptr<platform::device::SoundData> decodeSound(std::span<const unsigned char>, const std::string& name,
                                                         bool music) {
    // The bytes are never read: the name and a made-up length are enough, so no sound file is
    // decoded.
    return std::make_shared<NamedSound>(name, music ? 45.0 : 0.5);
}

// Gives the first node of T's list, or null when the list is empty. The pointer owns nothing, so
// fetch it anew in each frame rather than keeping it.
template <class T>
T* head(ecs::core::Engine& engine) {
    auto list = engine.getNodeList(T::staticClass());
    return static_cast<T*>(list->head.get());
}

} // namespace

GameRun::GameRun(Options options)
    : m_options(options) {
    // Seeded before the game is built, so that its random choices repeat from run to run.
    platform::Random::setSeed(options.randomSeed);
    auto renderer = std::make_unique<Switch>();
    // m_switch and m_device are raw pointers taken before the objects move into their owners; they
    // are good only until Lib drops the device.
    m_switch = renderer.get();
    if (options.compareGeneralPath) {
        m_switch->general =
            std::make_unique<platform::sdl::OffscreenRenderer>(platform::sdl::OffscreenRenderer::Drawing::General);
    }
    auto device = std::make_unique<platform::headless::HeadlessDevice>(
        std::move(renderer), std::make_unique<platform::sdl::SdlCodecs>(), &decodeSound);
    m_device = device.get();
    // The callback holds this, so the GameRun must stay at its address while the device exists.
    m_device->frames().onFrame = [this] { afterFrame(); };
    platform::Lib::setDevice(std::make_unique<RecordingDevice>(std::move(device), m_sounds));
}

GameRun::~GameRun() {
    // Drops the device while the members still live: its audio refers to m_sounds and its frame
    // callback to this object.
    platform::Lib::reset();
}

void GameRun::run(const Hook& hook, double maxSeconds) {
    // Both are stored first, since the game runs inside main() and afterFrame() needs them during
    // that time.
    m_hook = hook;
    m_maxSeconds = maxSeconds;
    ApplicationMain::main();
}

double GameRun::now() const {
    return m_device->now();
}

// The order is what makes drawNextFrame() work. A request made in the hook of frame 5 switches
// drawing on at the end of this call, frame 6 is drawn, and the next call stores its picture and
// switches drawing off before the hook looks at it.
void GameRun::afterFrame() {
    ++m_frame;
    if (m_switch->on) {
        m_capture = m_switch->capture();
        m_switch->on = false;
    }
    // The hook still runs in the frame that reaches the time limit. Once the quit event is pushed
    // it is not called again, even if further frames come.
    if (!m_closing && (!m_hook(*this) || now() >= m_maxSeconds)) {
        m_closing = true;
        m_device->pushQuit(now());
    }
    if (m_drawNext) {
        m_switch->on = m_options.draw;
        m_drawNext = false;
    }
}

// Notes the key's state and queues the event at the current time. The table grows as needed, to 41
// entries for key code 40; keyCode must not be negative.
void GameRun::key(int keyCode, bool down) {
    if (keyCode >= static_cast<int>(m_held.size())) {
        m_held.resize(keyCode + 1);
    }
    m_held[keyCode] = down;
    m_device->pushKey(keyCode, down, now());
}

bool GameRun::isHeld(int keyCode) const {
    // A code past the end of the table was never pressed, so it counts as up.
    return keyCode < static_cast<int>(m_held.size()) && m_held[keyCode];
}

void GameRun::releaseAll() {
    for (size_t code = 0; code < m_held.size(); ++code) {
        if (m_held[code]) {
            key(static_cast<int>(code), false);
        }
    }
}

void GameRun::drawNextFrame() {
    m_drawNext = true;
}

int GameRun::framesCompared() const {
    return m_switch->compared;
}

int GameRun::framesDiffering() const {
    return m_switch->differing;
}

int GameRun::timesStarted(const std::string& asset) const {
    // A substring match, so a name with more in front of the asset's path still counts.
    return static_cast<int>(std::count_if(m_sounds.begin(), m_sounds.end(), [&](const std::string& name) {
        return name.find(asset) != std::string::npos;
    }));
}

zantrovel::Main* GameRun::main() const {
    const auto& root = platform::Lib::current();
    // The root may have other children, so each is tested by class before the cast. Null means
    // that there is no root or no Main below it.
    for (auto* child = root ? root->firstChild() : nullptr; child; child = root->nextSibling(child)) {
        if (zantrovel::Main::staticClass().isInstance(child)) {
            return static_cast<zantrovel::Main*>(child);
        }
    }
    return nullptr;
}

zantrovel::Zantrovel* GameRun::game() const {
    auto* sprite = main();
    return sprite ? sprite->game().get() : nullptr;
}

ecs::core::Engine& GameRun::engine() const {
    auto* running = game();
    if (!running) {
        throw std::logic_error("the game has not started");
    }
    return *running->engine;
}

zantrovel::components::PlayingGameState& GameRun::state() const {
    auto* node = head<zantrovel::nodes::GameNode>(engine());
    if (!node) {
        throw std::logic_error("no game entity");
    }
    return *node->state;
}

std::vector<ecs::core::Entity*> GameRun::entitiesWith(const std::string& componentClass) const {
    // An unknown name throws instead of giving an empty result, so a misspelt class cannot pass a
    // check that expects no entities.
    const lang::Class* type = lang::Class::resolve(componentClass);
    if (!type) {
        throw std::logic_error("no class " + componentClass);
    }
    std::vector<ecs::core::Entity*> found;
    for (auto* entity = engine().entityList.head.get(); entity; entity = entity->next.get()) {
        if (entity->has(*type)) {
            found.push_back(entity);
        }
    }
    return found;
}

zantrovel::graphics::ScoreView& GameRun::scoreView() const {
    auto* node = head<zantrovel::nodes::ScoreNode>(engine());
    if (!node) {
        throw std::logic_error("no score panel");
    }
    // The cast is unchecked and relies on the score entity displaying a ScoreView.
    return static_cast<zantrovel::graphics::ScoreView&>(*node->display->displayObject);
}

GameRun::Place GameRun::playerPosition() const {
    auto* node = head<zantrovel::nodes::KillerNode>(engine());
    if (!node) {
        throw std::logic_error("no player");
    }
    return {node->position->position.x, node->position->position.y};
}

std::string GameRun::playerFacing() const {
    auto* node = head<zantrovel::nodes::KillerNode>(engine());
    if (!node) {
        throw std::logic_error("no player");
    }
    return node->killer->animationDir;
}

int GameRun::stoppedEnemies() const {
    int stopped = 0;
    for (auto* node = head<zantrovel::nodes::EnemyCollisionNode>(engine()); node;
         node = static_cast<zantrovel::nodes::EnemyCollisionNode*>(node->next.get())) {
        // A stopped enemy has a vertical speed of exactly 0, and the comparison adds 1 or 0:
        // speeds 0, 90 and 0 give 2.
        stopped += node->motion->velocity.y == 0;
    }
    return stopped;
}

std::vector<GameRun::Place> GameRun::enemyPositions() const {
    // Filled with copies, so the positions stay as they were when the enemies move or vanish.
    std::vector<Place> places;
    for (auto* node = head<zantrovel::nodes::EnemyCollisionNode>(engine()); node;
         node = static_cast<zantrovel::nodes::EnemyCollisionNode*>(node->next.get())) {
        places.push_back({node->position->position.x, node->position->position.y});
    }
    return places;
}

} // namespace startup_tests
