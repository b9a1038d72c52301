/*
 * Composites pictures and glyph coverage straight into the pixels of a 32-bit surface. Each
 * drawing method checks the format, cuts the target to the clip and the surface, and locks the
 * surface if needed. Source texels become premultiplied values packed with alpha in the top byte,
 * which Over or Added merges into the surface. Stretched pictures go through sample tables and two
 * cached rows, turned ones through an inverse mapping for each pixel, and text through a table of
 * 256 texels. The work buffers are members reused from call to call, so a blender can serve only
 * one draw at a time.
 */
#include "platform/sdl/surface_blender.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

bool IsByteChannel(int shift) {
    // 24 is refused, since the top byte is where the packed texels carry their alpha.
    return shift == 0 || shift == 8 || shift == 16;
}

/// The channels of a pixel, each times `weight` / 255 rounded: two channels a multiplication.
uint32_t Scale(uint32_t pixel, uint32_t weight) {
    // Every other channel is masked out, which leaves each product 16 bits of room: 255 * 255
    // cannot reach its neighbour.
    uint32_t outer = (pixel & 0xff00ff) * weight;
    uint32_t middle = (pixel & 0x00ff00) * weight;
    // Divides by 255 with shifts. For 200 * 128 = 25600 it gives (25600 + 128 + 100) >> 8 = 100,
    // where the quotient is 100.39.
    outer = ((outer + 0x800080 + ((outer >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    middle = ((middle + 0x008000 + ((middle >> 8) & 0x00ff00)) >> 8) & 0x00ff00;
    return outer | middle;
}

/// Between two premultiplied texels, `weight` (0..256) of the way to the second: two channels
/// a multiplication.
uint32_t Lerp(uint32_t first, uint32_t second, uint32_t weight) {
    // The weights add up to 256, so a shift divides: 100 and 200 at weight 64 give (100 * 192 +
    // 200 * 64) >> 8 = 125. Weight 0 returns the first texel exactly and 256 the second.
    const uint32_t rest = 256 - weight;
    uint32_t outer = ((first & 0xff00ff) * rest + (second & 0xff00ff) * weight) >> 8;
    // These two channels were moved down to make room for the product, so it already ends up in
    // their own bytes and needs no shift back.
    uint32_t inner = ((first >> 8) & 0xff00ff) * rest + ((second >> 8) & 0xff00ff) * weight;
    return (outer & 0xff00ff) | (inner & 0xff00ff00);
}

/// A straight RGBA8 texel modulated by the tint, then premultiplied, rounding down as the
/// renderer does: in the surface's channels, alpha above them.
uint32_t Tinted(const uint8_t* texel, SDL_Color tint, const SDL_PixelFormat& format) {
    // Alpha comes first because the colours are multiplied by it: red 200 at alpha 128 with a
    // white, opaque tint becomes 100. No colour can then exceed its alpha, which Over relies on.
    const uint32_t a = texel[3] * uint32_t{tint.a} / 255;
    const uint32_t r = texel[0] * uint32_t{tint.r} / 255 * a / 255;
    const uint32_t g = texel[1] * uint32_t{tint.g} / 255 * a / 255;
    const uint32_t b = texel[2] * uint32_t{tint.b} / 255 * a / 255;
    return a << 24 | r << format.Rshift | g << format.Gshift | b << format.Bshift;
}

/// A tinted texel blended over the pixel. A clear one leaves it as it is: Scale(pixel, 255) is
/// the pixel.
uint32_t Over(uint32_t texel, uint32_t pixel) {
    // A plain sum is enough: a texel's channel is at most its alpha a, and the scaled pixel's at
    // most 255 - a, so none carries into the next.
    return (texel & 0xffffff) + Scale(pixel, 255 - (texel >> 24));
}

/// A tinted texel added to the pixel, each channel at most 255.
uint32_t Added(uint32_t texel, uint32_t pixel) {
    uint32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Unlike in Over, the two may pass 255 together, so each channel is summed and capped
        // apart: 200 + 100 gives 255 and does not spill into the next channel.
        uint32_t channel = ((texel >> shift) & 0xff) + ((pixel >> shift) & 0xff);
        sum |= std::min(channel, 255u) << shift;
    }
    return sum;
}

/// The pixels of `box` that the clip and the surface show; false when there are none.
bool Shown(const SDL_Surface& surface, const SDL_Rect& clip, const SDL_Rect& box, SDL_Rect& area) {
    // The surface's bounds are applied too, as the clip may reach outside them and the drawing
    // loops write without further checks.
    const SDL_Rect bounds{0, 0, surface.w, surface.h};
    return SDL_IntersectRect(&clip, &bounds, &area) && SDL_IntersectRect(&area, &box, &area);
}

/// Row y of the surface, from column x.
uint32_t* Row(SDL_Surface& surface, int y, int x) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                       static_cast<size_t>(y) * surface.pitch) +
           x;
}

/// The surface locked while it lives, when it needs to be.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface& surface)
        : surface_(surface), locked_(SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0) {}
    ~SurfaceLock() {
        if (locked_) SDL_UnlockSurface(&surface_);
    }
    // A copy would unlock the surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    // locked_ is also false for a surface that needs no lock, so the need is asked again to tell
    // the two apart.
    bool Failed() const { return SDL_MUSTLOCK(&surface_) && !locked_; }

private:
    SDL_Surface& surface_;
    bool locked_;
};

}  // namespace

bool SurfaceBlender::CanBlendInto(const SDL_Surface& surface) {
    // An alpha channel in the surface would be lost: Over and Added leave the top byte 0.
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Amask == 0 && IsByteChannel(format.Rshift) &&
           IsByteChannel(format.Gshift) && IsByteChannel(format.Bshift);
}

void SurfaceBlender::Place(std::vector<Sample>& samples, int first, int count, int pixels,
                           int texels, bool flip) {
    samples.resize(static_cast<size_t>(count));
    // Positions are in 1/256 texel. For 2 texels over 4 pixels they are -64, 64, 192 and 320: the
    // first is held at texel 0, the next two lie between texels 0 and 1 with weights 64 and 192,
    // and the last is texel 1 alone.
    for (int k = 0; k < count; ++k) {
        // Mirrored within the whole target, not the visible piece, so clipping does not move the
        // picture: with 10 pixels, pixel 2 shows what pixel 7 would.
        int pixel = flip ? pixels - 1 - (first + k) : first + k;
        // The pixel's centre in texels, less half a texel: between which two it falls.
        int64_t at = (2 * int64_t{pixel} + 1) * texels * 256 / (2 * int64_t{pixels}) - 128;
        Sample& sample = samples[static_cast<size_t>(k)];
        sample.texel = static_cast<int>(std::max<int64_t>(at, 0) >> 8);
        sample.weight = at < 0 ? 0 : static_cast<uint32_t>(at & 255);
        // The last texel has no next one to blend with, so pixels past its centre repeat it.
        if (sample.texel >= texels - 1) sample = {texels - 1, 0};
    }
}

const SurfaceBlender::Stretched& SurfaceBlender::StretchedRow(PictureView picture, int row,
                                                              SDL_Color tint,
                                                              const SDL_PixelFormat& format) {
    // A pixel row needs at most two texel rows, and going down a stretched picture they mostly
    // repeat. A hit marks the other slot for replacement, so fetching the lower row cannot
    // overwrite the upper one the caller still refers to.
    for (int slot = 0; slot < 2; ++slot) {
        if (stretched_[slot].texelRow == row) {
            nextStretched_ = 1 - slot;
            return stretched_[slot];
        }
    }
    const int slot = nextStretched_;
    nextStretched_ = 1 - slot;
    Stretched& out = stretched_[slot];
    out.texelRow = row;
    // One more than the part, repeating its last texel: every sample reads a pair.
    tinted_.resize(static_cast<size_t>(picture.part.w) + 1);
    const uint8_t* texel =
        picture.rgba + (static_cast<size_t>(row) * picture.width + picture.part.x) * 4;
    for (int x = 0; x < picture.part.w; ++x, texel += 4)
        tinted_[static_cast<size_t>(x)] = Tinted(texel, tint, format);
    tinted_.back() = tinted_[tinted_.size() - 2];
    out.pixels.resize(columns_.size());
    // Starts as an empty span. A row that is clear throughout keeps first past end, so drawing
    // loops skip it and joining it with another row's span changes nothing.
    out.first = static_cast<int>(columns_.size());
    out.end = 0;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Sample& along = columns_[i];
        const size_t left = static_cast<size_t>(along.texel);
        out.pixels[i] = Lerp(tinted_[left], tinted_[left + 1], along.weight);
        // Colours are no larger than their alpha, so alpha 0 means the whole texel is 0 and adds
        // nothing in either blend.
        if (out.pixels[i] >> 24) {
            out.first = std::min(out.first, static_cast<int>(i));
            out.end = static_cast<int>(i) + 1;
        }
    }
    return out;
}

bool SurfaceBlender::BlendStretched(SDL_Surface& surface, const SDL_Rect& clip, PictureView picture,
                                    const SDL_Rect& target, SDL_Color tint, SDL_BlendMode blend,
                                    bool flipX, bool flipY) {
    if (!CanBlendInto(surface) || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)) {
        return false;
    }
    const SDL_Rect& part = picture.part;
    SDL_Rect area;
    // The part is checked here because StretchedRow reads its texels unchecked. Nothing to draw
    // still counts as success; false is kept for what the blender cannot do.
    if (!picture.rgba || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
        part.x + part.w > picture.width || part.y + part.h > picture.height ||
        !Shown(surface, clip, target, area)) {
        return true;
    }
    SurfaceLock lock(surface);
    if (lock.Failed()) return false;
    const SDL_PixelFormat& format = *surface.format;
    // Offsets count from the target's own edge: with 5 columns clipped off at the left, sampling
    // starts at pixel 5 and the visible part stays in place.
    Place(columns_, area.x - target.x, area.w, target.w, part.w, flipX);
    Place(rows_, area.y - target.y, area.h, target.h, part.h, flipY);
    // Rows kept from an earlier call may belong to another picture, tint or column table. No texel
    // row is numbered -1, so both slots get filled again.
    stretched_[0].texelRow = stretched_[1].texelRow = -1;
    const bool add = blend == SDL_BLENDMODE_ADD;
    for (int k = 0; k < area.h; ++k) {
        const Sample& across = rows_[static_cast<size_t>(k)];
        const Stretched& upper = StretchedRow(picture, part.y + across.texel, tint, format);
        // Only the pixels between the first and the last that are not clear.
        const uint32_t* texel = upper.pixels.data();
        int first = upper.first;
        int end = upper.end;
        if (across.weight != 0) {
            const int next = part.y + std::min(across.texel + 1, part.h - 1);
            const Stretched& lower = StretchedRow(picture, next, tint, format);
            // A column clear in one row may show in the other, so the spans are joined. Outside
            // its own span a row holds zeros, which blend correctly.
            first = std::min(first, lower.first);
            end = std::max(end, lower.end);
            row_.resize(upper.pixels.size());
            for (int i = first; i < end; ++i)
                row_[i] = Lerp(upper.pixels[i], lower.pixels[i], across.weight);
            texel = row_.data();
        }
        uint32_t* pixel = Row(surface, area.y + k, area.x);
        if (add) {
            for (int i = first; i < end; ++i)
                pixel[i] = Added(texel[i], pixel[i]);
        } else {
            for (int i = first; i < end; ++i)
                pixel[i] = Over(texel[i], pixel[i]);
        }
    }
    return true;
}

bool SurfaceBlender::BlendTurned(SDL_Surface& surface, const SDL_Rect& clip, PictureView picture,
                                 const SDL_FPoint corners[4], const SDL_FPoint texels[4],
                                 SDL_Color tint, SDL_BlendMode blend) {
    if (!CanBlendInto(surface) || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)) {
        return false;
    }
    // A point p is corner 0 + s (corner 1 - corner 0) + t (corner 3 - corner 0), inside for s
    // and t in [0, 1); the texel it shows follows s and t the same way.
    const float ax = corners[1].x - corners[0].x;
    const float ay = corners[1].y - corners[0].y;
    const float bx = corners[3].x - corners[0].x;
    const float by = corners[3].y - corners[0].y;
    // The signed area of the parallelogram. Near 0 its corners lie on a line, so there is nothing
    // to fill and the divisions below would blow up.
    const float determinant = ax * by - ay * bx;
    if (!picture.rgba || picture.width <= 0 || picture.height <= 0 ||
        std::abs(determinant) < 1e-6f) {
        return true;
    }
    float left = corners[0].x;
    float right = left;
    float top = corners[0].y;
    float bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                 static_cast<int>(std::ceil(right)) - static_cast<int>(std::floor(left)),
                 static_cast<int>(std::ceil(bottom)) - static_cast<int>(std::floor(top))};
    SDL_Rect area;
    if (!Shown(surface, clip, box, area)) return true;
    SurfaceLock lock(surface);
    if (lock.Failed()) return false;
    // s and t of a point, and how they grow with x and y.
    const float sx = by / determinant;
    const float sy = -bx / determinant;
    const float tx = -ay / determinant;
    const float ty = ax / determinant;
    const float du = texels[1].x - texels[0].x;
    const float dv = texels[1].y - texels[0].y;
    const float eu = texels[3].x - texels[0].x;
    const float ev = texels[3].y - texels[0].y;
    const SDL_PixelFormat& format = *surface.format;
    const bool add = blend == SDL_BLENDMODE_ADD;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Half a pixel is added because the centre decides whether a pixel is inside and which
        // texel it shows.
        const float py = y + 0.5f - corners[0].y;
        const float px = area.x + 0.5f - corners[0].x;
        float s0 = sx * px + sy * py;
        float t0 = tx * px + ty * py;
        // The pixels of the row whose centres lie inside: s and t are straight lines in x.
        float from = 0.0f;
        float to = static_cast<float>(area.w);
        // Narrows from..to to where one coordinate runs from 0 to 1. Starting at -0.25 with step
        // 0.1 it enters at 2.5 and leaves at 12.5, so pixels 3 to 12 are drawn. With step 0 the
        // coordinate is the same along the row, which is kept or dropped whole.
        auto inside = [&from, &to](float start, float step) {
            if (step == 0.0f) {
                if (start < 0.0f || start >= 1.0f) to = from;
                return;
            }
            float enter = (step > 0.0f ? 0.0f - start : 1.0f - start) / step;
            float leave = (step > 0.0f ? 1.0f - start : 0.0f - start) / step;
            from = std::max(from, enter);
            to = std::min(to, leave);
        };
        inside(s0, sx);
        inside(t0, tx);
        // When the two ranges do not meet, from ends up past to and the loop does not run.
        const int first = static_cast<int>(std::ceil(from));
        const int end = std::min(area.w, static_cast<int>(std::ceil(to)));
        uint32_t* pixel = Row(surface, y, area.x);
        for (int i = first; i < end; ++i) {
            const float s = s0 + sx * static_cast<float>(i);
            const float t = t0 + tx * static_cast<float>(i);
            // Rounding at an edge can land just outside the picture, and the clamp keeps the read
            // within it.
            const int u =
                std::clamp(static_cast<int>(texels[0].x + s * du + t * eu), 0, picture.width - 1);
            const int v =
                std::clamp(static_cast<int>(texels[0].y + s * dv + t * ev), 0, picture.height - 1);
            const uint32_t texel =
                Tinted(picture.rgba +
                           (static_cast<size_t>(v) * picture.width + static_cast<size_t>(u)) * 4,
                       tint, format);
            if ((texel >> 24) == 0) continue;
            pixel[i] = add ? Added(texel, pixel[i]) : Over(texel, pixel[i]);
        }
    }
    return true;
}

bool SurfaceBlender::BlendCoverage(SDL_Surface& surface, const SDL_Rect& clip,
                                   CoverageView coverage, int x, int y, SDL_Color color) {
    if (!CanBlendInto(surface)) return false;
    SDL_Rect area;
    if (!coverage.alpha || !Shown(surface, clip, {x, y, coverage.width, coverage.height}, area)) {
        return true;
    }
    SurfaceLock lock(surface);
    if (lock.Failed()) return false;
    const SDL_PixelFormat& format = *surface.format;
    const uint32_t packed = uint32_t{color.r} << format.Rshift |
                            uint32_t{color.g} << format.Gshift | uint32_t{color.b} << format.Bshift;
    // Worked out once a call, so that each pixel costs a lookup instead of a tint. Coverage 128 in
    // a colour of alpha 128 gives alpha 64, with the colour scaled to match.
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t a = c * color.a / 255;
        coverageTexels_[c] = a << 24 | Scale(packed, a);
    }
    for (int row = area.y; row < area.y + area.h; ++row) {
        // Coverage rows have no padding. Both offsets are at least 0, since the area lies within
        // the text's box.
        const uint8_t* from =
            coverage.alpha + static_cast<size_t>(row - y) * coverage.width + (area.x - x);
        uint32_t* pixel = Row(surface, row, area.x);
        for (int i = 0; i < area.w; ++i) {
            if (from[i] != 0) pixel[i] = Over(coverageTexels_[from[i]], pixel[i]);
        }
    }
    return true;
}

}  // namespace platform::sdl
