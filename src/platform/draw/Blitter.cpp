// platform/draw/Blitter.cpp
#include "platform/draw/Blitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace platform::draw {

namespace {

using Box = Blitter::Box;

// Larger copies are left to SDL: its 16.16 steps overflow, and its scratch surface may not be made.
constexpr int kLargest = 16384;
// Applies to each axis on its own: 4 x 2 may be served from an enlarged copy, 5 x 1 is sampled
// pixel by pixel.
constexpr int kMostScale = 4;
// Counts pixels of the whole enlarged picture, not of the part drawn: 1024 x 1024 at 2 x 2 gives
// 4,194,304 and just fits. At 4 bytes a pixel that is 16 MiB for one copy.
constexpr size_t kMostCopyPixels = size_t{4} << 20;
constexpr int kShortRun = 64; // shorter opaque runs are copied inline, longer ones with memcpy

// Boxes that do not meet give a width or height of 0, never a negative one, so callers test the
// size before using the position.
Box intersect(const Box& a, const Box& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int roundAway(double v) {
    return static_cast<int>(std::round(v));
}

// The fraction is cut off, not rounded: 100 source pixels over 300 give 6553600 / 300 = 21845.
// Sizes up to kLargest keep the shift within an int (16384 << 16 is 2^30).
uint32_t stepOf(const Blitter::Axis& axis) {
    return static_cast<uint32_t>((axis.sourceSize << 16) / axis.span);
}

// SDL's nearest sampling: 16.16 steps of source/destination, starting half a step in.
void fillMap(std::vector<int>& map, const Blitter::Axis& axis) {
    const uint32_t step = stepOf(axis);
    // Skipped pixels are stepped over, not dropped from the sum, so a cropped copy samples the
    // same columns as the full one. For 2 source pixels over 4 the step is 32768 and the positions
    // 16384, 49152, 81920 and 114688 give columns 0, 0, 1, 1.
    uint32_t position = step / 2 + step * static_cast<uint32_t>(axis.skip);
    map.resize(static_cast<size_t>(axis.count));
    for (int& source : map) {
        source = axis.sourceStart + static_cast<int>(position >> 16);
        position += step;
    }
}

// Whether the map is start + (skip + i) / scale, the one a whole-factor copy gives. A step of exactly
// 1/scale (a power of two) is, when the first column lands where the copy's does.
bool isWholeScaling(const Blitter::Axis& axis, std::vector<int>& map, int start, int scale, int skip) {
    // Decides factors 1, 2 and 4 without filling the map. With factor 2, part start 0 and 5
    // columns clipped off, the source edge 2.5 was rounded to 3, and 3 * 2 is not 0 * 2 + 5, so
    // the copy is refused; with 6 clipped off both sides are 6. Factor 3 gives 21845 * 3 = 65535
    // and goes on to the full comparison.
    if (stepOf(axis) * static_cast<uint32_t>(scale) == 0x10000u) {
        return axis.sourceStart * scale + axis.skip == start * scale + skip;
    }
    fillMap(map, axis);
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] != start + (skip + static_cast<int>(i)) / scale) {
            return false;
        }
    }
    return true;
}

// SDL's stretching blend: straight alpha over, every product divided by 255 and truncated.
inline uint32_t blendExact(uint32_t dst, uint32_t src, uint32_t alpha) {
    uint32_t sa = src >> 24;
    if (alpha != 0xFF) {
        sa = sa * alpha / 255;
    }
    uint32_t sr = (src >> 16) & 0xFF;
    uint32_t sg = (src >> 8) & 0xFF;
    uint32_t sb = src & 0xFF;
    // At 0xFF the products would give the colours back unchanged, so skipping them alters no
    // pixel.
    if (sa < 0xFF) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    // Each source channel is at most sa by now and each kept part at most 0xFF - sa, so no sum
    // passes 0xFF and spills into the next channel. 0x80FFFFFF over opaque black gives 0xFF808080.
    const uint32_t keep = 0xFF - sa;
    const uint32_t da = sa + keep * (dst >> 24) / 255;
    const uint32_t dr = sr + keep * ((dst >> 16) & 0xFF) / 255;
    const uint32_t dg = sg + keep * ((dst >> 8) & 0xFF) / 255;
    const uint32_t db = sb + keep * (dst & 0xFF) / 255;
    return da << 24 | dr << 16 | dg << 8 | db;
}

// SDL's same-size blend of pixel alpha: both products shifted down by 8, each on its own.
inline uint32_t blendShifted(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    const uint32_t keep = 0xFF - a;
    auto mix = [&](int shift, uint32_t srcFactor) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        return std::min<uint32_t>(0xFF, ((s * srcFactor) >> 8) + ((d * keep) >> 8)) << shift;
    };
    // Alpha takes the factor 0xFF because it is not multiplied by itself. The shifts lose a
    // little: 0x80FFFFFF over opaque black gives 0xFD7F7F7F, where blendExact gives 0xFF808080.
    return mix(24, 0xFF) | mix(16, a) | mix(8, a) | mix(0, a);
}

// The two shortcuts are needed for the result as well as the speed when shifted: blendShifted
// would turn an opaque 255 into 255 * 255 >> 8 = 254, and would darken the target under a clear
// pixel in the same way. The shifted form ignores alpha, so it may only be chosen when alpha is
// 0xFF.
template <bool shifted>
inline void put(uint32_t& dst, uint32_t src, uint32_t alpha) {
    if (alpha == 0xFF) {
        const uint32_t a = src >> 24;
        if (a == 0) {
            return;
        }
        if (a == 0xFF) {
            dst = src;
            return;
        }
    }
    if constexpr (shifted) {
        dst = blendShifted(dst, src);
    } else {
        dst = blendExact(dst, src, alpha);
    }
}

uint32_t* rowOf(const Blitter::Target& target, int y) {
    return target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.pitch);
}

} // namespace

// The positive sizes also protect the divisions by part and span further on. A copy at its own
// size is refused, as the arithmetic here is that of stretching.
bool Blitter::handles(const Box& part, const Box& dst) {
    const bool resized = part.w != dst.w || part.h != dst.h;
    return resized && part.w > 0 && part.h > 0 && dst.w > 0 && dst.h > 0 && part.w <= kLargest && part.h <= kLargest &&
           dst.w <= kLargest && dst.h <= kLargest;
}

void Blitter::drawStretched(const Target& target, const device::Image& image, const Box& part, const Box& dst,
                            const std::optional<Box>& clip, int alpha) {
    Box area{0, 0, target.width, target.height};
    if (clip) {
        area = intersect(area, *clip);
    }
    if (area.w <= 0 || area.h <= 0 || alpha <= 0) {
        return;
    }
    // Tests dst against the surface, not against the clip: a picture cut only by the clip still
    // takes the first branch, and the two branches can sample different pixels.
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target.width && dst.y + dst.h <= target.height;
    Box window;
    Axis columns;
    Axis rows;
    bool shifted = false;
    if (inside) {
        // Clipping moves the source edges by fractions, rounded; the step then follows the rounded sizes.
        const double scaleW = static_cast<double>(dst.w) / part.w;
        const double scaleH = static_cast<double>(dst.h) / part.h;
        // Destination edges are measured from the clip's corner, so a negative start or an end
        // past area.w is exactly the amount cut off.
        double dx0 = dst.x - area.x, dx1 = dst.x + dst.w - area.x;
        double dy0 = dst.y - area.y, dy1 = dst.y + dst.h - area.y;
        double sx0 = part.x, sx1 = part.x + part.w;
        double sy0 = part.y, sy1 = part.y + part.h;
        // With part 0..10 drawn on 10..30 and a clip starting at 15, dx0 is -5 and the scale 2, so
        // sx0 becomes 2.5. Rounding gives source start 3 and size 8 (7.5 rounded) for 15 window
        // pixels, and the step is then 8/15 instead of 1/2.
        if (dx0 < 0) {
            sx0 -= dx0 / scaleW;
            dx0 = 0;
        }
        if (dx1 > area.w) {
            sx1 -= (dx1 - area.w) / scaleW;
            dx1 = area.w;
        }
        if (dy0 < 0) {
            sy0 -= dy0 / scaleH;
            dy0 = 0;
        }
        if (dy1 > area.h) {
            sy1 -= (dy1 - area.h) / scaleH;
            dy1 = area.h;
        }
        // Sizes round as differences, then both rectangles are cut back to the picture and the clip.
        const Box source = intersect(Box{0, 0, image->width, image->height},
                                     Box{roundAway(sx0), roundAway(sy0), roundAway(sx1 - sx0), roundAway(sy1 - sy0)});
        window = intersect(
            area, Box{roundAway(dx0 + area.x), roundAway(dy0 + area.y), roundAway(dx1 - dx0), roundAway(dy1 - dy0)});
        // Rounding can leave a thin sliver with no source or no destination pixels, and an empty
        // window would make stepOf divide by zero.
        if (window.w <= 0 || window.h <= 0 || source.w <= 0 || source.h <= 0) {
            return;
        }
        // Nothing is skipped here, because the clipping has already moved the source edge.
        columns = Axis{source.x, source.w, window.w, 0, window.w};
        rows = Axis{source.y, source.h, window.h, 0, window.h};
    } else {
        // Off the surface's edge the whole copy is stretched apart first, then put down cropped.
        window = intersect(dst, area);
        if (window.w <= 0 || window.h <= 0) {
            return;
        }
        // The step comes from the full sizes and the crop becomes a skip: dst.x = -6 with a window
        // starting at 0 skips 6 columns.
        columns = Axis{part.x, part.w, dst.w, window.x - dst.x, window.w};
        rows = Axis{part.y, part.h, dst.h, window.y - dst.y, window.h};
        // With a lower alpha this branch keeps the stretching blend.
        shifted = alpha == 0xFF;
    }
    // Runs copy opaque pixels as they stand, which is only right when no extra alpha scales them.
    if (alpha == 0xFF) {
        if (const ScaledCopy* copy = scaledCopy(image, part, dst, window, columns, rows)) {
            // The window's corner in the enlarged picture: part.x = 5 at factor 3, with the window
            // starting 4 pixels into dst, gives 19. The division is exact, since scaledCopy
            // returned a copy only after finding no remainder.
            const int copyX = part.x * (dst.w / part.w) + window.x - dst.x;
            const int copyY = part.y * (dst.h / part.h) + window.y - dst.y;
            if (shifted) {
                runs<true>(target, *copy, window, copyX, copyY);
            } else {
                runs<false>(target, *copy, window, copyX, copyY);
            }
            return;
        }
    }
    // Filled again even after scaledCopy has tried, because it may have given up before touching
    // one or both of the maps.
    fillMap(m_columns, columns);
    fillMap(m_rows, rows);
    if (shifted) {
        sampled<true>(target, *image, window, alpha);
    } else {
        sampled<false>(target, *image, window, alpha);
    }
}

// Reads m_rows and m_columns, which must have been filled for this same window. Their entries are
// positions in the whole picture, so the source row pointer starts at column 0.
template <bool shifted>
void Blitter::sampled(const Target& target, const device::Pixels& image, const Box& window, int alpha) const {
    const auto a = static_cast<uint32_t>(alpha);
    for (int j = 0; j < window.h; ++j) {
        uint32_t* out = rowOf(target, window.y + j) + window.x;
        const uint32_t* in = image.argb.data() + static_cast<size_t>(m_rows[static_cast<size_t>(j)]) * image.width;
        for (int i = 0; i < window.w; ++i) {
            put<shifted>(out[i], in[m_columns[static_cast<size_t>(i)]], a);
        }
    }
}

template <bool shifted>
void Blitter::runs(const Target& target, const ScaledCopy& copy, const Box& window, int copyX, int copyY) const {
    const int copyEnd = copyX + window.w;
    for (int j = 0; j < window.h;) {
        // Rows made from one source row share their runs: walk them once for all those rows.
        const int y = copyY + j;
        // With factor 3, row 7 of the copy is the second of its three, so 2 rows are alike, fewer
        // if the window ends first. The count is at least 1, which keeps the outer loop moving.
        const int alike = std::min(copy.rowsAlike(y), window.h - j);
        uint32_t* first = rowOf(target, window.y + j) + window.x;
        const uint32_t* in = copy.row(y) + copyX;
        const ScaledCopy::Run* end = copy.runsEnd(y);
        for (const ScaledCopy::Run* run = copy.runAt(y, copyX); run != end && run->start < copyEnd; ++run) {
            if (run->kind == ScaledCopy::Kind::Clear) {
                continue;
            }
            // Cuts the run to the window and makes it relative to it: a run over 10..18 with copyX
            // 12 and a window 4 wide gives 0 to 4.
            const int from = std::max(run->start, copyX) - copyX;
            const int to = std::min(run->start + run->length, copyEnd) - copyX;
            for (int r = 0; r < alike; ++r) {
                uint32_t* out = first + static_cast<size_t>(r) * static_cast<size_t>(target.pitch);
                // A translucent run holds no clear or opaque pixels, so the blends are called
                // directly, without the tests in put.
                if (run->kind == ScaledCopy::Kind::Translucent) {
                    for (int x = from; x < to; ++x) {
                        if constexpr (shifted) {
                            out[x] = blendShifted(out[x], in[x]);
                        } else {
                            out[x] = blendExact(out[x], in[x], 0xFF);
                        }
                    }
                } else if (to - from > kShortRun) {
                    std::memcpy(out + from, in + from, static_cast<size_t>(to - from) * sizeof(uint32_t));
                } else {
                    int x = from;
                    for (; x + 4 <= to; x += 4) {
                        std::memcpy(out + x, in + x, 4 * sizeof(uint32_t)); // one 16-byte move
                    }
                    for (; x < to; ++x) {
                        out[x] = in[x];
                    }
                }
            }
        }
        j += alike;
    }
}

const ScaledCopy* Blitter::scaledCopy(const device::Image& image, const Box& part, const Box& dst, const Box& window,
                                      const Axis& columns, const Axis& rows) {
    // Also turns away every shrinking copy, since a smaller dst.w is its own remainder; the
    // factors below are therefore at least 1.
    if (dst.w % part.w != 0 || dst.h % part.h != 0) {
        return nullptr;
    }
    const int sx = dst.w / part.w;
    const int sy = dst.h / part.h;
    // The cheap tests stand first, so that the maps are filled and compared only for copies that
    // could be kept. A refusal sends the caller to sampling.
    if (sx > kMostScale || sy > kMostScale ||
        static_cast<size_t>(image->width) * image->height * sx * sy > kMostCopyPixels ||
        !isWholeScaling(columns, m_columns, part.x, sx, window.x - dst.x) ||
        !isWholeScaling(rows, m_rows, part.y, sy, window.y - dst.y)) {
        return nullptr;
    }
    // The part is not in the key: the copy holds the whole picture, so all parts of it drawn at
    // one scale share a copy.
    const auto key = std::make_tuple(image.get(), sx, sy);
    if (m_last && m_lastKey == key && !m_last->image.expired()) {
        return m_last->copy.get(); // a crowd of one picture draws it many times in a row
    }
    auto found = m_copies.find(key);
    if (found != m_copies.end() && found->second.image.expired()) {
        // Cleared before the erase, as it may point at this very entry. Other entries of a
        // std::map stay where they are, so m_last outlives their insertion or removal.
        m_last = nullptr;
        m_copies.erase(found);
        found = m_copies.end();
    }
    if (found == m_copies.end()) {
        // The entry holds only a weak reference, so the cache does not keep a picture alive.
        found = m_copies.emplace(key, Copy{image, std::make_unique<ScaledCopy>(*image, sx, sy)}).first;
    }
    m_lastKey = key;
    m_last = &found->second;
    return m_last->copy.get();
}

bool Blitter::coversOpaquely(const Target& target, const device::Image& image, const Box& part, const Box& dst,
                             const std::optional<Box>& clip, int alpha) const {
    const Box whole{0, 0, target.width, target.height};
    const Box covered = intersect(dst, whole);
    const bool clipsNothing = !clip || (clip->x <= 0 && clip->y <= 0 && clip->x + clip->w >= target.width &&
                                        clip->y + clip->h >= target.height);
    if (alpha != 0xFF || !clipsNothing || covered.w != target.width || covered.h != target.height ||
        !handles(part, dst)) {
        return false;
    }
    // Any copy of the picture says whether all of it is opaque; then so is whatever part is sampled.
    const auto found = m_copies.lower_bound(std::make_tuple(image.get(), 0, 0));
    // Factors start at 1, so the search from 0, 0 lands on the picture's first entry at whatever
    // scale, or, if it has none, on another picture's or the end. Hence the address is compared as
    // well.
    return found != m_copies.end() && std::get<0>(found->first) == image.get() && !found->second.image.expired() &&
           found->second.copy->isOpaque();
}

void Blitter::dropExpired() {
    m_last = nullptr;
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        it = it->second.image.expired() ? m_copies.erase(it) : std::next(it);
    }
}

} // namespace platform::draw
