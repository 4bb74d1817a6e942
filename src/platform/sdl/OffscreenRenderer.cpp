/*
 * Draws frames into an ARGB surface in memory, by three routes: SDL's software renderer, the
 * blitter, and per-pixel sampling for rotated or sheared images. SDL queues its draws while the
 * other two write to the pixels directly, so those flush the queue first to keep the drawing
 * order. beginFrame must come before any drawing, since it makes the surface; in Fast mode it only
 * notes the background colour, which applyClear fills in when a draw needs it. endFrame and
 * capture settle both the clear and the queue, so the surface is complete when it is read.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "lang/Error.h"
#include "lang/ToInteger.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {

namespace {

constexpr double kFarAway = 1 << 24; // beyond any surface, and far from int overflow

// The pixel boundary nearest to v: a pixel is covered when its centre lies inside an edge pair.
int edge(double v) {
    // Halves round up: 2.5 gives 3 and -0.5 gives 0, so an extent from 2.5 to 4.5 takes pixels 3
    // and 4. Shapes that share an edge get the same boundary, with neither gap nor overlap.
    return lang::toInteger<int>(std::clamp(std::floor(v + 0.5), -kFarAway, kFarAway));
}

// Used with clampedCeil to find the outermost pixels a shape can touch. The clamp comes before the
// conversion, so the result fits an int with room for later sums.
int clampedFloor(double v) {
    return lang::toInteger<int>(std::clamp(std::floor(v), -kFarAway, kFarAway));
}

int clampedCeil(double v) {
    return lang::toInteger<int>(std::clamp(std::ceil(v), -kFarAway, kFarAway));
}

// One infinite or NaN entry would spoil each coordinate computed from it, so drawImage skips such
// a transform.
bool isFinite(const device::Affine& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Rotations through degrees leave 1e-16 where an exact 0 is meant; that 0 picks the exact path.
void snapNearZero(device::Affine& t) {
    // The threshold scales with the matrix, so a tiny but real scale survives. A half turn has a =
    // d = -1 and b, c near 1e-16; eps is then 2e-12, b and c become 0, and the image is drawn with
    // two flips.
    const double eps = (std::abs(t.a) + std::abs(t.b) + std::abs(t.c) + std::abs(t.d)) * 1e-12;
    for (double* v : {&t.a, &t.b, &t.c, &t.d}) {
        if (std::abs(*v) < eps) {
            *v = 0;
        }
    }
}

// Straight-alpha "over" onto an opaque target, rounded like SDL's own blend.
uint32_t blendOver(uint32_t dst, uint32_t src, int alpha) {
    // Adding 127 before dividing by 255 rounds to nearest. An opaque source pixel at alpha 128
    // gives a = 32767 / 255 = 128, and a channel of 200 over 0 becomes 25727 / 255 = 100. An
    // opaque target stays opaque: 128 + 127 = 255.
    const int a = (static_cast<int>(src >> 24) * alpha + 127) / 255;
    if (a == 0) {
        return dst;
    }
    if (a == 255) {
        return src;
    }
    auto mix = [&](int shift) -> uint32_t {
        const int s = static_cast<int>((src >> shift) & 0xFF);
        const int d = static_cast<int>((dst >> shift) & 0xFF);
        return static_cast<uint32_t>((s * a + d * (255 - a) + 127) / 255) << shift;
    };
    const int dstAlpha = static_cast<int>(dst >> 24);
    const auto outAlpha = static_cast<uint32_t>(a + (dstAlpha * (255 - a) + 127) / 255);
    return outAlpha << 24 | mix(16) | mix(8) | mix(0);
}

} // namespace

void OffscreenRenderer::beginFrame(int width, int height, uint32_t backgroundRgb) {
    // A zero or negative size becomes one pixel, so there is still a surface to draw on.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!m_target || m_target->w != width || m_target->h != height) {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // released in that order before a new surface replaces the old one.
        m_scratch.reset();
        m_textures.clear();
        m_blitter.clear();
        m_renderer.reset();
        m_target.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (m_target) {
            m_renderer.reset(SDL_CreateSoftwareRenderer(m_target.get()));
        }
        if (!m_renderer) {
            // With no surface kept, the next beginFrame tries again, and draws until then return
            // early for want of a renderer.
            m_target.reset();
            throw lang::Error("Cannot make an offscreen surface of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels (SDL: " + sdlError() + ")");
        }
    }
    m_textures.dropExpired();
    m_blitter.dropExpired();
    // A clip from the previous frame does not carry over, and a new renderer starts in step with
    // m_clip.
    setClip(std::nullopt);
    if (m_drawing == Drawing::Fast) {
        // Cleared with the first draw, unless that one covers every pixel anyway (a backdrop).
        m_pendingClear = 0xFF000000u | (backgroundRgb & 0xFFFFFFu);
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer.get(), (backgroundRgb >> 16) & 0xFF, (backgroundRgb >> 8) & 0xFF,
                           backgroundRgb & 0xFF, 0xFF);
    SDL_RenderClear(m_renderer.get());
}

// Fills in the postponed background, at most once a frame, and ignores the clip because it writes
// the surface itself. It must run before a draw that leaves some background visible. It is const,
// with m_pendingClear mutable, so that capture can call it.
void OffscreenRenderer::applyClear() const {
    if (!m_pendingClear || !m_target) {
        return;
    }
    auto* rows = static_cast<unsigned char*>(m_target->pixels);
    // Goes row by row because the pitch, counted in bytes, may be larger than the width times
    // four.
    for (int y = 0; y < m_target->h; ++y) {
        std::fill_n(reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * m_target->pitch), m_target->w,
                    *m_pendingClear);
    }
    m_pendingClear.reset();
}

void OffscreenRenderer::setClip(const std::optional<device::Rect>& clip) {
    if (!clip) {
        m_clip.reset();
    } else {
        // Both edges are rounded and the size is their difference, so a width of 1.2 covers two
        // pixels from x = 0.4 (0 to 2) but one from x = 0.6 (1 to 2). A negative size becomes an
        // empty clip.
        const int x = edge(clip->x);
        const int y = edge(clip->y);
        m_clip =
            SDL_Rect{x, y, std::max(0, edge(clip->x + clip->width) - x), std::max(0, edge(clip->y + clip->height) - y)};
    }
    if (m_renderer) {
        SDL_RenderSetClipRect(m_renderer.get(), m_clip ? &*m_clip : nullptr);
    }
}

// The part of the surface the clip leaves open, for code that limits itself to it instead of
// relying on SDL's clip. Needs a surface; callers check m_renderer first.
SDL_Rect OffscreenRenderer::visibleArea() const {
    SDL_Rect area{0, 0, m_target->w, m_target->h};
    if (m_clip && !SDL_IntersectRect(&area, &*m_clip, &area)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return area;
}

void OffscreenRenderer::drawImage(const device::Image& image, const device::Rect& source,
                                  const device::Affine& transform, double alpha) {
    // Written as !(alpha > 0) so that NaN is turned away too.
    if (!m_renderer || !image || image->width <= 0 || image->height <= 0 || !(alpha > 0)) {
        return;
    }
    // An alpha of 0.5 gives 128; one below about 0.002 rounds to 0 and draws nothing.
    const int alpha8 = edge(std::min(alpha, 1.0) * 255);
    if (alpha8 == 0) {
        return;
    }
    // The part of the source inside the image, placed where it lies in the source rectangle.
    const int sx = edge(source.x);
    const int sy = edge(source.y);
    SDL_Rect part{std::max(sx, 0), std::max(sy, 0), 0, 0};
    part.w = std::min(edge(source.x + source.width), image->width) - part.x;
    part.h = std::min(edge(source.y + source.height), image->height) - part.y;
    if (part.w <= 0 || part.h <= 0) {
        return;
    }
    device::Affine t = transform;
    // Cutting the source to the image must not move what remains. With source.x = -2 the part
    // starts at 0, so ox is 2, and at a scale of 3 the origin moves 6 pixels right.
    const double ox = part.x - sx;
    const double oy = part.y - sy;
    t.tx += t.a * ox + t.c * oy;
    t.ty += t.b * ox + t.d * oy;
    if (!isFinite(t)) {
        return;
    }
    snapNearZero(t);
    // Past this point b and c are exactly 0, so the image lands on an upright rectangle. Quarter
    // turns go to the sampler, as their b and c are not 0.
    if (t.b != 0 || t.c != 0) {
        drawSampled(*image, part, t, alpha8);
        return;
    }
    double x0 = t.tx;
    double x1 = t.tx + t.a * part.w;
    double y0 = t.ty;
    double y1 = t.ty + t.d * part.h;
    int flip = SDL_FLIP_NONE;
    // A negative scale puts the far edge first. With a = -2, a width of 10 and tx = 50 the edges
    // are 50 and 30; swapped, they give 30 to 50 with a horizontal flip.
    if (x1 < x0) {
        std::swap(x0, x1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect dst{edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    const draw::Blitter::Box partBox{part.x, part.y, part.w, part.h};
    const draw::Blitter::Box dstBox{dst.x, dst.y, dst.w, dst.h};
    if (m_drawing == Drawing::Fast && flip == SDL_FLIP_NONE && draw::Blitter::handles(partBox, dstBox)) {
        SDL_RenderFlush(m_renderer.get()); // queued draws land first: they lie below this one
        std::optional<draw::Blitter::Box> clip;
        if (m_clip) {
            clip = draw::Blitter::Box{m_clip->x, m_clip->y, m_clip->w, m_clip->h};
        }
        const draw::Blitter::Target target{static_cast<uint32_t*>(m_target->pixels), m_target->w, m_target->h,
                                           m_target->pitch / static_cast<int>(sizeof(uint32_t))};
        // The background may be dropped only if this draw hides all of it. The test has to come
        // before applyClear, which would otherwise fill pixels about to be overwritten.
        if (m_pendingClear && m_blitter.coversOpaquely(target, image, partBox, dstBox, clip, alpha8)) {
            m_pendingClear.reset();
        }
        applyClear();
        m_blitter.drawStretched(target, image, partBox, dstBox, clip, alpha8);
        return;
    }
    applyClear();
    SDL_Texture* texture = m_textures.get(*m_renderer, image);
    if (!texture) {
        throw lang::Error("Cannot upload an image of " + std::to_string(image->width) + " x " +
                          std::to_string(image->height) + " pixels (SDL: " + sdlError() + ")");
    }
    // The cache may return the same texture for several draws, so the alpha is set each time;
    // otherwise the last draw's value would remain.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha8));
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(m_renderer.get(), texture, &part, &dst);
    } else {
        SDL_RenderCopyEx(m_renderer.get(), texture, &part, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// Walks the target pixels and maps each centre back into the source, so no target pixel is missed
// or blended twice, whatever the angle. The clip is applied through visibleArea, since SDL takes
// no part in these writes.
void OffscreenRenderer::drawSampled(const device::Pixels& image, const SDL_Rect& source, const device::Affine& t,
                                    int alpha) {
    // A determinant near 0 means the image is squashed to a line or a point: nothing to show, and
    // no inverse to divide out.
    const double det = t.a * t.d - t.b * t.c;
    if (std::abs(det) < 1e-12) {
        return;
    }
    // The box starts from the source's origin corner, which lands on (tx, ty), and grows to take
    // in the other three.
    double minX = t.tx, maxX = t.tx, minY = t.ty, maxY = t.ty;
    for (auto [u, v] : {std::pair{source.w, 0}, std::pair{0, source.h}, std::pair{source.w, source.h}}) {
        const double x = t.a * u + t.c * v + t.tx;
        const double y = t.b * u + t.d * v + t.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const SDL_Rect area = visibleArea();
    const int x0 = std::max(area.x, clampedFloor(minX));
    const int x1 = std::min(area.x + area.w, clampedCeil(maxX));
    const int y0 = std::max(area.y, clampedFloor(minY));
    const int y1 = std::min(area.y + area.h, clampedCeil(maxY));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    SDL_RenderFlush(m_renderer.get()); // queued draws land first: they lie below this one
    applyClear();
    // The inverse of the 2 x 2 part. For a quarter turn with a = d = 0, b = 1, c = -1 and the
    // origin at (10, 20), pixel (8, 20) has dx = -1.5 and dy = 0.5, which gives u = 0.5 and v =
    // 1.5: source column 0, row 1.
    const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
    auto* rows = static_cast<unsigned char*>(m_target->pixels);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * m_target->pitch);
        const double dy = y + 0.5 - t.ty;
        for (int x = x0; x < x1; ++x) {
            const double dx = x + 0.5 - t.tx;
            const double u = ia * dx + ic * dy;
            const double v = ib * dx + id * dy;
            // The range is tested before the casts, because they cut towards zero and would turn
            // -0.3 into column 0. The open upper end keeps the reads inside the part.
            if (u >= 0 && u < source.w && v >= 0 && v < source.h) {
                row[x] =
                    blendOver(row[x], image.at(source.x + static_cast<int>(u), source.y + static_cast<int>(v)), alpha);
            }
        }
    }
}

void OffscreenRenderer::fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) {
    // Vertices left over after the last full triangle are ignored: 8 become 6.
    const size_t count = triangles.size() / 3 * 3;
    if (!m_renderer || count == 0 || (argb >> 24) == 0) {
        return;
    }
    double minX = triangles[0].x, maxX = minX, minY = triangles[0].y, maxY = minY;
    for (size_t i = 0; i < count; ++i) {
        // A single NaN or infinite vertex drops the whole shape, since no bounds can be computed
        // from it.
        if (!std::isfinite(triangles[i].x) || !std::isfinite(triangles[i].y)) {
            return;
        }
        minX = std::min(minX, triangles[i].x);
        maxX = std::max(maxX, triangles[i].x);
        minY = std::min(minY, triangles[i].y);
        maxY = std::max(maxY, triangles[i].y);
    }
    SDL_Rect bounds{clampedFloor(minX), clampedFloor(minY), 0, 0};
    bounds.w = clampedCeil(maxX) - bounds.x;
    bounds.h = clampedCeil(maxY) - bounds.y;
    const SDL_Rect area = visibleArea();
    // Cut to the visible area, the bounds are never larger than the target, so they fit the
    // scratch texture, which has the target's size.
    if (!SDL_IntersectRect(&bounds, &area, &bounds)) {
        return;
    }
    applyClear();
    // Opaque fills go straight to the target; translucent ones are offset into the scratch texture.
    const bool opaque = (argb >> 24) == 0xFF;
    // With bounds at (100, 50), a vertex at (104, 53) goes to (4, 3) in the scratch texture, and
    // the final copy moves it back. Vertices outside the visible area may land outside the
    // texture.
    const float dx = opaque ? 0.0f : static_cast<float>(-bounds.x);
    const float dy = opaque ? 0.0f : static_cast<float>(-bounds.y);
    const SDL_Color colour{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                           0xFF};
    // The vector is a member so that its memory is reused from one fill to the next.
    m_vertices.clear();
    for (size_t i = 0; i < count; ++i) {
        m_vertices.push_back(
            SDL_Vertex{SDL_FPoint{static_cast<float>(triangles[i].x) + dx, static_cast<float>(triangles[i].y) + dy},
                       colour, SDL_FPoint{0, 0}});
    }
    if (opaque) {
        SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer.get(), nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr,
                           0);
    } else {
        fillTranslucent(bounds, argb);
    }
}

// SDL blends each triangle on its own and rounds loosely; filling the shape opaque, then blending it
// once, gives the exact colour and no double-blended seams where triangles meet.
void OffscreenRenderer::fillTranslucent(const SDL_Rect& bounds, uint32_t argb) {
    // Made at the first translucent fill and kept until beginFrame changes the surface size.
    if (!m_scratch) {
        m_scratch.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          m_target->w, m_target->h));
        if (!m_scratch) {
            throw lang::Error("Cannot make a fill surface of " + std::to_string(m_target->w) + " x " +
                              std::to_string(m_target->h) + " pixels (SDL: " + sdlError() + ")");
        }
        SDL_SetTextureBlendMode(m_scratch.get(), SDL_BLENDMODE_BLEND);
    }
    // Only this corner is cleared and copied; whatever earlier fills left elsewhere in the texture
    // is not read.
    const SDL_Rect local{0, 0, bounds.w, bounds.h};
    SDL_Renderer* renderer = m_renderer.get();
    SDL_SetRenderTarget(renderer, m_scratch.get());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &local);
    SDL_RenderGeometry(renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr, 0);
    SDL_SetRenderTarget(renderer, nullptr); // brings back the target's clip
    // Covered pixels have alpha 255 and the rest 0, so the modulation gives the shape exactly the
    // fill's alpha and leaves its surroundings untouched. The vertex colours are opaque for this
    // reason.
    SDL_SetTextureAlphaMod(m_scratch.get(), static_cast<Uint8>(argb >> 24));
    SDL_RenderCopy(renderer, m_scratch.get(), &local, &bounds);
}

void OffscreenRenderer::endFrame() {
    // A frame with no draws still gets its background here.
    applyClear();
    if (m_renderer) {
        SDL_RenderFlush(m_renderer.get());
    }
}

// Copies the pixels out, so later frames do not change the result. It may be called in the middle
// of a frame, and returns empty pixels before the first one.
device::Pixels OffscreenRenderer::capture() const {
    device::Pixels pixels;
    if (m_target) {
        applyClear();
        SDL_RenderFlush(m_renderer.get());
        copyPixels(*m_target, pixels);
    }
    return pixels;
}

} // namespace platform::sdl
