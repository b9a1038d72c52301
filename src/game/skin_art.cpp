/*
 * Paints the skins' pictures from signed distance shapes, where a value below zero lies inside:
 * min joins shapes, max keeps their overlap, and max with a negated shape cuts it out.
 * PatternShape gives a pattern's shape in the ball's 128-pixel space, with y growing upwards, and
 * PaintBall and BurningBall clip it to the ball and colour it. Layers go down in order, so later
 * fills cover earlier ones. Finished canvases pass through ToSprite, which puts off making the
 * pixels and attaches a cache key; Tinted does the same for a library shape without using a
 * canvas.
 */
#include "game/skin_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/render/pixel_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "util/hex_float.h"

namespace skin_art {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;
namespace sdf = engine::sdf;

// Also passed as the pixels per unit, which is what makes the ball one unit across.
constexpr int kBallPixels = 128;
constexpr Vec2 kCenter{64.0f, 64.0f};
// One pixel short of half the canvas, so the ball's edge stays clear of the border.
constexpr float kBallRadius = 63.0f;

struct PatternName {
    const char* name;
    BallPattern pattern;
};

// Read by both PatternFromName and PatternNames. A new pattern needs a row here to be found by
// name and a case in PatternShape to be drawn.
constexpr PatternName kPatterns[] = {
    {"plain", BallPattern::Plain},
    {"stripes", BallPattern::Stripes},
    {"dots", BallPattern::Dots},
    {"halves", BallPattern::Halves},
    {"target", BallPattern::Target},
    {"face", BallPattern::Face},
    {"robot", BallPattern::Robot},
    {"star", BallPattern::Star},
    {"pig", BallPattern::Pig},
    {"swirl", BallPattern::Swirl},
    {"checker", BallPattern::Checker},
    {"zigzag", BallPattern::Zigzag},
    {"planet", BallPattern::Planet},
    {"heart", BallPattern::Heart},
    {"leaf", BallPattern::Leaf},
    {"melon", BallPattern::Melon},
    {"moon", BallPattern::Moon},
    {"wave", BallPattern::Wave},
    {"snowflake", BallPattern::Snowflake},
    {"seams", BallPattern::Seams},
    {"eight", BallPattern::Eight},
    {"bolt", BallPattern::Bolt},
};

/// The canvas's picture, painted when it is first shown; `cacheKey` names all that decides
/// its pixels.
SpritePtr ToSprite(std::string name, PixelCanvas canvas, float pixelsPerUnit, std::string cacheKey,
                   Vec2 pivot = {0.5f, 0.5f}) {
    // Read before the call below, because the lambda moves the canvas away and the order in which
    // arguments are evaluated is not fixed.
    int width = canvas.GetWidth();
    int height = canvas.GetHeight();
    // The lambda owns the canvas, so the pixels can still be made long after the painting function
    // has returned. Pictures that differ in their pixels must not share a key.
    return engine::Sprite::MakeDeferred(
        std::move(name), width, height, [canvas = std::move(canvas)] { return canvas.ToRgba8(); },
        pixelsPerUnit, pivot, {}, std::move(cacheKey));
}

/// Appends a colour's exact channels to a cache key.
void AppendKey(std::string& key, Color color) {
    // Hexadecimal floats keep each channel exact, so two colours that differ only slightly still
    // get different keys. The commas keep neighbouring channels from running together.
    AppendHexFloat(key, color.r);
    key += ',';
    AppendHexFloat(key, color.g);
    key += ',';
    AppendHexFloat(key, color.b);
    key += ',';
    AppendHexFloat(key, color.a);
}

/// Lit from the top left, as the engine's plain ball.
Color Shaded(Color color, Vec2 p) {
    // Distance from the light spot, reaching 1 at 110 pixels. The ball's centre is about 29.7
    // pixels away, so d is 0.27 and the colour keeps about 0.91 of its strength; it never drops
    // below 0.65. Alpha is left alone.
    float d = engine::Clamp01(Vec2::Distance(p, {44.0f, 86.0f}) / 110.0f);
    float light = 1.0f - 0.35f * d;
    return {color.r * light, color.g * light, color.b * light, color.a};
}

float Disc(Vec2 p) {
    return sdf::Circle(p, kCenter, kBallRadius);
}

/// The pattern's shape, not yet clipped to the ball; an empty pattern is outside everywhere.
std::function<float(Vec2)> PatternShape(BallPattern pattern) {
    // Each case returns a closure that holds what it needs by value, so it can outlive this call.
    // The values need the right sign and a sensible slope near the edge, but several are not exact
    // distances.
    switch (pattern) {
        case BallPattern::Plain:
            return [](Vec2) { return 1e6f; };
        case BallPattern::Face:
            // A smile: the lower part of a ring.
            return [](Vec2 p) {
                // The ring has radius 26 and is 8 pixels thick; the max then keeps what lies below
                // y = 48. At (64, 36) the arc gives -4 and the cut -12, so the point is inside.
                float arc = std::fabs(Vec2::Distance(p, {64.0f, 62.0f}) - 26.0f) - 4.0f;
                return std::max(arc, p.y - 48.0f);
            };
        case BallPattern::Stripes:
            return [](Vec2 p) {
                // fmod takes the sign of its first argument, so the 1000 keeps it positive.
                // Stripes are 14 pixels tall and centred on y = 8, 40, 72 and 104: at y = 8, 1008
                // mod 32 is 16 and band is 0.
                float band = std::fmod(p.y + 1000.0f, 32.0f) - 16.0f;
                return std::fabs(band) - 7.0f;
            };
        case BallPattern::Dots:
            return [](Vec2 p) {
                // Starts far outside, so the first dot always replaces it and the smallest
                // distance wins.
                float d = 1e6f;
                for (Vec2 c : {Vec2{40, 84}, Vec2{86, 88}, Vec2{64, 56}, Vec2{34, 40}, Vec2{92, 40},
                               Vec2{62, 18}}) {
                    d = std::min(d, sdf::Circle(p, c, 10.0f));
                }
                return d;
            };
        case BallPattern::Halves:
            // Fills the upper left half, where y is greater than x: (40, 90) gives -50.
            return [](Vec2 p) { return p.x - p.y; };
        case BallPattern::Target:
            return [](Vec2 p) {
                float r = Vec2::Distance(p, kCenter);
                // A ring from radius 32 to 48 joined with a bull's-eye of radius 14.
                return std::min(std::fabs(r - 40.0f) - 8.0f, r - 14.0f);
            };
        case BallPattern::Robot:
            // A screen across the middle; the score is printed on it.
            return [](Vec2 p) { return sdf::RoundedBox(p, kCenter, {42.0f, 26.0f}, 10.0f); };
        case BallPattern::Star:
            // The outline is worked out once, when the closure is made, and reused for every
            // pixel.
            return [points = sdf::StarPoints(kCenter, 44.0f, 19.0f, 5, 90.0f)](Vec2 p) {
                return sdf::Polygon(p, points);
            };
        case BallPattern::Pig:
            // The snout and two ears.
            return [](Vec2 p) {
                float snout = sdf::Ellipse(p, {64.0f, 44.0f}, {22.0f, 15.0f});
                // The outer ear tips, such as (26, 124), lie about 71 pixels from the centre and
                // so beyond the ball; the caller's clipping trims them to its edge.
                std::vector<Vec2> left{{22, 100}, {44, 116}, {26, 124}};
                std::vector<Vec2> right{{106, 100}, {84, 116}, {102, 124}};
                return std::min({snout, sdf::Polygon(p, left), sdf::Polygon(p, right)});
            };
        case BallPattern::Swirl:
            return [](Vec2 p) {
                // The sine shifts the bands up and down by at most 6 pixels as x changes. They
                // repeat every 28 pixels and are 8 thick.
                float band = std::fmod(p.y + 6.0f * std::sin(p.x / 11.0f) + 1000.0f, 28.0f);
                return std::fabs(band - 14.0f) - 4.0f;
            };
        case BallPattern::Checker:
            return [](Vec2 p) {
                // Squares of 32 pixels, every other one filled.
                float u = std::fmod(p.x + 1024.0f, 32.0f) - 16.0f;
                float v = std::fmod(p.y + 1024.0f, 32.0f) - 16.0f;
                // 1024 is a multiple of 32, so it keeps the values positive without moving the
                // grid. Point (40, 10) falls in column 33 and row 32, an odd sum, so its cell is
                // filled; u is -8 and v is -6, so edge is 8 and the result -8, its distance to the
                // side at x = 32.
                bool odd = (static_cast<int>((p.x + 1024.0f) / 32.0f) +
                            static_cast<int>((p.y + 1024.0f) / 32.0f)) %
                               2 ==
                           1;
                // Distance to the cell's nearest edge, negative inside a filled cell.
                float edge = 16.0f - std::max(std::fabs(u), std::fabs(v));
                return odd ? -edge : edge;
            };
        case BallPattern::Zigzag:
            return [](Vec2 p) {
                // A triangle wave between 0 and 12 that repeats every 24 pixels. Added to y, it
                // bends straight 14-pixel bands, 40 apart, into zigzags.
                float tooth = std::fabs(std::fmod(p.x + 1024.0f, 24.0f) - 12.0f);
                float band = std::fmod(p.y + tooth + 1024.0f, 40.0f) - 20.0f;
                return std::fabs(band) - 7.0f;
            };
        case BallPattern::Planet:
            // A tilted ring across the ball and a small moon.
            return [](Vec2 p) {
                Vec2 q{p.x - 64.0f, p.y - 64.0f};
                // Turns the point by about 20 degrees (cosine 0.94, sine 0.34), so an upright
                // ellipse in r appears as a ring rising to the right. Its half width of 70 exceeds
                // the ball's 63, so the ring runs off both sides.
                Vec2 r{q.x * 0.94f + q.y * 0.34f, -q.x * 0.34f + q.y * 0.94f};
                float ring = std::fabs(sdf::Ellipse(r, {}, {70.0f, 16.0f})) - 5.0f;
                return std::min(ring, sdf::Circle(p, {92.0f, 96.0f}, 9.0f));
            };
        case BallPattern::Heart:
            return [](Vec2 p) {
                float lobes = std::min(sdf::Circle(p, {50.0f, 72.0f}, 17.0f),
                                       sdf::Circle(p, {78.0f, 72.0f}, 17.0f));
                std::vector<Vec2> tip{{35.0f, 66.0f}, {93.0f, 66.0f}, {64.0f, 30.0f}};
                return std::min(lobes, sdf::Polygon(p, tip));
            };
        case BallPattern::Leaf:
            // A leaf blade with its middle vein left in the main colour.
            return [](Vec2 p) {
                // The max keeps the lens where two discs overlap; the second max cuts the vein out
                // of it, which lets the main colour show through.
                float blade = std::max(sdf::Circle(p, {40.0f, 40.0f}, 58.0f),
                                       sdf::Circle(p, {88.0f, 88.0f}, 58.0f));
                float vein = sdf::Capsule(p, {30.0f, 30.0f}, {98.0f, 98.0f}, 3.0f);
                return std::max(blade, -vein);
            };
        case BallPattern::Melon:
            // Wavy stripes from pole to pole, closer together towards the sides.
            return [](Vec2 p) {
                float dy = p.y - 64.0f;
                // Half the width of a 64-pixel circle at this height. The floor of 64 under the
                // root keeps it at 8 or more, which avoids a division by zero at the poles and
                // keeps x above -1024 across the canvas.
                float halfWidth = std::sqrt(std::max(64.0f, 64.0f * 64.0f - dy * dy));
                // Stretches each row to the full width, so stripes 30 apart in x draw together
                // away from the middle: 48 pixels above it the half width is about 42.3, and they
                // stand about 20 apart.
                float x = (p.x - 64.0f) * 64.0f / halfWidth + 5.0f * std::sin(p.y / 8.0f);
                float band = std::fmod(x + 1024.0f + 15.0f, 30.0f) - 15.0f;
                return std::fabs(band) - 5.0f;
            };
        case BallPattern::Moon:
            return [](Vec2 p) {
                // A disc with a second one, shifted right and up, cut out of it; the crescent
                // remains on the left.
                return std::max(sdf::Circle(p, {58.0f, 64.0f}, 40.0f),
                                -sdf::Circle(p, {76.0f, 72.0f}, 34.0f));
            };
        case BallPattern::Wave:
            return [](Vec2 p) {
                float crest = 56.0f + 9.0f * std::sin(p.x / 10.0f);
                // Keeps the 18 pixels below the crest, which itself moves between y = 47 and 65.
                return std::max(p.y - crest, -(p.y - (crest - 18.0f)));
            };
        case BallPattern::Snowflake:
            return [](Vec2 p) {
                float d = 1e6f;
                for (int i = 0; i < 3; ++i) {
                    // Three bars through the centre, 60 degrees apart and starting upright, make
                    // the six arms.
                    float a = static_cast<float>(i) * 3.14159265f / 3.0f + 3.14159265f / 2.0f;
                    Vec2 dir{std::cos(a) * 44.0f, std::sin(a) * 44.0f};
                    d = std::min(d, sdf::Capsule(p, kCenter - dir, kCenter + dir, 4.0f));
                    for (float s : {-1.0f, 1.0f}) {
                        // s picks one end of the bar. Two barbs start 62% of the way out, spread
                        // to either side and lean back towards the centre.
                        Vec2 tip = kCenter + dir * (0.62f * s);
                        Vec2 side{-dir.y * 0.22f, dir.x * 0.22f};
                        Vec2 back = dir * (-0.2f * s);
                        d = std::min(d, sdf::Capsule(p, tip, tip + side + back, 3.0f));
                        d = std::min(d, sdf::Capsule(p, tip, tip - side + back, 3.0f));
                    }
                }
                return d;
            };
        case BallPattern::Seams:
            // A basketball's seams: a cross and two side arcs.
            return [](Vec2 p) {
                float cross = std::min(std::fabs(p.x - 64.0f), std::fabs(p.y - 64.0f)) - 2.5f;
                // The arcs belong to circles centred outside the ball, with radius 72: they cross
                // the middle row at x = 50 and, on the right, x = 78.
                float left = std::fabs(Vec2::Distance(p, {-22.0f, 64.0f}) - 72.0f) - 2.5f;
                float right = std::fabs(Vec2::Distance(p, {150.0f, 64.0f}) - 72.0f) - 2.5f;
                return std::min({cross, left, right});
            };
        case BallPattern::Eight:
            // A white disc; the digit is painted over it by PaintBall.
            return [](Vec2 p) { return sdf::Circle(p, {64.0f, 70.0f}, 28.0f); };
        case BallPattern::Bolt:
            return [](Vec2 p) {
                std::vector<Vec2> bolt{{70, 118}, {36, 58}, {60, 58}, {50, 10},
                                       {92, 74},  {68, 74}, {84, 118}};
                return sdf::Polygon(p, bolt);
            };
    }
    // Reached only by a value that is no listed enumerator; it is then drawn like Plain.
    return [](Vec2) { return 1e6f; };
}

// Paints the base ball, the pattern, any details of that pattern and last the highlight, each over
// the one before.
void PaintBall(PixelCanvas& canvas, BallPattern pattern, Color main, Color accent) {
    canvas.Fill(Disc, [main](Vec2 p) { return Shaded(main, p); });
    auto shape = PatternShape(pattern);
    // The max with Disc clips the pattern, since shapes may reach past the ball.
    canvas.Fill([shape](Vec2 p) { return std::max(shape(p), Disc(p)); },
                [accent](Vec2 p) { return Shaded(accent, p); });
    if (pattern == BallPattern::Eight) {
        Color ink{0.08f, 0.08f, 0.1f};
        canvas.Fill(
            [](Vec2 p) {
                // The digit is two outlined circles. The upper stroke reaches down to y = 68.5 and
                // the lower one up to 74.5, so they overlap and read as one figure.
                return std::min(std::fabs(sdf::Circle(p, {64.0f, 80.0f}, 8.0f)) - 3.5f,
                                std::fabs(sdf::Circle(p, {64.0f, 61.0f}, 10.0f)) - 3.5f);
            },
            ink);
    }
    if (pattern == BallPattern::Pig) {
        Color nostril{0.35f, 0.12f, 0.18f};
        for (float x : {56.0f, 72.0f}) {
            canvas.Fill([x](Vec2 p) { return sdf::Ellipse(p, {x, 44.0f}, {4.0f, 6.0f}); }, nostril);
        }
    }
    // Painted last and half transparent, so the gloss lies over the pattern and lets it show
    // through.
    canvas.Fill(
        [](Vec2 p) {
            return sdf::Ellipse(p, {46.0f, 88.0f}, {16.0f, 11.0f});
        },
        Color(1.0f, 1.0f, 1.0f, 0.55f));
}

}  // namespace

// The comparison is exact and case matters, so "Star" finds nothing.
std::optional<BallPattern> PatternFromName(std::string_view name) {
    for (const PatternName& entry : kPatterns) {
        if (name == entry.name) return entry.pattern;
    }
    return std::nullopt;
}

std::vector<std::string> PatternNames() {
    std::vector<std::string> names;
    for (const PatternName& entry : kPatterns)
        names.emplace_back(entry.name);
    return names;
}

SpritePtr Ball(BallPattern pattern, Color main, Color accent) {
    PixelCanvas canvas(kBallPixels, kBallPixels);
    PaintBall(canvas, pattern, main, accent);
    // Both colours and the pattern decide the pixels, so all three go into the key. The pattern
    // goes in as its enumerator's number, which changes if the enumerators are reordered.
    std::string key = "skin_ball/" + std::to_string(static_cast<int>(pattern)) + "/";
    AppendKey(key, main);
    key += '/';
    AppendKey(key, accent);
    return ToSprite("ball", std::move(canvas), static_cast<float>(kBallPixels), std::move(key));
}

// Repeats only the pattern's shape from the normal ball; the digit, nostrils and highlight belong
// to PaintBall and do not appear here.
SpritePtr BurningBall(BallPattern pattern) {
    // A wider canvas at the same scale leaves room for the glow around the ball.
    constexpr int kSize = 160;
    // The 16-pixel margin on each side. Subtracting it takes the canvas centre (80, 80) to (64,
    // 64), where PatternShape expects the ball.
    constexpr float kOffset = (kSize - kBallPixels) / 2.0f;
    PixelCanvas canvas(kSize, kSize);
    Vec2 center{kSize / 2.0f, kSize / 2.0f};
    canvas.Fill([center](Vec2 p) { return sdf::Circle(p, center, kSize / 2.0f - 1.0f); },
                Color(1.0f, 0.55f, 0.1f, 1.0f));
    canvas.MaskAlpha([center](Vec2 p) {
        // The glow stays full up to the ball's edge at 63 pixels and fades to nothing at 79, where
        // its disc ends; at 71 pixels it is at half strength. This comes before the ball is
        // painted, so the fade shapes the glow alone.
        float t = engine::Clamp01((Vec2::Distance(p, center) - kBallRadius) / 16.0f);
        return 1.0f - t;
    });
    Color flame{1.0f, 0.42f, 0.05f};
    Color ember{1.0f, 0.85f, 0.2f};
    canvas.Fill([center](Vec2 p) { return sdf::Circle(p, center, kBallRadius); },
                [flame, center](Vec2 p) { return Shaded(flame, p - center + kCenter); });
    auto shape = PatternShape(pattern);
    canvas.Fill(
        [shape, center](Vec2 p) {
            Vec2 q = p - Vec2{kOffset, kOffset};
            return std::max(shape(q), sdf::Circle(p, center, kBallRadius));
        },
        [ember](Vec2) { return ember; });
    return ToSprite("ball_fire", std::move(canvas), static_cast<float>(kBallPixels),
                    "skin_ball_fire/" + std::to_string(static_cast<int>(pattern)));
}

// Uses the ball's canvas size and scale, so the eyes line up when drawn over it at the same
// position.
SpritePtr Eyes(bool squinting) {
    PixelCanvas canvas(kBallPixels, kBallPixels);
    Color dark{0.1f, 0.1f, 0.12f};
    if (squinting) {
        for (float side : {-1.0f, 1.0f}) {
            Vec2 eye{64.0f + side * 22.0f, 72.0f};
            canvas.Fill(
                [eye, side](Vec2 p) {
                    // Two strokes meet at the eye's outer point and open towards the middle of the
                    // face, so the pair looks like "< >".
                    return std::min(sdf::Capsule(p, eye + Vec2{-side * 9, 7}, eye, 4.0f),
                                    sdf::Capsule(p, eye + Vec2{-side * 9, -7}, eye, 4.0f));
                },
                dark);
        }
    } else {
        for (float side : {-1.0f, 1.0f}) {
            Vec2 eye{64.0f + side * 22.0f, 72.0f};
            canvas.Fill([eye](Vec2 p) { return sdf::Circle(p, eye, 12.0f); }, Color::White());
            // The pupil comes after the white and sits slightly right of and below its centre.
            canvas.Fill([eye](Vec2 p) { return sdf::Circle(p, eye + Vec2{2, -2}, 6.0f); }, dark);
        }
    }
    std::string name = squinting ? "eyes_squint" : "eyes_open";
    // The name is copied, not moved, because the key in the same call is built from it.
    return ToSprite(name, std::move(canvas), static_cast<float>(kBallPixels), "skin_" + name);
}

SpritePtr Tinted(std::string_view libraryName, Color color, float scale) {
    SpritePtr base = engine::SpriteLibrary::Default().Get(libraryName);
    // A scale of zero or less also gives null; it would otherwise reach the division of the pixels
    // per unit below.
    if (!base || scale <= 0.0f) return nullptr;
    // Holding the shared pointer keeps the library shape alive until the pixels are wanted.
    auto paint = [base, color] {
        std::vector<uint8_t> pixels = base->GetPixels();
        const float tint[4] = {color.r, color.g, color.b, color.a};
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Rounds half up, as lround does for these non-negative values, without its call.
            float v = pixels[i] * engine::Clamp01(tint[i % 4]);
            pixels[i] = static_cast<uint8_t>(v + 0.5f);
        }
        return pixels;
    };
    // The tint decides the pixels; the scale only the size they are shown at.
    std::string key;
    // A shape without a key gives a copy without one, as the tint alone would not tell which shape
    // was painted.
    if (!base->GetCacheKey().empty()) {
        key.reserve(base->GetCacheKey().size() + 64);
        key += base->GetCacheKey();
        key += "/tint ";
        AppendKey(key, color);
    }
    // Fewer pixels per unit make a larger picture, so dividing by a scale of 2 doubles its size.
    // The border is passed on in the shape's own pixels.
    return engine::Sprite::MakeDeferred(
        std::string(libraryName), base->GetWidth(), base->GetHeight(), std::move(paint),
        base->GetPixelsPerUnit() / scale, base->GetPivot(), base->GetBorder(), std::move(key));
}

SpritePtr FireKnob() {
    constexpr int kSize = 96;
    PixelCanvas canvas(kSize, kSize);
    Vec2 center{48.0f, 40.0f};
    // Three tongues rising from the knob.
    for (float dx : {-18.0f, 0.0f, 18.0f}) {
        // The middle tongue reaches y = 94, just inside the 96-pixel canvas; the outer two stop at
        // 80.
        float height = dx == 0.0f ? 54.0f : 40.0f;
        std::vector<Vec2> tongue{{center.x + dx - 12.0f, center.y},
                                 {center.x + dx + 12.0f, center.y},
                                 {center.x + dx, center.y + height}};
        canvas.Fill([tongue](Vec2 p) { return sdf::Polygon(p, tongue); },
                    Color(1.0f, 1.0f, 1.0f, 0.8f));
    }
    // Covers the feet of the tongues. The white disc after it leaves a grey rim 6 pixels wide.
    canvas.Fill([center](Vec2 p) { return sdf::Circle(p, center, 30.0f); },
                Color(0.6f, 0.6f, 0.6f));
    canvas.Fill([center](Vec2 p) { return sdf::Circle(p, center, 24.0f); }, Color::White());
    // The pivot lies on the knob's centre, 40 pixels up, and not on the canvas's, so the flames do
    // not push the knob off its anchor.
    return ToSprite("knob_fire", std::move(canvas), static_cast<float>(kSize), "skin_knob_fire",
                    {0.5f, 40.0f / kSize});
}

// The wave is the outer ellipse with the inner one cut out, 16 pixels thick at the sides and 14 at
// top and bottom. At this scale the canvas is 0.9 units tall.
SpritePtr HoopWave() {
    PixelCanvas canvas(256, 96);
    Vec2 center{128.0f, 48.0f};
    canvas.Fill(
        [center](Vec2 p) {
            // A band about as thick as the ring's, so the wave reads as it spreads.
            return std::max(sdf::Ellipse(p, center, {124.0f, 44.0f}),
                            -sdf::Ellipse(p, center, {108.0f, 30.0f}));
        },
        Color::White());
    // 256 pixels across make 2.4 units, the width of a hoop's ring.
    return ToSprite("hoop_wave", std::move(canvas), 256.0f / 2.4f, "skin_hoop_wave");
}

// The fly faces right and its canvas is 0.4 units across (64 pixels at 160 per unit). Wings come
// first so that the body covers their roots.
SpritePtr Fly(bool wingsUp, bool burning) {
    constexpr int kSize = 64;
    PixelCanvas canvas(kSize, kSize);
    Color wing = burning ? Color(1.0f, 0.8f, 0.3f, 0.8f) : Color(0.85f, 0.92f, 1.0f, 0.75f);
    Color body = burning ? Color(0.9f, 0.3f, 0.05f) : Color(0.15f, 0.15f, 0.18f);
    float wingY = wingsUp ? 46.0f : 26.0f;
    canvas.Fill([wingY](Vec2 p) { return sdf::Ellipse(p, {26.0f, wingY}, {10.0f, 14.0f}); }, wing);
    canvas.Fill([wingY](Vec2 p) { return sdf::Ellipse(p, {40.0f, wingY}, {10.0f, 14.0f}); }, wing);
    canvas.Fill([](Vec2 p) { return sdf::Ellipse(p, {32.0f, 30.0f}, {16.0f, 11.0f}); }, body);
    canvas.Fill([](Vec2 p) { return sdf::Circle(p, {48.0f, 32.0f}, 7.0f); }, body);
    canvas.Fill(
        [](Vec2 p) {
            return sdf::Circle(p, {51.0f, 34.0f}, 3.0f);
        },
        Color(0.9f, 0.1f, 0.1f));
    std::string name = burning ? "fly_fire" : "fly";
    // Both wing frames share a name, so the key must tell them apart. It is built before the name
    // is moved.
    std::string key = "skin_" + name + (wingsUp ? "/up" : "/down");
    return ToSprite(std::move(name), std::move(canvas), 160.0f, std::move(key));
}

}  // namespace skin_art
