// platform/sdl/SdlCodecs.h
#pragma once

#include <memory>
#include "platform/device/Codecs.h"
#include "platform/sdl/Subsystem.h"

namespace platform::sdl {

// Images through SDL_image, fonts through SDL_ttf; neither needs a display.
class SdlCodecs final : public device::Codecs {
public:
    SdlCodecs(); // throws lang::Error when a decoder library cannot start

    device::Image decodeImage(std::span<const unsigned char> bytes, const std::string& name) override;
    std::shared_ptr<device::FontFace> decodeFont(std::span<const unsigned char> bytes,
                                                 const std::string& name) override;

private:
    std::shared_ptr<Subsystem> m_images;
    std::shared_ptr<Subsystem> m_fonts;
};

} // namespace platform::sdl
