// platform/text/TextField.cpp
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>
#include "lang/ToInteger.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Transform.h"
#include "platform/text/Font.h"

namespace platform::text {

namespace {

// Gives every field a value except the font, so a format applied on top starts from size 12 in
// black.
lang::Ref<TextFormat> defaults() {
    return lang::make<TextFormat>(std::nullopt, 12.0, 0x000000u);
}

lang::Ref<TextFormat> copyOf(const TextFormat& format) {
    return lang::make<TextFormat>(format.font, format.size, format.color);
}

// Takes \r, \n and \r\n each as one line break and keeps empty lines: "a\r\nb\n" gives "a", "b"
// and "". Empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(ch);
        }
    }
    return lines;
}

} // namespace

TextField::TextField()
    : m_defaultFormat(defaults())
    , m_format(defaults()) {}

TextField::~TextField() = default;

// New text starts from the default format again, so what setTextFormat changed before is lost.
// Call setTextFormat after setting the text.
void TextField::set_text(const std::string& text) {
    m_text = text;
    m_format = defaults();
    m_defaultFormat->applyTo(*m_format);
    m_dirty = true;
    ++m_version;
}

// The text already shown keeps its format; the new default is used from the next set_text on. Null
// brings back the built-in defaults.
void TextField::set_defaultTextFormat(const lang::Ref<TextFormat>& format) {
    // Kept as a copy: changing the caller's format later does not change this field's default.
    m_defaultFormat = defaults();
    if (format) {
        format->applyTo(*m_defaultFormat);
    }
}

// The format is applied to a copy of the current one, which then takes its place. Null changes
// nothing.
void TextField::setTextFormat(const lang::Ref<TextFormat>& format) {
    if (format) {
        auto next = copyOf(*m_format);
        format->applyTo(*next);
        m_format = next;
        m_dirty = true;
        ++m_version;
    }
}

// The value is the width after scaling, so it is divided by the scale: 200 at scaleX 2 or -2
// stores 100. A scale of 0 counts as 1 to avoid dividing by zero, and a negative width becomes 0.
void TextField::set_width(double value) {
    fieldWidth = std::max(0.0, value / (scaleX != 0 ? std::abs(scaleX) : 1.0));
}

void TextField::set_height(double value) {
    fieldHeight = std::max(0.0, value / (scaleY != 0 ? std::abs(scaleY) : 1.0));
}

// The bounds are the box that was set, however much text it holds.
std::optional<device::Rect> TextField::getLocalBounds() const {
    return device::Rect{0, 0, fieldWidth, fieldHeight};
}

void TextField::drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) {
    // Each line is cut to the box in the field's own coordinates, which holds under any transform.
    for (const auto& line : lines()) {
        if (!line.image) {
            continue;
        }
        // The image starts kGutter from the left edge and line.y from the top, so only the rest of
        // the box is left for it.
        const double width = std::min<double>(line.image->width, fieldWidth - kGutter);
        const double height = std::min<double>(line.image->height, fieldHeight - line.y);
        const auto at = draw::concat(transform, draw::fromParts(kGutter, line.y, 0, 1, 1));
        painter.image(line.image, {0, 0, width, height}, at, alpha);
    }
}

bool TextField::takeOwnChanges() {
    // The single | makes every remember call run; || would skip the later ones once a change is
    // found.
    return DisplayObject::takeOwnChanges() | remember(m_drawnVersion, m_version) | remember(m_drawnWidth, fieldWidth) |
           remember(m_drawnHeight, fieldHeight);
}

// Lines are rendered on demand and kept until set_text or setTextFormat marks them dirty. An empty
// result, as for a font name that is not registered, is kept in the same way.
const std::vector<TextField::Line>& TextField::lines() {
    if (!m_dirty) {
        return m_lines;
    }
    m_dirty = false;
    m_lines.clear();
    auto face = m_format->font ? Font::find(*m_format->font) : nullptr;
    if (!face || m_text.empty()) {
        return m_lines;
    }
    // Faces work in whole pixels, so a size of 12.5 becomes 13.
    const int size = lang::toInteger<int>(std::round(m_format->size.value_or(12.0)));
    const uint32_t color = m_format->color.value_or(0) & 0xFFFFFFu;
    const int lineHeight = face->lineHeight(size);
    double y = kGutter;
    for (const auto& line : splitLines(m_text)) {
        // An empty line has no image but still takes up its height: the third line lies at kGutter
        // + 2 * lineHeight even if the second is empty.
        m_lines.push_back({line.empty() ? nullptr : face->render(line, size, color), y});
        y += lineHeight;
    }
    return m_lines;
}

} // namespace platform::text

LANG_REGISTER(platform::text::TextField, "platform.text.TextField", platform::display::DisplayObject, [](auto& c) {
    using T = platform::text::TextField;
    c.constructor()
        .template field<&T::selectable>("selectable")
        .template field<&T::embedFonts>("embedFonts")
        .template property<&T::get_text>("text")
        .template property<&T::get_defaultTextFormat>("defaultTextFormat");
})
