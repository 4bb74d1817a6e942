// platform/sdl/SdlFontFace.h
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/device/Codecs.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Subsystem.h"

namespace platform::sdl {

// One font file, opened once per pixel size on first use and kept open.
class SdlFontFace final : public device::FontFace {
public:
    // Throws lang::Error naming the file when the bytes are not a font.
    SdlFontFace(std::vector<unsigned char> bytes, std::string name, std::shared_ptr<Subsystem> fonts);

    std::string familyName() const override { return m_familyName; }
    device::Image render(const std::string& text, int sizePixels, uint32_t rgb) override;
    int lineHeight(int sizePixels) override;

private:
    TTF_Font& atSize(int sizePixels);

    // Declared in the order they depend on each other: fonts close before the bytes they read
    // and before the rasteriser shuts down.
    std::shared_ptr<Subsystem> m_fontsRunning;
    std::vector<unsigned char> m_bytes;
    std::string m_name;
    std::string m_familyName;
    std::map<int, Font> m_bySize;
};

} // namespace platform::sdl
