// platform/text/TextFormat.cpp
#include "platform/text/TextFormat.h"

namespace platform::text {

TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size, std::optional<uint32_t> color)
    : font(std::move(font))
    , size(size)
    , color(color) {}

// Each optional is tested for being set, not for its value, so colour 0 (black) still overwrites.
// A format with just size 12 over one with size 8 and colour 0xFF0000 gives 12 and 0xFF0000.
void TextFormat::applyTo(TextFormat& base) const {
    if (font) {
        base.font = font;
    }
    if (size) {
        base.size = size;
    }
    if (color) {
        base.color = color;
    }
}

} // namespace platform::text

LANG_REGISTER(platform::text::TextFormat, "platform.text.TextFormat", lang::Object,
              [](auto& c) { c.constructor().template field<&platform::text::TextFormat::font>("font"); })
