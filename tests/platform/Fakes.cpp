#include "platform/Fakes.h"

#include "lang/Error.h"

namespace fakes {

platform::device::Image FakeCodecs::decodeImage(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.size() < 5 || std::string(bytes.begin(), bytes.begin() + 3) != "IMG") {
        throw lang::Error("not an image: " + name);
    }
    return solid(bytes[3], bytes[4], 0xFF00FF00u);
}

std::shared_ptr<platform::device::FontFace> FakeCodecs::decodeFont(std::span<const unsigned char> bytes,
                                                                   const std::string& name) {
    if (bytes.size() < 4 || std::string(bytes.begin(), bytes.begin() + 3) != "TTF") {
        throw lang::Error("not a font: " + name);
    }
    return std::make_shared<FakeFontFace>(std::string(bytes.begin() + 3, bytes.end()));
}

} // namespace fakes
