#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/Fakes.h"
#include "platform/Lib.h"
#include "platform/Offscreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/Offscreen.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

using lang::Ref;
using platform::Lib;
using platform::device::Pixels;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Shape;
using platform::display::Sprite;
using platform::events::Event;
using platform::events::Listener;
using platform::text::Font;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

// The offscreen renderer, counting the frames it is asked to draw rather than repeat.
class CountingRenderer final : public platform::device::Renderer {
public:
    explicit CountingRenderer(int& drawn)
        : m_drawn(drawn) {}

    void beginFrame(int width, int height, uint32_t backgroundRgb) override {
        ++m_drawn;
        m_inner->beginFrame(width, height, backgroundRgb);
    }
    void setClip(const std::optional<platform::device::Rect>& clip) override { m_inner->setClip(clip); }
    void drawImage(const platform::device::Image& image, const platform::device::Rect& source,
                   const platform::device::Affine& transform, double alpha) override {
        m_inner->drawImage(image, source, transform, alpha);
    }
    void fillTriangles(std::span<const platform::device::Vertex> triangles, uint32_t argb) override {
        m_inner->fillTriangles(triangles, argb);
    }
    void endFrame() override { m_inner->endFrame(); }
    bool repeatLastFrame() override { return m_inner->repeatLastFrame(); }
    Pixels capture() const override { return m_inner->capture(); }

private:
    int& m_drawn;
    std::unique_ptr<platform::device::Renderer> m_inner = platform::sdl::makeOffscreenRenderer();
};

Ref<BitmapData> picture(int width, int height, uint32_t argb) {
    auto pixels = std::make_shared<Pixels>(*fakes::solid(width, height, argb));
    pixels->argb[0] = 0xFFFFFFFF; // a corner that shows rotation and flips
    return lang::make<BitmapData>(pixels);
}

Ref<Shape> rectangle(double x, double y, double width, double height, uint32_t rgb) {
    auto shape = lang::make<Shape>();
    shape->graphics->beginFill(rgb);
    shape->graphics->drawRect(x, y, width, height);
    return shape;
}

} // namespace

// Each row changes one thing drawing reads, in one frame. A frame in which nothing shown changed is
// not drawn; every frame shown, drawn or not, is exactly what a full redraw gives.
TEST(FrameSkip, AFrameIsDrawnAgainWhenWhatItShowsChangedAndNeverShowsAStalePicture) {
    int drawn = 0;
    auto owned = std::make_unique<platform::headless::HeadlessDevice>(
        std::make_unique<CountingRenderer>(drawn), platform::sdl::makeCodecs(), &platform::sdl::decodeSound);
    auto* device = owned.get();
    Lib::setDevice(std::move(owned));
    Font::registerFont(lang::make<Font>(std::make_shared<fakes::FakeFontFace>("Pix")));

    auto group = lang::make<Sprite>();
    auto image = lang::make<Bitmap>(picture(4, 4, 0xFF20C040));
    auto shape = rectangle(100, 20, 30, 20, 0xFF0000);
    auto text = lang::make<TextField>();
    auto masked = lang::make<Bitmap>(picture(40, 40, 0xFF2040FF));
    auto mask = rectangle(0, 0, 20, 20, 0x000000);
    auto above = lang::make<Bitmap>(picture(30, 30, 0xFFFFA000));
    auto offStage = lang::make<Bitmap>(picture(8, 8, 0xFF000000));
    auto build = [&] {
        group->x = 10;
        group->y = 10;
        image->x = 20;
        image->y = 20;
        image->scaleX = image->scaleY = 4;
        text->x = 150;
        text->y = 100;
        text->scaleX = text->scaleY = 3;
        text->set_defaultTextFormat(lang::make<TextFormat>("Pix", 10.0, 0x00FF00u));
        text->set_text("abc");
        masked->x = 200;
        masked->y = 150;
        mask->x = 200;
        mask->y = 150;
        mask->visible = false;
        masked->set_mask(mask);
        above->x = 205; // over the masked bitmap
        above->y = 155;
        for (const Ref<platform::display::DisplayObject>& child :
             std::initializer_list<Ref<platform::display::DisplayObject>>{image, shape, text, masked, mask}) {
            group->addChild(child);
        }
        Lib::current()->addChild(group);
        Lib::current()->addChild(above);
    };

    struct Row {
        const char* what;
        std::function<void()> change;
        bool shows;
    };
    const std::vector<Row> rows = {
        {"the first frame", [] {}, true},
        {"nothing", [] {}, false},
        {"x", [&] { image->x += 3; }, true},
        {"y", [&] { image->y += 3; }, true},
        {"rotation", [&] { image->rotation = 30; }, true},
        {"scaleX", [&] { image->scaleX = -5; }, true},
        {"scaleY", [&] { image->scaleY = 2; }, true},
        {"alpha", [&] { image->alpha = 0.5; }, true},
        {"visible off", [&] { image->visible = false; }, true},
        {"visible on", [&] { image->visible = true; }, true},
        {"another bitmap data", [&] { image->bitmapData = picture(4, 4, 0xFF804020); }, true},
        {"a pixel written", [&] { image->bitmapData->setPixel32(1, 2, 0xFF0000FF); }, true},
        {"graphics drawn", [&] { shape->graphics->drawRect(100, 50, 10, 10); }, true},
        {"graphics cleared", [&] { shape->graphics->clear(); }, true},
        {"graphics cleared again", [&] { shape->graphics->clear(); }, false},
        {"text", [&] { text->set_text("abcdef"); }, true},
        {"text format", [&] { text->setTextFormat(lang::make<TextFormat>(std::nullopt, std::nullopt, 0xFF00FFu)); },
         true},
        {"field width", [&] { text->fieldWidth = 4; }, true},
        {"children reordered", [&] { Lib::current()->addChild(group); }, true},
        {"the top child added again", [&] { Lib::current()->addChild(group); }, false},
        {"every child out and back in, in order",
         [&] {
             for (const Ref<platform::display::DisplayObject>& child :
                  std::initializer_list<Ref<platform::display::DisplayObject>>{above, group}) {
                 Lib::current()->removeChild(child);
                 Lib::current()->addChild(child);
             }
         },
         false},
        {"mask moved", [&] { mask->x += 10; }, true},
        {"mask drawn larger", [&] { mask->graphics->drawRect(0, 0, 30, 35); }, true},
        {"mask removed", [&] { masked->set_mask(nullptr); }, true},
        {"child removed", [&] { group->removeChild(masked); }, true},
        {"container moved", [&] { group->x += 5; }, true},
        {"container hidden", [&] { group->visible = false; }, true},
        {"a change inside the hidden container", [&] { image->x += 7; }, false},
        {"container shown", [&] { group->visible = true; }, true},
        {"an object off the stage", [&] { offStage->x = 50; }, false},
        {"stage colour", [&] { Lib::stage()->color = 0x000000; }, true},
        {"stage resized", [&] { Lib::stage()->resize(640, 480); }, true},
    };

    size_t frame = 0;
    int drawnBefore = 0;
    Pixels previous;
    device->frames().onFrame = [&] {
        const Row& row = rows[frame - 1];
        SCOPED_TRACE(row.what);
        EXPECT_EQ(drawn - drawnBefore, row.shows ? 1 : 0);
        drawnBefore = drawn;
        const Pixels shown = device->lastFrame();
        const Pixels redrawn = offscreen::draw(*Lib::stage());
        EXPECT_EQ(shown.width, redrawn.width);
        EXPECT_EQ(shown.height, redrawn.height);
        EXPECT_TRUE(shown.argb == redrawn.argb) << "a stale picture";
        if (row.shows) {
            EXPECT_FALSE(shown.argb == previous.argb) << "the change shows nothing, so it proves nothing";
        }
        previous = shown;
        if (frame == rows.size()) {
            device->pushQuit(device->now());
        }
    };
    Lib::create(lang::Function<void()>::fromCallable([&] {
                    build();
                    Lib::current()->addEventListener(Event::ENTER_FRAME,
                                                     Listener::fromCallable([&](Event&) { rows[frame++].change(); }));
                }),
                400, 300, 61.0, 0x336699, 0, "Test");
    EXPECT_EQ(frame, rows.size());
    Lib::reset();
    Font::forgetAll();
}
