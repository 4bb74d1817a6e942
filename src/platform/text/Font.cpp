// platform/text/Font.cpp
#include "platform/text/Font.h"

#include <unordered_map>

namespace platform::text {

namespace {

// The map is built on the first call, so it is ready even for a caller that runs during static
// initialisation.
std::unordered_map<std::string, std::shared_ptr<device::FontFace>>& registered() {
    static std::unordered_map<std::string, std::shared_ptr<device::FontFace>> fonts;
    return fonts;
}

} // namespace

Font::Font(std::shared_ptr<device::FontFace> face)
    : m_face(std::move(face)) {
    if (m_face) {
        fontName = m_face->familyName();
    }
}

// The face is filed under the name the font has now; changing fontName later does not move it.
// Registering a name again replaces its face, and a null font or one without a face is ignored.
void Font::registerFont(const lang::Ref<Font>& font) {
    if (font && font->m_face) {
        registered()[font->fontName] = font->m_face;
    }
}

std::shared_ptr<device::FontFace> Font::find(const std::string& fontName) {
    auto found = registered().find(fontName);
    return found == registered().end() ? nullptr : found->second;
}

void Font::forgetAll() {
    registered().clear();
}

} // namespace platform::text

LANG_REGISTER(platform::text::Font, "platform.text.Font", lang::Object,
              [](auto& c) { c.constructor().template field<&platform::text::Font::fontName>("fontName"); })
