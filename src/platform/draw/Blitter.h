// platform/draw/Blitter.h
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>
#include "platform/device/Pixels.h"
#include "platform/draw/ScaledCopy.h"

namespace platform::draw {

// Stretches axis-aligned pictures onto plain ARGB memory with exactly the pixels SDL 2's software
// renderer gives for the same copy (its clipping arithmetic, its 16.16 nearest sampling, its 8-bit
// blends), but a run of pixels at a time instead of one generic loop per pixel. Keeps the scaled
// copies it makes while their pictures live.
class Blitter {
public:
    struct Target {
        uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0; // in pixels
    };
    struct Box {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // One axis of a stretch as SDL steps along it: source pixels over destination pixels, sampled
    // for `count` destination pixels from `skip` on.
    struct Axis {
        int sourceStart = 0;
        int sourceSize = 1;
        int span = 1;
        int skip = 0;
        int count = 0;
    };

    // Whether drawStretched reproduces SDL for this copy: no flip, a size change, sizes SDL accepts.
    static bool handles(const Box& part, const Box& dst);
    // Draws part (inside the image) stretched onto dst, within the clip; alpha 1..255 scales the
    // picture's own alpha.
    void drawStretched(const Target& target, const device::Image& image, const Box& part, const Box& dst,
                       const std::optional<Box>& clip, int alpha);
    // Whether that draw would set every pixel of the target to an opaque one of the picture: true
    // only for a picture known opaque from an earlier draw.
    bool coversOpaquely(const Target& target, const device::Image& image, const Box& part, const Box& dst,
                        const std::optional<Box>& clip, int alpha) const;
    // Forgets the copies of pictures that are gone.
    void dropExpired();
    void clear() {
        m_copies.clear();
        m_last = nullptr;
    }
    size_t cachedCopies() const { return m_copies.size(); }

private:
    template <bool shifted>
    void sampled(const Target& target, const device::Pixels& image, const Box& window, int alpha) const;
    template <bool shifted>
    void runs(const Target& target, const ScaledCopy& copy, const Box& window, int copyX, int copyY) const;
    const ScaledCopy* scaledCopy(const device::Image& image, const Box& part, const Box& dst, const Box& window,
                                 const Axis& columns, const Axis& rows);

    struct Copy {
        std::weak_ptr<const device::Pixels> image; // an expired one means the address may be reused
        std::unique_ptr<ScaledCopy> copy;
    };
    using Key = std::tuple<const device::Pixels*, int, int>;
    std::map<Key, Copy> m_copies;
    Key m_lastKey{};
    const Copy* m_last = nullptr; // the entry the last draw used
    std::vector<int> m_columns;   // source column of each window column, this draw
    std::vector<int> m_rows;
};

} // namespace platform::draw
