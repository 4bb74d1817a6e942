/*
 * Renders text from one font file at any pixel size. Each size is opened by atSize on first use
 * and then kept, all of them reading the same bytes held by the face. render and lineHeight both
 * go through atSize, so either may be the call that opens a size or throws.
 */
#include "platform/sdl/SdlFontFace.h"

#include <climits>
#include "lang/Error.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {

namespace {

constexpr int kProbeSize = 12; // any size will do to read the names

} // namespace

SdlFontFace::SdlFontFace(std::vector<unsigned char> bytes, std::string name, std::shared_ptr<Subsystem> fonts)
    : m_fontsRunning(std::move(fonts))
    , m_bytes(std::move(bytes))
    , m_name(std::move(name)) {
    // Opening a first size here makes a damaged file fail in the constructor, not at the first
    // drawing. A font may lack a family name, hence the null check.
    const char* family = TTF_FontFaceFamilyName(&atSize(kProbeSize));
    m_familyName = family ? family : "";
}

TTF_Font& SdlFontFace::atSize(int sizePixels) {
    auto found = m_bySize.find(sizePixels);
    if (found != m_bySize.end()) {
        return *found->second;
    }
    if (sizePixels <= 0) {
        throw lang::Error("Cannot use the font " + m_name + " at " + std::to_string(sizePixels) +
                          " pixels: the size must be positive");
    }
    const std::string failure = "Cannot decode the font " + m_name + ": ";
    if (m_bytes.empty()) {
        throw lang::Error(failure + "the file is empty");
    }
    if (m_bytes.size() > INT_MAX) {
        throw lang::Error(failure + "the file is too large");
    }
    // SDL_ttf reads the bytes as it needs them, so they stay with the face.
    Font font(TTF_OpenFontRW(SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size())), 1, sizePixels));
    // The 1 passed above makes SDL_ttf close the memory stream itself, on failure too, so nothing
    // is left to release here.
    if (!font) {
        throw lang::Error(failure + sdlError());
    }
    return *m_bySize.emplace(sizePixels, std::move(font)).first->second;
}

device::Image SdlFontFace::render(const std::string& text, int sizePixels, uint32_t rgb) {
    TTF_Font& font = atSize(sizePixels);
    auto pixels = std::make_shared<device::Pixels>();
    // Empty text gives an empty image instead of reaching SDL_ttf, but only after atSize has
    // checked the size.
    if (text.empty()) {
        return pixels;
    }
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 0xFF};
    Surface surface(TTF_RenderUTF8_Blended(&font, text.c_str(), colour));
    if (!surface || !copyPixels(*surface, *pixels)) {
        throw lang::Error("Cannot render text in the font " + m_name + ": " + sdlError());
    }
    return pixels;
}

int SdlFontFace::lineHeight(int sizePixels) {
    return TTF_FontHeight(&atSize(sizePixels));
}

} // namespace platform::sdl
