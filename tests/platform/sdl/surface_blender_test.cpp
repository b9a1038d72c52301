/*
 * Compares SurfaceBlender's software blending with SDL's own blit, pixel by pixel, on small
 * surfaces. Where SDL can do the same job, both draw over identical backdrops and the results must
 * agree within a small tolerance. Clipping and turning are instead checked against expected
 * colours worked out in the test, with an untouched second backdrop showing which pixels had to
 * stay as they were.
 */
#include "platform/sdl/surface_blender.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform::sdl {
namespace {

constexpr int kSize = 16;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A window-like surface with a different colour under every pixel.
Surface Backdrop() {
    // RGB888 uses 32 bits per pixel but has no alpha; the top byte is unused, which is why the
    // comparisons below look at the lower 24 bits only.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The pitch is in bytes and may exceed the row's pixels, so the row is found by byte
            // address before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    y * surface->pitch);
            // With x and y at most 15, the channels stay within 0..240, 0..240 and 135..255, so no
            // cast wraps and no two pixels are alike.
            row[x] = SDL_MapRGB(surface->format, static_cast<Uint8>(x * 16),
                                static_cast<Uint8>(y * 16), static_cast<Uint8>(255 - x * 8));
        }
    }
    return surface;
}

/// Every channel of every pixel within three levels of the renderer's own blend, which rounds
/// down at each step where the blender rounds to the nearest.
void ExpectSame(const SDL_Surface& ours, const SDL_Surface& theirs, const std::string& label) {
    // Keeps the largest difference and checks it once at the end, so a bad blend gives one failure
    // instead of hundreds.
    int worst = 0;
    for (int y = 0; y < kSize; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ours.pixels) +
                                                          y * ours.pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(theirs.pixels) + y * theirs.pitch);
        for (int x = 0; x < kSize; ++x) {
            // Shifts of 0, 8 and 16 visit the three colour channels and skip the unused top byte.
            for (int shift = 0; shift < 24; shift += 8) {
                worst = std::max(worst, std::abs(static_cast<int>((a[x] >> shift) & 0xff) -
                                                 static_cast<int>((b[x] >> shift) & 0xff)));
            }
        }
    }
    EXPECT_LE(worst, 3) << label;
}

/// Soft and varied texels: every alpha from clear to opaque, a colour of each.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int i = 0; i < kSize * kSize; ++i) {
        // The cast wraps the product at 256: pixel 40 gives 280 - 256 = 24.
        rgba[i * 4 + 0] = static_cast<uint8_t>(i * 7);
        rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        rgba[i * 4 + 2] = static_cast<uint8_t>(i * 3);
        // There are 16 x 16 = 256 pixels, so i runs through each alpha from 0 to 255 once.
        rgba[i * 4 + 3] = static_cast<uint8_t>(i);
    }
    return rgba;
}

// One way of drawing the same picture: its tint, whose alpha fades the whole picture, its blend
// mode and its mirroring.
struct Tinted {
    const char* label;
    SDL_Color tint;
    SDL_BlendMode blend;
    bool flipX;
    bool flipY;
};

TEST(SurfaceBlenderTest, APictureAtItsSizeBlendsAsTheRenderersCopyDoes) {
    const Tinted cases[] = {
        {"untinted", {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, false, false},
        {"tinted, half faded", {255, 128, 40, 128}, SDL_BLENDMODE_BLEND, false, false},
        {"added", {200, 255, 90, 255}, SDL_BLENDMODE_ADD, false, false},
        {"mirrored both ways", {90, 200, 255, 230}, SDL_BLENDMODE_BLEND, true, true},
    };
    std::vector<uint8_t> rgba = Picture();
    for (const Tinted& c : cases) {
        // The renderer's copy of the picture turned as asked.
        std::vector<uint8_t> shown(rgba.size());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // SDL_BlitSurface can't mirror, so its source is turned beforehand. With flipX,
                // column 0 takes texel 15 - 0 = 15; the blender gets the unturned picture and the
                // flags instead.
                int from =
                    ((c.flipY ? kSize - 1 - y : y) * kSize + (c.flipX ? kSize - 1 - x : x)) * 4;
                std::copy_n(&rgba[from], 4, &shown[(y * kSize + x) * 4]);
            }
        }
        // The surface only borrows the pixels in shown, which has to outlive it.
        Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(shown.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_RGBA32));
        SDL_SetSurfaceColorMod(picture.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(picture.get(), c.tint.a);
        SDL_SetSurfaceBlendMode(picture.get(), c.blend);
        Surface theirs = Backdrop();
        SDL_BlitSurface(picture.get(), nullptr, theirs.get(), nullptr);

        Surface ours = Backdrop();
        SurfaceBlender blender;
        const SDL_Rect all{0, 0, kSize, kSize};
        // Source and target are both the full 16 x 16, so no texel is scaled and the result can be
        // held against a plain blit.
        ASSERT_TRUE(blender.BlendStretched(*ours, all, {rgba.data(), kSize, kSize, all}, all,
                                           c.tint, c.blend, c.flipX, c.flipY));
        ExpectSame(*ours, *theirs, c.label);
    }
}

TEST(SurfaceBlenderTest, TextCoverageBlendsAsTheRenderersTintedCopyOfWhiteText) {
    const SDL_Color colors[] = {{255, 255, 255, 255}, {27, 36, 69, 255}, {255, 60, 30, 140}};
    std::vector<uint8_t> coverage(kSize * kSize);
    std::vector<uint32_t> white(kSize * kSize);
    for (int i = 0; i < kSize * kSize; ++i) {
        coverage[i] = static_cast<uint8_t>(i);
        // Builds white text for SDL with the coverage as its alpha: coverage 128 becomes
        // 0x80ffffff. Tinting that white by a colour should equal blending the colour by coverage.
        white[i] = uint32_t{coverage[i]} << 24 | 0xffffff;
    }
    for (const SDL_Color& color : colors) {
        Surface text(SDL_CreateRGBSurfaceWithFormatFrom(white.data(), kSize, kSize, 32, kSize * 4,
                                                        SDL_PIXELFORMAT_ARGB8888));
        SDL_SetSurfaceColorMod(text.get(), color.r, color.g, color.b);
        SDL_SetSurfaceAlphaMod(text.get(), color.a);
        SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
        Surface theirs = Backdrop();
        SDL_BlitSurface(text.get(), nullptr, theirs.get(), nullptr);

        Surface ours = Backdrop();
        SurfaceBlender blender;
        // The blender gets the bare coverage and the colour, without a white picture in between.
        ASSERT_TRUE(blender.BlendCoverage(*ours, {0, 0, kSize, kSize},
                                          {coverage.data(), kSize, kSize}, 0, 0, color));
        ExpectSame(*ours, *theirs,
                   "colour " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                       std::to_string(color.b) + " alpha " + std::to_string(color.a));
    }
}

TEST(SurfaceBlenderTest, NothingOutsideTheClipOrTheTargetChanges) {
    std::vector<uint8_t> rgba(2 * 2 * 4, 255);  // opaque white
    // Covers columns 4..15 and rows 0..9.
    const SDL_Rect clip{4, 0, 12, 10};
    const SDL_Rect target{-20, 2, 30, 30};  // from past the left edge to x 10, down past the end
    Surface surface = Backdrop();
    Surface before = Backdrop();
    SurfaceBlender blender;
    // The target spans columns -20..9 and rows 2..31, so only columns 4..9 of rows 2..9 lie within
    // the clip. Four white texels stretched over it must turn just those 6 x 8 pixels white.
    ASSERT_TRUE(blender.BlendStretched(*surface, clip, {rgba.data(), 2, 2, {0, 0, 2, 2}}, target,
                                       {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, false, false));
    std::vector<uint8_t> coverage(kSize * kSize, 255);
    // The text starts at row 12, below the clip's last row 9, so it may not change a pixel; the
    // call still reports success.
    ASSERT_TRUE(blender.BlendCoverage(*surface, clip, {coverage.data(), kSize, kSize}, 12, 12,
                                      {255, 255, 255, 255}));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            SDL_Point point{x, y};
            const SDL_Rect text{12, 12, kSize, kSize};
            // Works out anew, for each pixel, whether it lies in the clip and in one of the two
            // shapes.
            bool drawn = SDL_PointInRect(&point, &clip) &&
                         (SDL_PointInRect(&point, &target) || SDL_PointInRect(&point, &text));
            // Dividing the pitch by 4 turns its bytes into pixels.
            uint32_t now = static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            uint32_t was = static_cast<uint32_t*>(before->pixels)[y * before->pitch / 4 + x];
            if (drawn) {
                EXPECT_EQ(now & 0xffffff, 0xffffffu) << x << "," << y;
            } else {
                EXPECT_EQ(now, was) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceBlenderTest, ATurnedPictureShowsEachTexelWhereItsTurnLeadsAndNothingOutside) {
    // Four opaque texels in a row, red, green, blue, white, turned a quarter clockwise on
    // the screen: from the top down, each a 4 x 4 block of the column x 6..9.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Corners and texels pair up by index: the picture's top left, (0, 0), lands at (10, 0) and
    // its top right, (4, 0), at (10, 16). Going along the picture's row thus leads down the
    // screen, 16 / 4 = 4 rows for each texel.
    const SDL_FPoint corners[4] = {{10, 0}, {10, 16}, {6, 16}, {6, 0}};
    const SDL_FPoint texels[4] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    Surface surface = Backdrop();
    Surface before = Backdrop();
    SurfaceBlender blender;
    // The clip is the whole surface, so only the corners limit what is drawn.
    ASSERT_TRUE(blender.BlendTurned(*surface, {0, 0, kSize, kSize}, {rgba, 4, 1, {}}, corners,
                                    texels, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND));
    const uint32_t expected[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t now = static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            uint32_t was = static_cast<uint32_t*>(before->pixels)[y * before->pitch / 4 + x];
            if (x >= 6 && x < 10) {
                // Row 9 gives 9 / 4 = 2, the third texel, blue. The match is exact since the
                // texels are opaque and untinted.
                EXPECT_EQ(now & 0xffffff, expected[y / 4]) << x << "," << y;
            } else {
                EXPECT_EQ(now, was) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceBlenderTest, SurfacesWithAlphaOrOtherDepthsAreLeftToTheRenderer) {
    // The first format has an alpha channel and the second has 16 bits per pixel; each is a reason
    // to refuse.
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565};
    for (Uint32 format : formats) {
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format));
        ASSERT_NE(surface, nullptr);
        EXPECT_FALSE(SurfaceBlender::CanBlendInto(*surface)) << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
}  // namespace platform::sdl
