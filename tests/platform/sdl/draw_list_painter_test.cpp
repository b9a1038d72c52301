/*
 * Draws small command lists through the painter into a real window and reads the pixels back, so
 * the checks cover what reaches the screen. A test adds commands through the writer, Paint() draws
 * the list, and ExpectColor compares single pixels with hand-computed blends. Several cases aim at
 * particular ways of drawing: turned quads, unturned copies, smoothed enlargements and plain
 * fills. The list keeps its commands after painting, so tests that loop over cases clear it first.
 */
#include "platform/sdl/draw_list_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/draw_list_writer.h"
#include "engine/render/sprite.h"
#include "platform/sdl/window.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 100;

// Compares the colour channels within 3 of 255 steps, about 0.012, to absorb rounding in blending
// and filtering. Alpha is not compared.
void ExpectColor(const RgbaImage& image, int x, int y, engine::Color expected) {
    engine::Color c = image.At(x, y);
    const float tolerance = 3.0f / 255.0f;
    EXPECT_NEAR(c.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << "at " << x << "," << y;
}

class DrawListPainterTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = Window::Open({"painter", kWidth, kHeight, true});
        // A fatal failure here keeps the test body from running, so the tests can use the window
        // without checking it.
        ASSERT_NE(window_, nullptr);
        painter_ = std::make_unique<DrawListPainter>(window_->GetRenderer(), HOOPDROP_FONT_PATH);
        // The clip starts as the whole window; tests narrow it where it matters.
        writer_.SetClip({0, 0, kWidth, kHeight});
    }

    RgbaImage Paint() {
        painter_->Draw(list_);
        return window_->ReadPixels();
    }

    // Adds an upright quad with its corners clockwise from the top left and the whole sprite
    // across it. A null sprite gives a quad in the vertex colour alone.
    void AddRect(const engine::Sprite* sprite, engine::PixelRect r, engine::Color color,
                 engine::BlendMode blend = engine::BlendMode::Alpha) {
        writer_.BeginGeometry(sprite, blend);
        const engine::Vec2 corners[4] = {{r.x, r.y},
                                         {r.x + r.width, r.y},
                                         {r.x + r.width, r.y + r.height},
                                         {r.x, r.y + r.height}};
        const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        writer_.AddQuad(corners, uvs, color);
    }

    // Declaration order matters: members are destroyed in reverse, so the painter goes before the
    // window whose renderer it uses, and the writer goes before the list it writes to.
    std::unique_ptr<Window> window_;
    std::unique_ptr<DrawListPainter> painter_;
    engine::DrawList list_;
    engine::DrawListWriter writer_{list_};
};

TEST_F(DrawListPainterTest, ClearFillsOnlyItsClip) {
    writer_.AddClear({0.2f, 0.4f, 0.6f, 1.0f});
    // The clip covers x from 60 to 119, so pixel 59 must keep the first colour and pixel 60 must
    // be red.
    writer_.SetClip({60, 0, 60, 100});
    writer_.AddClear({1, 0, 0, 1});
    RgbaImage image = Paint();
    ExpectColor(image, 10, 50, {0.2f, 0.4f, 0.6f});
    ExpectColor(image, 59, 50, {0.2f, 0.4f, 0.6f});
    ExpectColor(image, 60, 50, {1, 0, 0});
    ExpectColor(image, 119, 99, {1, 0, 0});
}

TEST_F(DrawListPainterTest, SpritesAreTintedByVertexColourAndBlended) {
    // Left half white, right half transparent.
    std::vector<uint8_t> pixels = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
    engine::Sprite sprite("half", 2, 2, pixels);
    writer_.AddClear({0, 0, 0, 1});
    // White texels times blue give blue on the left; on the right, alpha 0 lets the black through.
    AddRect(&sprite, {0, 0, 100, 40}, {0, 0, 1, 1});
    AddRect(nullptr, {0, 50, 100, 40}, {0, 1, 0, 0.5f});
    // Laid over the left half of the green quad. Green at alpha 0.5 over black is (0, 0.5, 0), and
    // adding red gives (1, 0.5, 0), where ordinary blending would have given pure red.
    AddRect(nullptr, {0, 50, 50, 40}, {1, 0, 0, 1}, engine::BlendMode::Additive);
    RgbaImage image = Paint();
    ExpectColor(image, 10, 20, {0, 0, 1});
    ExpectColor(image, 90, 20, {0, 0, 0});
    ExpectColor(image, 90, 70, {0, 0.5f, 0});
    ExpectColor(image, 10, 70, {1, 0.5f, 0});
    ExpectColor(image, 110, 20, {0, 0, 0});
    // The sprite is the one picture in this list; quads without a sprite take no entry in the
    // sprite textures.
    EXPECT_EQ(painter_->GetSpriteTextures().GetTextureCount(), 1u);
}

TEST_F(DrawListPainterTest, ATurnedSpriteShowsUnderEachPixelTheTexelItsTurnLeadsTo) {
    // 8 x 8 texels of a soft gradient, some half transparent, 6 pixels a texel, turned by 30
    // degrees and faded a little.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Neighbouring texels differ by 32 steps in red or green, far beyond the tolerance, so
            // sampling the wrong texel shows. Alpha runs from 255 down to 255 - 7 * 7 * 2 = 157.
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32),
                                         200, static_cast<uint8_t>(255 - x * y * 2)});
        }
    }
    engine::Sprite sprite("turned", 8, 8, pixels);
    const float turn = 0.5236f;
    const engine::Vec2 center{60, 50};
    // Half of the 48-pixel side, from 8 texels at 6 pixels each.
    const engine::Vec2 offsets[4] = {{-24, -24}, {24, -24}, {24, 24}, {-24, 24}};
    engine::Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Rotates each corner about the centre; the loop over the pixels below applies the inverse
        // rotation.
        corners[i] = {center.x + offsets[i].x * std::cos(turn) - offsets[i].y * std::sin(turn),
                      center.y + offsets[i].x * std::sin(turn) + offsets[i].y * std::cos(turn)};
    }
    const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const engine::Color background{0.1f, 0.2f, 0.3f, 1};
    const float alpha = 0.9f;
    writer_.AddClear(background);
    writer_.BeginGeometry(&sprite, engine::BlendMode::Alpha);
    writer_.AddQuad(corners, uvs, {1, 1, 1, alpha});
    RgbaImage image = Paint();

    int checked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pixel's centre turned back onto the sprite, in texels.
            float dx = x + 0.5f - center.x;
            float dy = y + 0.5f - center.y;
            // Adding 24 moves the origin from the sprite's centre to its corner, and dividing by 6
            // turns pixels into texels.
            float u = (dx * std::cos(turn) + dy * std::sin(turn) + 24) / 6;
            float v = (-dx * std::sin(turn) + dy * std::cos(turn) + 24) / 6;
            // Keeps pixels that land well inside one texel, where a neighbour's colour cannot mix
            // in. With u = 3.5 a pixel is checked, with u = 3.1 it is skipped. The outer bounds
            // are needed as well, since u = -0.5 is far from a whole number but off the sprite.
            bool clearOfEdges = u > 0.2f && u < 7.8f && v > 0.2f && v < 7.8f &&
                                std::abs(u - std::round(u)) > 0.2f &&
                                std::abs(v - std::round(v)) > 0.2f;
            if (!clearOfEdges) continue;
            // The casts drop the fraction: u = 3.5 and v = 2.4 pick column 3 of row 2, at byte (2
            // * 8 + 3) * 4 = 76.
            const uint8_t* texel =
                &pixels[(static_cast<size_t>(v) * 8 + static_cast<size_t>(u)) * 4];
            // Texel alpha and vertex alpha multiply. The most transparent texel gives 157 / 255 *
            // 0.9, about 0.55, and the background supplies the rest.
            float a = texel[3] / 255.0f * alpha;
            ExpectColor(image, x, y,
                        {texel[0] / 255.0f * a + background.r * (1 - a),
                         texel[1] / 255.0f * a + background.g * (1 - a),
                         texel[2] / 255.0f * a + background.b * (1 - a)});
            ++checked;
        }
    }
    // Guards against a loop that skips everything and so passes without testing. The sprite covers
    // 48 * 48 = 2304 pixels, and the margins keep about 0.6 * 0.6 of them, roughly 830.
    EXPECT_GT(checked, 500);
    ExpectColor(image, 5, 5, {background.r, background.g, background.b});
}

TEST_F(DrawListPainterTest, TextIsDrawnInItsBoxInItsColourFromOneTexture) {
    writer_.AddClear({0, 0, 0, 1});
    engine::DrawText text;
    text.runs.push_back({"最高分", {1, 1, 0, 1}});
    text.fontSize = 24;
    text.center = {60, 30};
    text.size = {120, 40};
    text.alignment = engine::TextAnchor::MiddleCenter;
    writer_.AddText(text);
    // The shadow: the same text in another colour, lower down.
    text.runs[0].color = {0, 1, 1, 1};
    // Both the colour and the position change, while the string, size and alignment stay the same.
    text.center = {60, 75};
    writer_.AddText(text);

    RgbaImage image = Paint();
    int yellow = 0;
    int cyan = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            engine::Color c = image.At(x, y);
            // The strict thresholds count fully covered pixels and leave out the blended edges of
            // the glyphs.
            if (c.r > 0.9f && c.g > 0.9f && c.b < 0.1f) {
                ++yellow;
                // The rows are those of the box, 30 - 20 to 30 + 20. The columns are tighter than
                // its width of 120: three glyphs of size 24 take about 72 pixels, so centred text
                // stays between 20 and 100.
                EXPECT_TRUE(y >= 10 && y < 50 && x >= 20 && x < 100) << x << "," << y;
            }
            if (c.r < 0.1f && c.g > 0.9f && c.b > 0.9f) ++cyan;
        }
    }
    EXPECT_GT(yellow, 30);
    EXPECT_GT(cyan, 30);
    ExpectColor(image, 2, 30, {0, 0, 0});
    // Both texts come from a single rendering, so the colour has to be applied when drawing and
    // not baked into the texture.
    EXPECT_EQ(painter_->GetTextCache().GetRenderCount(), 1u);

    // Painting the same list again must reuse the cached text.
    Paint();
    EXPECT_EQ(painter_->GetTextCache().GetRenderCount(), 1u);
}

}  // namespace
// Unturned quads are copied: the copy must show the texture the way round its texture
// coordinates say, whatever corner the quad starts at.
TEST_F(DrawListPainterTest, QuadsShowTheirTextureTheWayRoundTheirCoordinatesSay) {
    // Red, green on the top row; blue, white below.
    std::vector<uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                   0,   0, 255, 255, 255, 255, 255, 255};
    engine::Sprite sprite("quads", 2, 2, pixels);
    const engine::Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, white{1, 1, 1};
    // One way of laying the texture on the quad, with the colours expected at three corners,
    // enough to tell the layouts apart.
    struct Case {
        const char* name;
        engine::Vec2 uvs[4];  // at the top left, top right, bottom right, bottom left corners
        bool columnsFirst;    // corners listed down the left side first
        engine::Color topLeft, topRight, bottomLeft;
    };
    // Each colour follows from the coordinate at its corner. In "mirrored" the top left corner has
    // (1, 0), the top right texel, hence green, and the bottom left has (1, 1), hence white.
    const Case cases[] = {
        {"as drawn", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, red, green, blue},
        {"listed by columns", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, red, green, blue},
        {"mirrored", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, false, green, red, white},
        {"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, false, blue, white, red},
    };
    for (const Case& c : cases) {
        // Without this, the earlier cases' commands would be drawn again on each pass.
        list_.Clear();
        writer_.AddClear({0, 0, 0, 1});
        writer_.BeginGeometry(&sprite);
        const engine::Vec2 corners[4] = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};
        if (c.columnsFirst) {
            // Corners and coordinates are reordered together, so each corner keeps its own
            // coordinate and the picture must come out unchanged.
            const engine::Vec2 down[4] = {corners[0], corners[3], corners[2], corners[1]};
            const engine::Vec2 downUvs[4] = {c.uvs[0], c.uvs[3], c.uvs[2], c.uvs[1]};
            writer_.AddQuad(down, downUvs, engine::Color::White());
        } else {
            writer_.AddQuad(corners, c.uvs, engine::Color::White());
        }
        RgbaImage image = Paint();
        SCOPED_TRACE(c.name);
        // Near the corners, where smoothing leaves each texel's own colour.
        ExpectColor(image, 21, 21, c.topLeft);
        // The quad covers 20 to 59 both ways and its texels' centres lie 10 pixels in from its
        // sides. These samples lie outside the centres, where no mixing takes place.
        ExpectColor(image, 58, 21, c.topRight);
        ExpectColor(image, 21, 58, c.bottomLeft);
        ExpectColor(image, 10, 10, {0, 0, 0});
    }
}

TEST_F(DrawListPainterTest, APictureDrawnFarLargerIsSmoothedNotRepeated) {
    // A soft edge: opaque on the left, clear on the right.
    std::vector<uint8_t> pixels = {255, 255, 255, 255, 255, 255, 255, 0,
                                   255, 255, 255, 255, 255, 255, 255, 0};
    engine::Sprite sprite("soft", 2, 2, pixels);
    writer_.AddClear({0, 0, 0, 1});
    AddRect(&sprite, {0, 0, 100, 80}, {1, 0, 0, 1});
    RgbaImage image = Paint();
    // Smoothed: a ramp from red to the black behind, not two blocks.
    float previous = 2.0f;
    // The texel centres fall at x = 25 and x = 75, with the ramp between them and flat colour
    // outside. One sample is taken in each flat part and three on the ramp, so a strict fall is
    // expected. Two hard blocks would give equal values at 2 and 30. The starting value of 2 is
    // above any channel, which lets the first comparison pass.
    for (int x : {2, 30, 50, 70, 97}) {
        float red = image.At(x, 40).r;
        EXPECT_LT(red, previous) << "at " << x;
        previous = red;
    }
    EXPECT_GT(image.At(2, 40).r, 0.9f);
    EXPECT_LT(image.At(97, 40).r, 0.1f);
}

TEST_F(DrawListPainterTest, APictureDrawnFarLargerPastTheScreenShowsItsShownPartTheRightWayRound) {
    // Opaque on the left, clear on the right; drawn 400 pixels wide from 100 left of the
    // screen, mirrored or not.
    std::vector<uint8_t> pixels = {255, 255, 255, 255, 255, 255, 255, 0,
                                   255, 255, 255, 255, 255, 255, 255, 0};
    engine::Sprite sprite("soft", 2, 2, pixels);
    for (bool mirrored : {false, true}) {
        list_.Clear();
        writer_.AddClear({0, 0, 0, 1});
        writer_.BeginGeometry(&sprite, engine::BlendMode::Alpha);
        // From -100 to 300 the quad overruns the window on all four sides, so the visible part
        // starts a quarter of the way into the picture, not at its edge.
        const engine::Vec2 corners[4] = {{-100, -20}, {300, -20}, {300, 120}, {-100, 120}};
        // Swapping 0 and 1 across the width mirrors the picture while the corners stay where they
        // are.
        const float left = mirrored ? 1.0f : 0.0f;
        const engine::Vec2 uvs[4] = {{left, 0}, {1 - left, 0}, {1 - left, 1}, {left, 1}};
        writer_.AddQuad(corners, uvs, {1, 0, 0, 1});
        RgbaImage image = Paint();
        // Starts outside the range of a channel, on the side that lets the first comparison pass
        // in either direction.
        float previous = mirrored ? -1.0f : 2.0f;
        for (int x : {0, 40, 80, 119}) {
            float red = image.At(x, 50).r;
            if (mirrored) {
                EXPECT_GT(red, previous) << "mirrored, at " << x;
            } else {
                EXPECT_LT(red, previous) << "at " << x;
            }
            previous = red;
        }
        // Smoothing ramps between the texels' centres, 100 and 300 pixels in.
        EXPECT_NEAR(image.At(0, 50).r, mirrored ? 0.0f : 1.0f, 0.05f) << mirrored;
        // The texel centres lie at screen x = 0 and x = 200, so x = 100 is halfway between opaque
        // and clear, mirrored or not.
        EXPECT_NEAR(image.At(100, 50).r, 0.5f, 0.05f) << mirrored;
    }
}

TEST_F(DrawListPainterTest, APictureOfOneColourDrawnFarLargerIsAFillInItsTintedColour) {
    // Half-transparent grey everywhere.
    std::vector<uint8_t> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 128;
        pixels[i + 3] = 128;
    }
    engine::Sprite sprite("grey", 4, 4, pixels);
    writer_.AddClear({0, 0, 0, 1});
    // Larger than the window on every side, so the tinted colour must cover the whole frame.
    AddRect(&sprite, {-50, -50, 300, 300}, {1, 0.5f, 0, 1});
    // The same tinted picture added stays a copy, which adds.
    AddRect(&sprite, {10, 70, 6, 6}, {0, 1, 0, 1}, engine::BlendMode::Additive);
    RgbaImage image = Paint();
    EXPECT_EQ(painter_->GetScaledTextures().GetTextureCount(), 0u) << "nothing to smooth";
    // 128 * tint over black at alpha 128.
    ExpectColor(image, 60, 30, {0.25f, 0.125f, 0.0f});
    // The added quad contributes green times its alpha, about 0.5 * 0.5 = 0.25, on top of the
    // 0.125 already there; red stays as it was.
    ExpectColor(image, 12, 72, {0.25f, 0.125f + 0.25f, 0.0f});
}

TEST_F(DrawListPainterTest, ClearAndOffScreenQuadsLeaveTheFrameAlone) {
    writer_.AddClear({0.2f, 0.4f, 0.6f, 1.0f});
    // With alpha 0 the quad contributes nothing, though the pixel checked below lies inside it.
    AddRect(nullptr, {10, 10, 50, 50}, {1, 0, 0, 0});                               // clear
    AddRect(nullptr, {-200, 10, 50, 50}, {1, 0, 0, 1});                             // off screen
    // Added colour is scaled by its alpha, so yellow at alpha 0 adds nothing either.
    AddRect(nullptr, {10, 10, 50, 50}, {1, 1, 0, 0}, engine::BlendMode::Additive);  // clear
    RgbaImage image = Paint();
    ExpectColor(image, 30, 30, {0.2f, 0.4f, 0.6f});
}

}  // namespace platform::sdl
