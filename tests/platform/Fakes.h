// Stand-ins for the device's renderer and decoders, for tests of logic rather than pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/device/Codecs.h"
#include "platform/device/Renderer.h"

namespace fakes {

// Notes every call instead of drawing.
class RecordingRenderer final : public platform::device::Renderer {
public:
    struct Call {
        enum class Kind { Begin, Clip, Image, Fill, End } kind;
        std::optional<platform::device::Rect> clip;     // Clip
        platform::device::Image image;                  // Image
        platform::device::Rect source;                  // Image
        platform::device::Affine transform;             // Image
        double alpha = 1;                               // Image
        std::vector<platform::device::Vertex> vertices; // Fill
        uint32_t argb = 0;                              // Fill; Begin: the background
    };

    void beginFrame(int, int, uint32_t rgb) override {
        calls->clear();
        calls->push_back({Call::Kind::Begin, {}, {}, {}, {}, 1, {}, rgb});
    }
    void setClip(const std::optional<platform::device::Rect>& clip) override {
        calls->push_back({Call::Kind::Clip, clip, {}, {}, {}, 1, {}, 0});
    }
    void drawImage(const platform::device::Image& image, const platform::device::Rect& source,
                   const platform::device::Affine& transform, double alpha) override {
        calls->push_back({Call::Kind::Image, {}, image, source, transform, alpha, {}, 0});
    }
    void fillTriangles(std::span<const platform::device::Vertex> triangles, uint32_t argb) override {
        calls->push_back({Call::Kind::Fill, {}, {}, {}, {}, 1, {triangles.begin(), triangles.end()}, argb});
    }
    void endFrame() override { calls->push_back({Call::Kind::End, {}, {}, {}, {}, 1, {}, 0}); }
    platform::device::Pixels capture() const override { return {}; }

    // Shared, so that a test can read them after the device took the renderer.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
};

// A solid picture of the given size.
inline platform::device::Image solid(int width, int height, uint32_t argb) {
    auto pixels = std::make_shared<platform::device::Pixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->argb.assign(static_cast<size_t>(width) * height, argb);
    return pixels;
}

// A font whose pictures are one pixel wide per character and `size` pixels high, in the colour.
class FakeFontFace final : public platform::device::FontFace {
public:
    explicit FakeFontFace(std::string family)
        : m_family(std::move(family)) {}
    std::string familyName() const override { return m_family; }
    platform::device::Image render(const std::string& text, int sizePixels, uint32_t rgb) override {
        rendered.push_back(text);
        if (text.empty()) {
            return solid(0, 0, 0);
        }
        return solid(static_cast<int>(text.size()), sizePixels, 0xFF000000u | rgb);
    }
    int lineHeight(int sizePixels) override { return sizePixels + 1; }

    std::vector<std::string> rendered;

private:
    std::string m_family;
};

// Images are files starting with "IMG" followed by width and height bytes; fonts start with "TTF"
// followed by the family name; anything else is not valid.
class FakeCodecs final : public platform::device::Codecs {
public:
    platform::device::Image decodeImage(std::span<const unsigned char> bytes, const std::string& name) override;
    std::shared_ptr<platform::device::FontFace> decodeFont(std::span<const unsigned char> bytes,
                                                           const std::string& name) override;
};

} // namespace fakes
