/*
 * Starts the program and puts its first object on the stage. main hands onWindowReady to
 * Lib::create as a callback, and that callback either calls a class-level main of the game's Main
 * class or adds a DocumentClass to the root. getAsset stands apart from this path: it looks up an
 * id's kind in AssetData and asks Assets for the matching object. applyScale works on the same
 * root and needs forceWidth and forceHeight set beforehand.
 */
#include "startup/ApplicationMain.h"

#include "lang/Class.h"
#include "lang/Error.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "startup/AssetData.h"
#include "startup/DocumentClass.h"

using lang::Ref;
using platform::Lib;

Ref<platform::display::Sprite> ApplicationMain::barA;
Ref<platform::display::Sprite> ApplicationMain::barB;
Ref<platform::display::Sprite> ApplicationMain::container;
// The unscaled size that applyScale fits into the stage. Both values are divisors there, so
// neither may be 0 when it is called.
int32_t ApplicationMain::forceHeight = 0;
int32_t ApplicationMain::forceWidth = 0;

namespace {
constexpr const char* kCompany = "Dravik";
} // namespace

void ApplicationMain::main() {
    Lib::setPackage(kCompany, "QelZantrovel", "com.dravik.zantrovel", "1.0.0");
    // However the window's loop ends, the document sprite leaves the stage and takes the game with it:
    // the game refers back to the sprite and the stage, so nothing else would let it go.
    struct LeaveStage {
        // Runs on a normal return and while an exception unwinds. The Ref holds the child while it
        // is being removed, and the loop ends when the root has no first child left.
        ~LeaveStage() {
            if (const auto& root = Lib::current()) {
                while (auto* child = root->firstChild()) {
                    root->removeChild(Ref<platform::display::DisplayObject>(child));
                }
            }
        }
    } leaveStage;
    // This call must come after leaveStage is declared, so that leaving it by any route runs the
    // clean-up.
    Lib::create(&ApplicationMain::onWindowReady, 800, 600, 61.0, 0xFFFFFF,
                Lib::RESIZABLE | Lib::HARDWARE | Lib::ALLOW_SHADERS, "Qel Zantrovel!", nullptr);
}

void ApplicationMain::onWindowReady() {
    auto root = Lib::current();
    root->get_stage()->align = platform::display::StageAlign::TOP_LEFT;
    root->get_stage()->scaleMode = platform::display::StageScaleMode::NO_SCALE;
    // The stage settings and loaderInfo are in place before the game's document code is started
    // below.
    root->loaderInfo = platform::display::LoaderInfo::create(nullptr);

    const lang::Class& document = com::dravik::zantrovel::Main::staticClass();
    // The method is called with no object, so one named main that is not static does not count and
    // the fallback is used. After a static main the function returns, which keeps a second
    // document off the stage.
    if (const auto* entry = document.findMethod("main"); entry && entry->isStatic) {
        entry->call(nullptr, {});
        return;
    }
    auto fallback = lang::make<DocumentClass>();
    root->addChild(fallback);
}

lang::Dynamic ApplicationMain::getAsset(std::string id) {
    using platform::Assets;
    using platform::AssetType;
    // Repeated calls cost one flag test, so asking here lets getAsset work whatever ran before it.
    AssetData::initialize();
    const auto& types = AssetData::type;
    if (auto it = types.find(id); it != types.end()) {
        switch (it->second) {
        case AssetType::BINARY:
        case AssetType::TEXT:
            // Text and binary assets both come back as a string of the raw bytes, with no
            // decoding. A listed id whose bytes cannot be had gives null, not the error below.
            if (auto bytes = Assets::getBytes(id)) {
                return std::string(bytes->begin(), bytes->end());
            }
            return nullptr;
        case AssetType::FONT:
            return Assets::getFont(id);
        case AssetType::IMAGE:
            return Assets::getBitmapData(id);
        case AssetType::MUSIC:
        case AssetType::SOUND:
            return Assets::getSound(id);
        }
    }
    throw lang::Error("Asset does not exist: " + id);
}

void ApplicationMain::applyScale() {
    auto root = Lib::current();
    auto stage = root->get_stage();
    const double stageWidth = stage->get_stageWidth();
    const double stageHeight = stage->get_stageHeight();
    const double sx = stageWidth / forceWidth;
    const double sy = stageHeight / forceHeight;
    // The smaller ratio makes the whole area fit. For 400 x 300 on a 1000 x 600 stage the ratios
    // are 2.5 and 2, so the scale is 2, x is (1000 - 800) * 0.5 = 100 and y is 0.
    const double scale = sy <= sx ? sy : sx;
    root->scaleX = scale;
    root->scaleY = scale;
    root->x = (stageWidth - forceWidth * scale) * 0.5;
    root->y = (stageHeight - forceHeight * scale) * 0.5;

    // Nothing sets the bars; an unset one has nothing to paint.
    auto bar = [](const Ref<platform::display::Sprite>& sprite, double x, double y, double w, double h) {
        if (!sprite) {
            return;
        }
        const auto& g = sprite->graphics;
        g->clear();
        g->beginFill(0x000000);
        g->drawRect(x, y, w, h);
    };
    // With no side margin the bars go above and below; an exact fit also comes here and gives them
    // no height. In the example x is 100, so b is 900 and the bars cover 0 to 100 and 900 to 1000.
    if (root->x <= 0) {
        const double b = forceHeight * root->scaleY + root->y;
        bar(barA, 0, 0, stageWidth, root->y);
        bar(barB, 0, b, stageWidth, stageHeight - b);
    } else {
        const double b = forceWidth * root->scaleX + root->x;
        bar(barA, 0, 0, root->x, stageHeight);
        bar(barB, b, 0, stageWidth - b, stageHeight);
    }
}

LANG_REGISTER(ApplicationMain, "ApplicationMain", lang::Object, [](auto& c) {
    c.template staticField<&ApplicationMain::barA>("barA")
        .template staticField<&ApplicationMain::barB>("barB")
        .template staticField<&ApplicationMain::container>("container")
        .template staticField<&ApplicationMain::forceHeight>("forceHeight")
        .template staticField<&ApplicationMain::forceWidth>("forceWidth")
        .template staticMethod<&ApplicationMain::main>("main")
        .template staticMethod<&ApplicationMain::getAsset>("getAsset")
        .template staticMethod<&ApplicationMain::applyScale>("applyScale");
})
