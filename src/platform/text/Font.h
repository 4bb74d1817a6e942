// platform/text/Font.h
#pragma once

#include <memory>
#include <string>
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/device/Codecs.h"

namespace platform::text {

// A loaded font. Text fields find registered fonts by the fontName that a TextFormat names.
class Font : public lang::Object {
    LANG_CLASS(Font)
    explicit Font(std::shared_ptr<device::FontFace> face = nullptr);

    std::string fontName;

    const std::shared_ptr<device::FontFace>& face() const { return m_face; }

    // Makes the font's face available to text fields under its fontName.
    static void registerFont(const lang::Ref<Font>& font);
    // Null when no font of that name was registered.
    static std::shared_ptr<device::FontFace> find(const std::string& fontName);
    static void forgetAll();

private:
    std::shared_ptr<device::FontFace> m_face;
};

} // namespace platform::text
