#pragma once

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform::sdl {

/// A part of straight-alpha RGBA8 pixels, rows from the top.
struct PictureView {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    /// The texels shown, within width x height.
    SDL_Rect part{};
};

/// One byte a pixel, rows from the top: how much of each pixel a text's glyphs cover.
struct CoverageView {
    const uint8_t* alpha = nullptr;
    int width = 0;
    int height = 0;
};

/// Draws pictures and texts straight into a surface the software renderer draws into, for
/// what its own copies do slowly: a picture stretched far larger (a glow across the screen),
/// which it could only repeat texels of, and tinted text. Blending follows the renderer's
/// (within a few levels: it rounds down at each step, the blender to the nearest); texels are
/// tinted a row at a time, not a pixel at a time, and clear ones are skipped.
class SurfaceBlender {
public:
    /// True for the surfaces it draws into: 32-bit RGB, a byte a channel, without alpha.
    static bool CanBlendInto(const SDL_Surface& surface);

    /// Draws `picture` stretched over `target`, sampled between texels (bilinear), tinted by
    /// `tint`, blended or added, inside `clip`, mirrored as asked. False, drawing nothing,
    /// when it cannot draw into the surface or the blend is neither alpha nor additive.
    bool BlendStretched(SDL_Surface& surface, const SDL_Rect& clip, PictureView picture,
                        const SDL_Rect& target, SDL_Color tint, SDL_BlendMode blend, bool flipX,
                        bool flipY);
    /// Draws the parallelogram with corners `corners[0..3]` in order around it, each showing
    /// texel position `texels[i]` of `picture` (its part unused), the texel under each pixel's
    /// centre tinted by `tint` and blended or added, inside `clip`. False, drawing nothing,
    /// when it cannot draw into the surface or the blend is neither alpha nor additive.
    bool BlendTurned(SDL_Surface& surface, const SDL_Rect& clip, PictureView picture,
                     const SDL_FPoint corners[4], const SDL_FPoint texels[4], SDL_Color tint,
                     SDL_BlendMode blend);
    /// Draws `coverage` at x, y in `color` (its alpha modulating the coverage), inside `clip`.
    /// False, drawing nothing, when it cannot draw into the surface.
    bool BlendCoverage(SDL_Surface& surface, const SDL_Rect& clip, CoverageView coverage, int x,
                       int y, SDL_Color color);

private:
    /// Where one pixel samples: the texel before it and the weight (0..256) of the next one.
    struct Sample {
        int texel = 0;
        uint32_t weight = 0;
    };

    /// The samples of `count` pixels from `first` of `pixels` covering `texels`.
    static void Place(std::vector<Sample>& samples, int first, int count, int pixels, int texels,
                      bool flip);
    /// A texel row tinted, premultiplied and sampled for each pixel column drawn, and the
    /// columns from the first to the last it does not leave clear.
    struct Stretched {
        int texelRow = -1;
        std::vector<uint32_t> pixels;
        int first = 0;
        int end = 0;
    };

    const Stretched& StretchedRow(PictureView picture, int row, SDL_Color tint,
                                  const SDL_PixelFormat& format);

    std::vector<Sample> columns_;
    std::vector<Sample> rows_;
    /// Colours are premultiplied, in the surface's channels, with alpha on top: the texel row
    /// being stretched, the two last stretched, and the blend of two for a pixel row.
    std::vector<uint32_t> tinted_;
    Stretched stretched_[2];
    int nextStretched_ = 0;
    std::vector<uint32_t> row_;
    /// The text's colour as a tinted texel for each coverage.
    uint32_t coverageTexels_[256] = {};
};

}  // namespace platform::sdl
