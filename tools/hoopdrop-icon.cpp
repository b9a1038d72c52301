// Draws the desktop icon with the game's own pictures: the ball hanging on its rope from the
// anchor knob above a hoop, on the night-blue backdrop of the default skin.
//
// usage: hoopdrop-icon OUT.png [SIZE]

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/pixel_canvas.h"
#include "engine/render/sprite_library.h"
#include "platform/sdl/rgba_image.h"

namespace {

// Composes a square picture in a float RGBA buffer, layer by layer, and saves it as a PNG. The
// backdrop and rope are shapes filled on a canvas, which Paint copies into the buffer; Stamp then
// scales, tints and lays the sprites. Both write through Image::Over, so the order of calls in
// main is the stacking order. Positions and widths are fractions of the side, which keeps the
// layout the same at every size.
constexpr engine::Color kBackdrop{0x2B / 255.0f, 0x3A / 255.0f, 0x67 / 255.0f};
constexpr engine::Color kHoop{0xFF / 255.0f, 0x5E / 255.0f, 0x5B / 255.0f};
constexpr engine::Color kBall{0.98f, 0.98f, 0.98f};
constexpr engine::Color kRope{0.92f, 0.92f, 0.92f};

/// Straight-alpha RGBA, top row first, drawn over with "source over".
struct Image {
    int size;
    std::vector<float> rgba;

    void Over(int x, int y, engine::Color c) {
        // Skipping zero alpha also keeps the division by a below from being 0 / 0 on an empty
        // pixel.
        if (x < 0 || y < 0 || x >= size || y >= size || c.a <= 0.0f) return;
        float* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        float a = c.a + p[3] * (1.0f - c.a);
        for (int i = 0; i < 3; ++i) {
            float source = i == 0 ? c.r : i == 1 ? c.g : c.b;
            p[i] = (source * c.a + p[i] * p[3] * (1.0f - c.a)) / a;
        }
        // Stored last, because the colour loop still needs the old alpha.
        p[3] = a;
    }
};

// The canvas must have the image's side, since image.size is also the row stride into its bytes.
void Paint(Image& image, const engine::PixelCanvas& canvas) {
    std::vector<uint8_t> pixels = canvas.ToRgba8();
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * image.size + x) * 4];
            image.Over(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
}

/// Draws a library sprite tinted, its centre at (cx, cy) from the top left, width w pixels.
void Stamp(Image& image, const std::string& name, float cx, float cy, float w, engine::Color tint) {
    std::shared_ptr<const engine::Sprite> sprite = engine::SpriteLibrary::Default().Get(name);
    // Source pixels per target pixel: a sprite 512 wide drawn at w = 128 gives 4, so the first
    // column, 0.5 in from the left edge, samples source column 2.
    const float scale = static_cast<float>(sprite->GetWidth()) / w;
    const float h = static_cast<float>(sprite->GetHeight()) / scale;
    const std::vector<uint8_t>& pixels = sprite->GetPixels();
    for (int y = static_cast<int>(cy - h / 2); y <= static_cast<int>(cy + h / 2); ++y) {
        for (int x = static_cast<int>(cx - w / 2); x <= static_cast<int>(cx + w / 2); ++x) {
            int sx = static_cast<int>((static_cast<float>(x) + 0.5f - (cx - w / 2)) * scale);
            int sy = static_cast<int>((static_cast<float>(y) + 0.5f - (cy - h / 2)) * scale);
            // The loop bounds are truncated and inclusive, so they can reach a pixel past the
            // sprite's edge.
            if (sx < 0 || sy < 0 || sx >= sprite->GetWidth() || sy >= sprite->GetHeight()) continue;
            const uint8_t* p = &pixels[(static_cast<size_t>(sy) * sprite->GetWidth() + sx) * 4];
            image.Over(
                x, y,
                engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f) * tint);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: hoopdrop-icon OUT.png [SIZE]\n";
        return 2;
    }
    // Text that is not a number becomes 0 and fails the range check.
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::cerr << "hoopdrop-icon: SIZE must be between 16 and 1024\n";
        return 2;
    }
    const float s = static_cast<float>(size);
    Image image{size, std::vector<float>(static_cast<size_t>(size) * size * 4, 0.0f)};

    engine::PixelCanvas backdrop(size, size);
    backdrop.Fill(
        [s](engine::Vec2 p) {
            // At size 256 the half-side is 127 around 128, leaving a one-pixel margin.
            return engine::sdf::RoundedBox(p, {s / 2, s / 2}, {s / 2 - 1, s / 2 - 1}, s * 0.18f);
        },
        [s](engine::Vec2 p) {
            return engine::Color::Lerp(kBackdrop, engine::Color(0.23f, 0.33f, 0.58f), p.y / s);
        });
    // The rope, from the anchor knob to the ball (canvas points count from the bottom).
    backdrop.Fill(
        [s](engine::Vec2 p) {
            // 0.86 from the bottom is 0.14 from the top, the knob's centre; the lower end lies
            // under the ball.
            return engine::sdf::Capsule(p, {s * 0.5f, s * 0.86f}, {s * 0.5f, s * 0.5f}, s * 0.012f);
        },
        kRope);
    Paint(image, backdrop);

    // The ball goes between the two ring halves, which share centre and width so that they line
    // up.
    Stamp(image, "ring_back", s * 0.5f, s * 0.74f, s * 0.62f, kHoop);
    Stamp(image, "knob", s * 0.5f, s * 0.14f, s * 0.13f, engine::Color::White());
    Stamp(image, "ball", s * 0.5f, s * 0.56f, s * 0.26f, kBall);
    Stamp(image, "ring_front", s * 0.5f, s * 0.74f, s * 0.62f, kHoop);

    platform::sdl::RgbaImage out{size, size, std::vector<uint8_t>(image.rgba.size())};
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        // Clamped first, as a value rounding to 256 would wrap to 0.
        out.pixels[i] =
            static_cast<uint8_t>(std::lround(std::clamp(image.rgba[i], 0.0f, 1.0f) * 255));
    }
    return platform::sdl::SavePng(out, argv[1]) ? 0 : 1;
}
