// platform/text/TextFormat.h
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include "lang/Object.h"
#include "lang/Registration.h"

namespace platform::text {

// Character formatting; a property left unset leaves the text's own value as it is when applied.
class TextFormat : public lang::Object {
    LANG_CLASS(TextFormat)
    explicit TextFormat(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
                        std::optional<uint32_t> color = std::nullopt);

    std::optional<std::string> font; // a Font's fontName
    std::optional<double> size;      // pixels
    std::optional<uint32_t> color;   // 0xRRGGBB

    // This format's set properties over `base`.
    void applyTo(TextFormat& base) const;
};

} // namespace platform::text
