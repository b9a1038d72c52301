#include "platform/sdl/surface_blender.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {

bool IsByteChannel(int shift) {
    return shift == 0 || shift == 8 || shift == 16;
}

/// The channels of a pixel, each times `weight` / 255 rounded: two channels a multiplication.
uint32_t Scale(uint32_t pixel, uint32_t weight) {
    uint32_t outer = (pixel & 0xff00ff) * weight;
    uint32_t middle = (pixel & 0x00ff00) * weight;
    outer = ((outer + 0x800080 + ((outer >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    middle = ((middle + 0x008000 + ((middle >> 8) & 0x00ff00)) >> 8) & 0x00ff00;
    return outer | middle;
}

/// Between two premultiplied texels, `weight` (0..256) of the way to the second: two channels
/// a multiplication.
uint32_t Lerp(uint32_t first, uint32_t second, uint32_t weight) {
    const uint32_t rest = 256 - weight;
    uint32_t outer = ((first & 0xff00ff) * rest + (second & 0xff00ff) * weight) >> 8;
    uint32_t inner = ((first >> 8) & 0xff00ff) * rest + ((second >> 8) & 0xff00ff) * weight;
    return (outer & 0xff00ff) | (inner & 0xff00ff00);
}

/// Each channel of the two added, at most 255.
uint32_t AddSaturated(uint32_t a, uint32_t b) {
    uint32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t channel = ((a >> shift) & 0xff) + ((b >> shift) & 0xff);
        sum |= std::min(channel, 255u) << shift;
    }
    return sum;
}

}  // namespace

bool SurfaceBlender::CanBlendInto(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Amask == 0 && IsByteChannel(format.Rshift) &&
           IsByteChannel(format.Gshift) && IsByteChannel(format.Bshift);
}

void SurfaceBlender::Place(std::vector<Sample>& samples, int first, int count, int pixels,
                           int texels, bool flip) {
    samples.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        int pixel = flip ? pixels - 1 - (first + k) : first + k;
        // The pixel's centre in texels, less half a texel: between which two it falls.
        int64_t at = (2 * int64_t{pixel} + 1) * texels * 256 / (2 * int64_t{pixels}) - 128;
        Sample& sample = samples[static_cast<size_t>(k)];
        sample.texel = static_cast<int>(std::max<int64_t>(at, 0) >> 8);
        sample.weight = at < 0 ? 0 : static_cast<uint32_t>(at & 255);
        if (sample.texel >= texels - 1) sample = {texels - 1, 0};
    }
}

const std::vector<uint32_t>& SurfaceBlender::StretchedRow(PictureView picture, int row,
                                                          SDL_Color tint,
                                                          const SDL_PixelFormat& format) {
    for (int slot = 0; slot < 2; ++slot) {
        if (stretchedRow_[slot] == row) {
            nextStretched_ = 1 - slot;
            return stretched_[slot];
        }
    }
    const int slot = nextStretched_;
    nextStretched_ = 1 - slot;
    stretchedRow_[slot] = row;
    // One more than the part, repeating its last texel: every sample reads a pair.
    tinted_.resize(static_cast<size_t>(picture.part.w) + 1);
    const uint8_t* texel =
        picture.rgba + (static_cast<size_t>(row) * picture.width + picture.part.x) * 4;
    for (int x = 0; x < picture.part.w; ++x, texel += 4) {
        // Modulated, then premultiplied, rounding down as the renderer does.
        uint32_t a = texel[3] * uint32_t{tint.a} / 255;
        uint32_t r = texel[0] * uint32_t{tint.r} / 255 * a / 255;
        uint32_t g = texel[1] * uint32_t{tint.g} / 255 * a / 255;
        uint32_t b = texel[2] * uint32_t{tint.b} / 255 * a / 255;
        tinted_[static_cast<size_t>(x)] =
            a << 24 | r << format.Rshift | g << format.Gshift | b << format.Bshift;
    }
    tinted_.back() = tinted_[tinted_.size() - 2];
    std::vector<uint32_t>& out = stretched_[slot];
    out.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Sample& along = columns_[i];
        const size_t left = static_cast<size_t>(along.texel);
        out[i] = Lerp(tinted_[left], tinted_[left + 1], along.weight);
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
    SDL_Rect bounds{0, 0, surface.w, surface.h};
    SDL_Rect area;
    if (!picture.rgba || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
        part.x + part.w > picture.width || part.y + part.h > picture.height ||
        !SDL_IntersectRect(&clip, &bounds, &area) || !SDL_IntersectRect(&area, &target, &area)) {
        return true;
    }
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const SDL_PixelFormat& format = *surface.format;
    Place(columns_, area.x - target.x, area.w, target.w, part.w, flipX);
    Place(rows_, area.y - target.y, area.h, target.h, part.h, flipY);
    stretchedRow_[0] = stretchedRow_[1] = -1;
    const bool add = blend == SDL_BLENDMODE_ADD;
    for (int k = 0; k < area.h; ++k) {
        const Sample& across = rows_[static_cast<size_t>(k)];
        const std::vector<uint32_t>* shown =
            &StretchedRow(picture, part.y + across.texel, tint, format);
        if (across.weight != 0) {
            const std::vector<uint32_t>& upper = *shown;
            const int next = part.y + std::min(across.texel + 1, part.h - 1);
            const std::vector<uint32_t>& lower = StretchedRow(picture, next, tint, format);
            row_.resize(upper.size());
            for (size_t i = 0; i < row_.size(); ++i)
                row_[i] = Lerp(upper[i], lower[i], across.weight);
            shown = &row_;
        }
        // Premultiplied colours in the surface's channels, alpha above them.
        const uint32_t* texel = shown->data();
        auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                  static_cast<size_t>(area.y + k) * surface.pitch) +
                      area.x;
        const int width = area.w;
        if (add) {
            for (int i = 0; i < width; ++i)
                pixel[i] = AddSaturated(texel[i] & 0xffffff, pixel[i]);
        } else {
            // A clear texel leaves the pixel as it is: Scale(pixel, 255) is the pixel.
            for (int i = 0; i < width; ++i)
                pixel[i] = (texel[i] & 0xffffff) + Scale(pixel[i], 255 - (texel[i] >> 24));
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

bool SurfaceBlender::BlendCoverage(SDL_Surface& surface, const SDL_Rect& clip,
                                   CoverageView coverage, int x, int y, SDL_Color color) {
    if (!CanBlendInto(surface)) return false;
    SDL_Rect bounds{0, 0, surface.w, surface.h};
    SDL_Rect placed{x, y, coverage.width, coverage.height};
    SDL_Rect area;
    if (!coverage.alpha || !SDL_IntersectRect(&clip, &bounds, &area) ||
        !SDL_IntersectRect(&area, &placed, &area)) {
        return true;
    }
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const SDL_PixelFormat& format = *surface.format;
    const uint32_t packed = uint32_t{color.r} << format.Rshift |
                            uint32_t{color.g} << format.Gshift | uint32_t{color.b} << format.Bshift;
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t a = c * color.a / 255;
        coverageColor_[c] = Scale(packed, a);
        coverageRest_[c] = 255 - a;
    }
    for (int row = area.y; row < area.y + area.h; ++row) {
        const uint8_t* from =
            coverage.alpha + static_cast<size_t>(row - y) * coverage.width + (area.x - x);
        auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                  static_cast<size_t>(row) * surface.pitch) +
                      area.x;
        for (int i = 0; i < area.w; ++i, ++pixel) {
            const uint8_t c = from[i];
            if (c == 0) continue;
            *pixel = coverageColor_[c] + Scale(*pixel, coverageRest_[c]);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
