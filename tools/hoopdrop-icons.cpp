// Paints the web app's home-screen icons from the default skin: its background, a hoop and the
// ball hanging on its rope, with the game's own sprites, into square PNGs (icon-192.png and
// icon-512.png by default). The picture keeps to the middle 80 %, so launchers that cut the
// icon to a circle or a rounded square ("maskable") lose none of it. Also prints the skin's
// theme and background colours for the web app manifest, as "theme #RRGGBB" and
// "background #RRGGBB".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "game/ball_parameters.h"
#include "game/ball_parameters_loader.h"
#include "platform/sdl/rgba_image.h"

namespace {

constexpr const char* kUsage = "usage: hoopdrop-icons --skins SKINS.json --out DIR [--size N]...";

[[noreturn]] void Refuse(const std::string& reason) {
    std::cerr << "hoopdrop-icons: " << reason << "\n" << kUsage << "\n";
    std::exit(1);
}

/// A square of premultiplied colours that sprites are laid over.
class Square {
public:
    Square(int size, engine::Color background)
        : size_(size), pixels_(static_cast<size_t>(size) * size, Premultiplied(background)) {}

    /// Lays the sprite, tinted, with its centre at (cx, cy) and `width` pixels across (height
    /// from its aspect), both in fractions of the side, y down; bilinear sampling.
    void Draw(const engine::Sprite& sprite, float cx, float cy, float width,
              engine::Color tint = engine::Color::White()) {
        float w = width * size_;
        float h = w * sprite.GetHeight() / sprite.GetWidth();
        float left = cx * size_ - w / 2, top = cy * size_ - h / 2;
        for (int y = std::max(0, int(top)); y < std::min(size_, int(std::ceil(top + h))); ++y) {
            for (int x = std::max(0, int(left)); x < std::min(size_, int(std::ceil(left + w)));
                 ++x) {
                float u = (x + 0.5f - left) / w * sprite.GetWidth() - 0.5f;
                float v = (y + 0.5f - top) / h * sprite.GetHeight() - 0.5f;
                Over(x, y, Premultiplied(Sample(sprite, u, v) * tint));
            }
        }
    }
    /// A straight band from (x0, y0) to (x1, y1), `thickness` wide, in fractions of the side.
    void Line(float x0, float y0, float x1, float y1, float thickness, engine::Color color) {
        float ax = x0 * size_, ay = y0 * size_, bx = x1 * size_, by = y1 * size_;
        float half = thickness * size_ / 2, length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length2,
                                     0.0f, 1.0f);
                float d = std::hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)));
                float coverage = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
                if (coverage > 0) Over(x, y, Premultiplied(color.WithAlpha(color.a * coverage)));
            }
        }
    }
    platform::sdl::RgbaImage Image() const {
        platform::sdl::RgbaImage image{size_, size_, {}};
        image.pixels.reserve(pixels_.size() * 4);
        for (const engine::Color& p : pixels_) {
            float a = p.a > 0 ? p.a : 1.0f;
            for (float c : {p.r / a, p.g / a, p.b / a, p.a})
                image.pixels.push_back(
                    static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)));
        }
        return image;
    }

private:
    static engine::Color Premultiplied(engine::Color c) {
        return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
    static engine::Color Texel(const engine::Sprite& s, int x, int y) {
        if (x < 0 || y < 0 || x >= s.GetWidth() || y >= s.GetHeight())
            return engine::Color::Clear();
        const uint8_t* p = &s.GetPixels()[(static_cast<size_t>(y) * s.GetWidth() + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // Interpolates premultiplied texels, so transparent neighbours do not darken an edge.
    static engine::Color Sample(const engine::Sprite& s, float u, float v) {
        int x = int(std::floor(u)), y = int(std::floor(v));
        float fx = u - x, fy = v - y;
        engine::Color sum = engine::Color::Clear();
        for (auto [dx, dy, weight] : {std::tuple{0, 0, (1 - fx) * (1 - fy)},
                                      {1, 0, fx * (1 - fy)},
                                      {0, 1, (1 - fx) * fy},
                                      {1, 1, fx * fy}}) {
            engine::Color t = Premultiplied(Texel(s, x + dx, y + dy));
            sum = {sum.r + t.r * weight, sum.g + t.g * weight, sum.b + t.b * weight,
                   sum.a + t.a * weight};
        }
        return sum.a > 0 ? engine::Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a}
                         : engine::Color::Clear();
    }
    void Over(int x, int y, engine::Color src) {
        engine::Color& dst = pixels_[static_cast<size_t>(y) * size_ + x];
        float k = 1 - src.a;
        dst = {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
    }

    int size_;
    std::vector<engine::Color> pixels_;
};

std::string Hex(engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return text;
}

platform::sdl::RgbaImage Paint(const BallParameters& skin, int size) {
    Square square(size, skin.innerWallColor);
    // The hoop's far half, the rope from its knob to the ball, the ball dropping into the hoop,
    // then the hoop's near half over it.
    square.Draw(*skin.hoopBackSprite, 0.5f, 0.66f, 0.70f);
    square.Line(0.5f, 0.15f, 0.5f, 0.36f, 0.024f, skin.ropeColor);
    if (skin.anchorSprite) square.Draw(*skin.anchorSprite, 0.5f, 0.15f, 0.10f, skin.anchorColor);
    square.Draw(*skin.uiImage, 0.5f, 0.52f, 0.32f);
    square.Draw(*skin.hoopFrontSprite, 0.5f, 0.66f, 0.70f);
    return square.Image();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path skins, out;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc && arg != "--help") Refuse(std::string(arg) + " needs a value");
        if (arg == "--skins") {
            skins = argv[++i];
        } else if (arg == "--out") {
            out = argv[++i];
        } else if (arg == "--size") {
            int size = std::atoi(argv[++i]);
            if (size < 16 || size > 2048) Refuse("--size: from 16 to 2048 pixels");
            sizes.push_back(size);
        } else if (arg == "--help") {
            std::cout << kUsage << "\n";
            return 0;
        } else {
            Refuse("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (skins.empty() || out.empty()) Refuse("--skins and --out are required");
    if (sizes.empty()) sizes = {192, 512};

    std::vector<std::unique_ptr<BallParameters>> catalogue;
    try {
        catalogue = LoadBallParameters(skins);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop-icons: " << e.what() << "\n";
        return 1;
    }
    auto skin = std::find_if(catalogue.begin(), catalogue.end(),
                             [](const auto& s) { return s->id == "default"; });
    if (skin == catalogue.end()) Refuse(skins.string() + " has no skin \"default\"");
    std::filesystem::create_directories(out);
    for (int size : sizes) {
        std::filesystem::path file = out / ("icon-" + std::to_string(size) + ".png");
        if (!platform::sdl::SavePng(Paint(**skin, size), file)) {
            std::cerr << "hoopdrop-icons: cannot write " << file << "\n";
            return 1;
        }
    }
    std::cout << "theme " << Hex((*skin)->outerWallColor) << "\n"
              << "background " << Hex((*skin)->innerWallColor) << "\n";
    return 0;
}
