/*
 * Builds the score panel and keeps its two texts up to date. The constructor adds the doubled
 * panel image first and the text fields after it, so the texts are drawn on top. Both fields share
 * one format and start with the same text; afterwards each update method replaces the text of one
 * field.
 */
#include "game/graphics/ScoreView.h"

#include <utility>
#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"
#include "platform/text/Font.h"

namespace com::dravik::zantrovel::graphics {

namespace {

using platform::text::TextField;

lang::Ref<TextField> makeField(const lang::Ref<platform::text::TextFormat>& format, const std::string& initialText,
                               double x, double y) {
    auto field = lang::make<TextField>();
    // setTextFormat styles the text a field already holds, and this one is still empty. The
    // default format is what styles text set later, so it has to be in place before set_text.
    field->setTextFormat(format);
    field->set_defaultTextFormat(format);
    // Makes the field draw with the embedded font instead of one installed on the device.
    field->embedFonts = true;
    field->set_text(initialText);
    field->selectable = false;
    field->x = x;
    field->y = y;
    return field;
}

} // namespace

ScoreView::ScoreView(const std::string& initialText) {
    bmd = platform::Assets::getBitmapData("gfx/panel.png", false);
    bmp = addScaledBitmap(*this, bmd);
    ImageSizeReport::check(bmd.get(), 88, 14); // the panel under the two texts

    auto font = platform::Assets::getFont("fonts/visitor1.ttf");
    // Without the font the fields stay blank rather than failing.
    std::optional<std::string> fontName;
    if (font) {
        // fontName stays empty when no font was loaded, and the format is then made without a
        // name.
        fontName = font->fontName;
    }
    format = lang::make<platform::text::TextFormat>(fontName, 32.0);
    // The colour is set before makeField hands the format to the fields.
    format->color = 0xFFFFFF;

    // Positions are in the view's own coordinates, so the texts lie over the doubled panel.
    text = makeField(format, initialText, 26, -2);
    // Only the bitmap is scaled, not the view: an 88 x 14 panel covers 176 x 28 here, and the
    // fields start at x 26 and x 110 within it.
    addChild(text);
    energy = makeField(format, initialText, 110, -1);
    addChild(energy);
}

void ScoreView::updateEnergy(std::string value) {
    energy->set_text(std::move(value));
}

// The kill count is held by the field named text, not by one named after the score.
void ScoreView::updateScore(std::string value) {
    text->set_text(std::move(value));
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::ScoreView;

LANG_REGISTER(ScoreView, "com.dravik.zantrovel.graphics.ScoreView", platform::display::Sprite, [](auto& c) {
    c.constructor()
        .template field<&ScoreView::text>("text")
        .template field<&ScoreView::energy>("energy")
        .template field<&ScoreView::format>("format")
        .template field<&ScoreView::bmd>("bmd")
        .template field<&ScoreView::bmp>("bmp")
        .template method<&ScoreView::updateEnergy>("updateEnergy")
        .template method<&ScoreView::updateScore>("updateScore");
})
