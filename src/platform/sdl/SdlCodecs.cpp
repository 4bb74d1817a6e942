/*
 * Turns PNG and font files held in memory into pixels and font faces. The constructor acquires
 * both decoder libraries or throws, so a finished object can serve either kind. Images are decoded
 * at once, while a font face gets its own copy of the bytes and a share of the font library.
 */
#include "platform/sdl/SdlCodecs.h"

#include <climits>
#include <SDL2/SDL_image.h>
#include "lang/Error.h"
#include "platform/AssetHeader.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlFontFace.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {

SdlCodecs::SdlCodecs()
    : m_images(Subsystem::acquire(Subsystem::Kind::Images))
    , m_fonts(Subsystem::acquire(Subsystem::Kind::Fonts)) {
    if (!m_images) {
        throw lang::Error("Cannot start the PNG decoder (SDL_image: " + sdlError() + ")");
    }
    if (!m_fonts) {
        throw lang::Error("Cannot start the font rasteriser (SDL_ttf: " + sdlError() + ")");
    }
}

device::Image SdlCodecs::decodeImage(std::span<const unsigned char> bytes, const std::string& name) {
    const std::string failure = "Cannot decode the image " + name + ": ";
    if (bytes.empty()) {
        throw lang::Error(failure + "the file is empty");
    }
    // SDL_RWFromConstMem takes the size as an int, so a larger one would be cut short by the cast.
    if (bytes.size() > INT_MAX) {
        throw lang::Error(failure + "the file is too large");
    }
    // Only PNG, and its size read before decoding: a small file may declare a picture of gigabytes.
    try {
        // Called only for its checks; the size it returns is not used. Its error is rethrown with
        // the image's name in front.
        AssetHeader::pngSize(bytes);
    } catch (const lang::Error& error) {
        throw lang::Error(failure + error.what());
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(source ? IMG_LoadPNG_RW(source) : nullptr);
    // IMG_LoadPNG_RW does not close its source, so it is closed here whether or not decoding
    // worked.
    if (source) {
        SDL_RWclose(source);
    }
    auto pixels = std::make_shared<device::Pixels>();
    if (!surface || !copyPixels(*surface, *pixels)) {
        throw lang::Error(failure + sdlError());
    }
    return pixels;
}

std::shared_ptr<device::FontFace> SdlCodecs::decodeFont(std::span<const unsigned char> bytes, const std::string& name) {
    return std::make_shared<SdlFontFace>(std::vector<unsigned char>(bytes.begin(), bytes.end()), name, m_fonts);
}

} // namespace platform::sdl
