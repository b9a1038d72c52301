/*
 * Draws a fixed set of named pictures from distance functions and hands them out as sprites. A
 * table maps each name to a maker, which returns a canvas with its scale, pivot and border; Get
 * runs the maker, wraps the canvas in a deferred sprite and remembers it, and the canvas is turned
 * into bytes when that sprite is painted. In the shape functions a negative value is inside: the
 * smaller of two distances joins shapes, the larger keeps their overlap, and a negated one cuts a
 * hole. Coordinates are canvas pixels with y going up.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/render/pixel_canvas.h"

namespace engine {

namespace {

// What a maker returns. Canvas size divided by pixelsPerUnit is the sprite's world size, so a
// maker that wants one unit across passes its canvas width.
struct Picture {
    PixelCanvas canvas;
    float pixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border{};
};

using Maker = std::function<Picture()>;

constexpr Color kWhite = Color::White();

Color Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

Picture White() {
    PixelCanvas c(4, 4);
    c.Fill([](Vec2) { return -1.0f; }, kWhite);
    return {std::move(c), 4.0f};
}

Picture Circle() {
    PixelCanvas c(128, 128);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {64, 64}, 63); }, kWhite);
    return {std::move(c), 128.0f};
}

Picture SoftCircle() {
    PixelCanvas c(64, 64);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {32, 32}, 32); }, kWhite);
    // The factor falls as the square of the distance left to the rim: 1 in the centre, 0.25
    // halfway out at 16 pixels, 0 at 32.
    c.MaskAlpha([](Vec2 p) {
        float t = Clamp01(Vec2::Distance(p, {32, 32}) / 32.0f);
        return (1.0f - t) * (1.0f - t);
    });
    return {std::move(c), 64.0f};
}

Picture Ball() {
    PixelCanvas c(128, 128);
    // Lit from the top left: lighter towards the highlight, so a tint keeps its shading.
    c.Fill(
        [](Vec2 p) {
            return sdf::Circle(p, {64, 64}, 63);
        },
        [](Vec2 p) {
            // The farthest rim point is about 93 away, less than the divisor 110, so the shade
            // runs from 1 at the highlight down to about 0.7.
            float d = Vec2::Distance(p, {44, 86}) / 110.0f;
            return Grey(1.0f - 0.35f * Clamp01(d));
        });
    c.Fill([](Vec2 p) { return sdf::Ellipse(p, {46, 88}, {16, 11}); }, Grey(1.0f, 0.55f));
    return {std::move(c), 128.0f};
}

Picture Shadow() {
    PixelCanvas c(128, 48);
    c.Fill([](Vec2 p) { return sdf::Ellipse(p, {64, 24}, {63, 23}); }, Color::Black());
    c.MaskAlpha([](Vec2 p) {
        Vec2 d{(p.x - 64.0f) / 64.0f, (p.y - 24.0f) / 24.0f};
        return 0.6f * (1.0f - Clamp01(d.Length()));
    });
    return {std::move(c), 128.0f};
}

Picture Knob() {
    PixelCanvas c(96, 96);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {48, 48}, 46); }, Grey(0.55f));
    c.Fill([](Vec2 p) { return sdf::Circle(p, {48, 48}, 38); }, kWhite);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {40, 58}, 10); }, Grey(1.0f, 0.6f));
    return {std::move(c), 96.0f};
}

Picture Ring() {
    PixelCanvas c(128, 128);
    // Taking the distance from the middle radius 57 and subtracting 6 gives a band from radius 51
    // to 63.
    c.Fill([](Vec2 p) { return std::fabs(Vec2::Distance(p, {64, 64}) - 57.0f) - 6.0f; }, kWhite);
    return {std::move(c), 128.0f};
}

// A hoop seen slightly from above: an elliptic band; the back half is the upper arc.
Picture RingHalf(bool back) {
    PixelCanvas c(256, 96);
    Vec2 center{128, 48};
    auto band = [center](Vec2 p) {
        float outer = sdf::Ellipse(p, center, {124, 44});
        float inner = sdf::Ellipse(p, center, {110, 32});
        return std::max(outer, -inner);
    };
    auto half = [band, center, back](Vec2 p) {
        // Negative on the wanted side of the line y = 48. Both halves cut the same band there and
        // share canvas and pivot, so they meet when drawn at one position.
        float side = back ? center.y - p.y : p.y - center.y;
        return std::max(band(p), side);
    };
    c.Fill(half, [back](Vec2 p) {
        // The near half is lit, the far one in shade.
        float shade = back ? 0.7f : 1.0f - 0.15f * Clamp01((48.0f - p.y) / 48.0f);
        return Grey(shade);
    });
    return {std::move(c), 128.0f};
}

Picture RoundedRect() {
    PixelCanvas c(64, 64);
    // The box takes half sizes, so {32, 32} spans the canvas. The 24-pixel border is wider than
    // the corner radius of 20, which keeps the curves out of the part that stretches.
    c.Fill([](Vec2 p) { return sdf::RoundedBox(p, {32, 32}, {32, 32}, 20); }, kWhite);
    return {std::move(c), 100.0f, {0.5f, 0.5f}, {24, 24, 24, 24}};
}

Picture Cloud(int variant) {
    // Each row lists circles as x, y, radius. No circle reaches below y = 12, the bottom of the
    // slab in the fill, so the underside stays flat.
    static const std::vector<std::vector<float>> kPuffs = {
        {60, 50, 38, 110, 66, 52, 170, 58, 44, 210, 46, 30},
        {56, 46, 32, 104, 62, 46, 156, 70, 50, 204, 50, 36},
        {48, 44, 28, 92, 60, 40, 140, 64, 44, 190, 56, 40, 226, 44, 24},
    };
    // variant is not range-checked: it has to be 0 to 2, as in the loop in Makers. The table is
    // static, so the reference the fill captures stays valid.
    const std::vector<float>& puffs = kPuffs[variant];
    PixelCanvas c(256, 128);
    c.Fill(
        [&puffs](Vec2 p) {
            float d = sdf::RoundedBox(p, {128, 34}, {100, 22}, 22);
            for (size_t i = 0; i + 2 < puffs.size(); i += 3)
                d = std::min(d, sdf::Circle(p, {puffs[i], puffs[i + 1]}, puffs[i + 2]));
            return d;
        },
        kWhite);
    return {std::move(c), 64.0f};
}

Picture Polygon(int size, std::vector<Vec2> points) {
    PixelCanvas c(size, size);
    c.Fill([points = std::move(points)](Vec2 p) { return sdf::Polygon(p, points); }, kWhite);
    return {std::move(c), static_cast<float>(size)};
}

Picture Dot() {
    PixelCanvas c(64, 64);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {32, 32}, 20); }, kWhite);
    return {std::move(c), 64.0f};
}

Picture Plus() {
    PixelCanvas c(64, 64);
    c.Fill(
        [](Vec2 p) {
            return std::min(sdf::RoundedBox(p, {32, 32}, {26, 8}, 6),
                            sdf::RoundedBox(p, {32, 32}, {8, 26}, 6));
        },
        kWhite);
    return {std::move(c), 64.0f};
}

/// A decoration of 128 pixels a side (one unit), white, drawn from a distance function.
Picture Decoration(std::function<float(Vec2)> shape) {
    PixelCanvas c(128, 128);
    c.Fill(std::move(shape), kWhite);
    return {std::move(c), 128.0f};
}

float HeartShape(Vec2 p) {
    float lobes = std::min(sdf::Circle(p, {42, 80}, 30), sdf::Circle(p, {86, 80}, 30));
    return std::min(lobes, sdf::Polygon(p, {{16, 68}, {112, 68}, {64, 8}}));
}

float MoonShape(Vec2 p) {
    return std::max(sdf::Circle(p, {58, 64}, 56), -sdf::Circle(p, {84, 78}, 48));
}

float BoltShape(Vec2 p) {
    return sdf::Polygon(p,
                        {{74, 126}, {26, 60}, {58, 60}, {44, 2}, {104, 74}, {70, 74}, {92, 126}});
}

float LeafShape(Vec2 p) {
    float blade = std::max(sdf::Circle(p, {30, 30}, 84), sdf::Circle(p, {98, 98}, 84));
    return std::max(blade, -sdf::Capsule(p, {26, 26}, {102, 102}, 3));
}

float SnowShape(Vec2 p) {
    Vec2 center{64, 64};
    float d = 1e6f;
    for (int i = 0; i < 3; ++i) {
        // The angles are 90, 150 and 210 degrees. Each bar runs both ways through the centre, so
        // three bars make six arms.
        float a = static_cast<float>(i) * 1.0471976f + 1.5707964f;
        Vec2 dir{std::cos(a) * 58.0f, std::sin(a) * 58.0f};
        d = std::min(d, sdf::Capsule(p, center - dir, center + dir, 6));
        for (float s : {-1.0f, 1.0f}) {
            // s picks the end of the bar. The twigs start 0.6 of the way out and, as back flips
            // with s, lean towards the centre at both ends: they finish 0.38 along the arm and
            // 0.25 to the side.
            Vec2 tip = center + dir * (0.6f * s);
            Vec2 side{-dir.y * 0.25f, dir.x * 0.25f};
            Vec2 back = dir * (-0.22f * s);
            d = std::min({d, sdf::Capsule(p, tip, tip + side + back, 5),
                          sdf::Capsule(p, tip, tip - side + back, 5)});
        }
    }
    return d;
}

float DropShape(Vec2 p) {
    // The triangle's base lies 12 above the disc's centre, where the disc reaches sqrt(38 * 38 -
    // 12 * 12), about 36, to each side: from 28 to 100, the base's own ends, so the outline has no
    // step.
    return std::min(sdf::Circle(p, {64, 46}, 38),
                    sdf::Polygon(p, {{28, 58}, {100, 58}, {64, 124}}));
}

float NoteShape(Vec2 p) {
    float heads =
        std::min(sdf::Ellipse(p, {34, 24}, {20, 15}), sdf::Ellipse(p, {94, 36}, {20, 15}));
    float stems = std::min(sdf::RoundedBox(p, {51, 66}, {4, 44}, 2),
                           sdf::RoundedBox(p, {111, 78}, {4, 44}, 2));
    float beam = sdf::Polygon(p, {{47, 104}, {115, 116}, {115, 126}, {47, 114}});
    return std::min({heads, stems, beam});
}

float HexShape(Vec2 p) {
    // With equal outer and inner radii a three-pointed star has six corners at one distance, a
    // hexagon; the smaller one is cut out of the larger.
    std::vector<Vec2> outer = sdf::StarPoints({64, 64}, 60, 60, 3, 0);
    std::vector<Vec2> inner = sdf::StarPoints({64, 64}, 44, 44, 3, 0);
    return std::max(sdf::Polygon(p, outer), -sdf::Polygon(p, inner));
}

float SparkShape(Vec2 p) {
    return sdf::Polygon(p, sdf::StarPoints({64, 64}, 62, 14, 4, 90));
}

float WaveShape(Vec2 p) {
    float crest = 64.0f + 18.0f * std::sin(p.x / 14.0f);
    // The distance to the crest is measured straight up and down, so the band is 18 high at any x
    // and thinner across where it is steep. The second term cuts it to x from 4 to 124.
    return std::max(std::fabs(p.y - crest) - 9.0f, std::fabs(p.x - 64.0f) - 60.0f);
}

Picture Pennant() {
    // Attached at its left edge to a stick: the pivot is there.
    PixelCanvas c(64, 48);
    std::vector<Vec2> points{{0, 2}, {62, 24}, {0, 46}};
    c.Fill([points](Vec2 p) { return sdf::Polygon(p, points); }, kWhite);
    return {std::move(c), 64.0f, {0.0f, 0.5f}};
}

Picture Stick() {
    PixelCanvas c(8, 96);
    c.Fill([](Vec2 p) { return sdf::RoundedBox(p, {4, 48}, {3, 47}, 3); }, kWhite);
    return {std::move(c), 64.0f, {0.5f, 0.0f}};
}

// Flags made of stripes of a small palette, some with a disc: recognisable shapes, no real
// country's emblem.
/// What a striped flag shows: three stripes (a, m, b), across or down, and maybe a disc.
struct FlagLook {
    Color a, b, m;
    bool vertical;
    bool disc;

    bool operator==(const FlagLook&) const = default;
};

// Derives a look from the index alone, so GetDistinctFlagIndices can compare flags without
// drawing. For 3: a is entry 3, b is entry 10 % 8 = 2, m is entry 17 % 8 = 1, the stripes stand
// side by side and there is a disc. Everything repeats after 8, so flag 8 looks like flag 0. The
// index must not be negative.
FlagLook FlagLookOf(int index) {
    static constexpr Color kPalette[] = {
        {0.80f, 0.13f, 0.16f}, {1.0f, 1.0f, 1.0f},    {0.0f, 0.22f, 0.58f},  {0.98f, 0.80f, 0.10f},
        {0.0f, 0.55f, 0.27f},  {0.08f, 0.08f, 0.08f}, {0.95f, 0.50f, 0.10f}, {0.35f, 0.70f, 0.90f},
    };
    constexpr int kColors = sizeof(kPalette) / sizeof(kPalette[0]);
    Color a = kPalette[index % kColors];
    Color b = kPalette[(index * 3 + 1) % kColors];
    if (a == b) b = kPalette[(index + 1) % kColors];
    Color m = kPalette[(index * 5 + 2) % kColors];
    if (m == a || m == b) m = kPalette[(index + 4) % kColors];
    return {a, b, m, index % 2 == 1, index % 4 >= 2};
}

Picture Flag(int index) {
    const FlagLook look = FlagLookOf(index);
    PixelCanvas c(96, 64);
    auto cell = [](Vec2 p) { return sdf::RoundedBox(p, {48, 32}, {47, 31}, 4); };
    c.Fill(cell, [look](Vec2 p) {
        int stripe =
            look.vertical ? static_cast<int>(p.x / 32.0f) : static_cast<int>(p.y / (64.0f / 3));
        return stripe == 1 ? look.m : (stripe == 0 ? look.a : look.b);
    });
    if (look.disc) {
        c.Fill(
            [](Vec2 p) {
                return sdf::Circle(p, {48, 32}, 12);
            },
            look.b == look.m ? look.a : look.b);
    }
    return {std::move(c), 64.0f};
}

Picture Medal(Color metal) {
    PixelCanvas c(96, 128);
    Color ribbon{0.85f, 0.2f, 0.25f};
    std::vector<Vec2> left{{18, 127}, {38, 127}, {58, 64}, {40, 60}};
    std::vector<Vec2> right{{58, 127}, {78, 127}, {56, 60}, {38, 64}};
    // Layers go from back to front: the ribbon ends at y 60 to 64 vanish behind the disc, whose
    // top is at 86, and the smaller face leaves 8 pixels of rim showing.
    c.Fill([left](Vec2 p) { return sdf::Polygon(p, left); }, ribbon);
    c.Fill([right](Vec2 p) { return sdf::Polygon(p, right); }, ribbon * Grey(0.8f));
    Color rim = metal * Grey(0.75f);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {48, 44}, 42); }, rim);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {48, 44}, 34); }, metal);
    std::vector<Vec2> star = sdf::StarPoints({48, 44}, 20, 9, 5, 90);
    c.Fill([star](Vec2 p) { return sdf::Polygon(p, star); }, rim);
    return {std::move(c), 96.0f};
}

Picture Close() {
    PixelCanvas c(64, 64);
    c.Fill(
        [](Vec2 p) {
            return std::min(sdf::Capsule(p, {14, 14}, {50, 50}, 6),
                            sdf::Capsule(p, {14, 50}, {50, 14}, 6));
        },
        kWhite);
    return {std::move(c), 64.0f};
}

Picture Check() {
    PixelCanvas c(64, 64);
    c.Fill(
        [](Vec2 p) {
            return std::min(sdf::Capsule(p, {12, 34}, {26, 18}, 6),
                            sdf::Capsule(p, {26, 18}, {52, 48}, 6));
        },
        kWhite);
    return {std::move(c), 64.0f};
}

Picture Lock() {
    PixelCanvas c(64, 64);
    c.Fill(
        [](Vec2 p) {
            float body = sdf::RoundedBox(p, {32, 22}, {22, 18}, 5);
            // The absolute distance to a circle of radius 13, less 4, is a ring from 9 to 17; the
            // next line keeps what lies above y = 36. The cut ends are hidden by the body, whose
            // top is at 40.
            float shackle = std::fabs(sdf::Circle(p, {32, 40}, 13)) - 4.0f;
            shackle = std::max(shackle, 36.0f - p.y);
            float legs = std::min(sdf::Capsule(p, {19, 36}, {19, 40}, 4),
                                  sdf::Capsule(p, {45, 36}, {45, 40}, 4));
            return std::min({body, shackle, legs});
        },
        kWhite);
    c.Fill([](Vec2 p) { return sdf::Circle(p, {32, 24}, 5); }, Grey(0.4f));
    return {std::move(c), 64.0f};
}

const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = [] {
        std::map<std::string, Maker, std::less<>> m;
        m["white"] = White;
        m["circle"] = Circle;
        m["soft_circle"] = SoftCircle;
        m["ball"] = Ball;
        m["shadow"] = Shadow;
        m["knob"] = Knob;
        m["ring"] = Ring;
        m["ring_back"] = [] { return RingHalf(true); };
        m["ring_front"] = [] { return RingHalf(false); };
        m["rounded_rect"] = RoundedRect;
        // i is captured by value, since the makers run after the loop has ended.
        for (int i = 0; i < SpriteLibrary::kCloudCount; ++i)
            m["cloud_" + std::to_string(i)] = [i] { return Cloud(i); };
        m["deco_star"] = [] { return Polygon(128, sdf::StarPoints({64, 62}, 60, 26, 5, 90)); };
        m["deco_diamond"] = [] { return Polygon(128, {{64, 2}, {110, 64}, {64, 126}, {18, 64}}); };
        m["deco_triangle"] = [] { return Polygon(128, {{8, 14}, {120, 14}, {64, 112}}); };
        m["deco_dot"] = Dot;
        m["deco_plus"] = Plus;
        m["deco_heart"] = [] { return Decoration(HeartShape); };
        m["deco_moon"] = [] { return Decoration(MoonShape); };
        m["deco_bolt"] = [] { return Decoration(BoltShape); };
        m["deco_leaf"] = [] { return Decoration(LeafShape); };
        m["deco_snow"] = [] { return Decoration(SnowShape); };
        m["deco_drop"] = [] { return Decoration(DropShape); };
        m["deco_note"] = [] { return Decoration(NoteShape); };
        m["deco_hex"] = [] { return Decoration(HexShape); };
        m["deco_spark"] = [] { return Decoration(SparkShape); };
        m["deco_wave"] = [] { return Decoration(WaveShape); };
        m["flag_pennant"] = Pennant;
        m["flag_stick"] = Stick;
        for (int i = 0; i < SpriteLibrary::kFlagCount; ++i)
            m["flag_" + std::to_string(i)] = [i] { return Flag(i); };
        m["medal_gold"] = [] { return Medal({1.0f, 0.80f, 0.25f}); };
        m["medal_silver"] = [] { return Medal({0.80f, 0.82f, 0.86f}); };
        m["medal_bronze"] = [] { return Medal({0.80f, 0.50f, 0.25f}); };
        m["icon_play"] = [] { return Polygon(64, {{18, 10}, {54, 32}, {18, 54}}); };
        m["icon_close"] = Close;
        m["icon_check"] = Check;
        m["icon_lock"] = Lock;
        return m;
    }();
    return makers;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Default() {
    static SpriteLibrary library;
    return library;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    // cache_ has no lock, so calls to Get on one library must not overlap between threads.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const auto& makers = Makers();
    auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    // The maker runs now because the size, pivot and border are needed now; ToRgba8 waits for the
    // painter.
    Picture picture = maker->second();
    int width = picture.canvas.GetWidth();
    int height = picture.canvas.GetHeight();
    // The cache key carries the name alone. When the drawing code changes, the version given to
    // the pixel cache has to change too, or old pixels would be read back.
    auto sprite = Sprite::MakeDeferred(
        std::string(name), width, height,
        [canvas = std::move(picture.canvas)] { return canvas.ToRgba8(); }, picture.pixelsPerUnit,
        picture.pivot, picture.border, "library/" + std::string(name));
    // This reference keeps the sprite alive; the paint queue holds a weak one.
    cache_.emplace(std::string(name), sprite);
    return sprite;
}

std::vector<int> SpriteLibrary::GetDistinctFlagIndices() {
    std::vector<int> distinct;
    for (int i = 0; i < kFlagCount; ++i) {
        bool repeat = false;
        // Comparing with the kept flags is enough, as a dropped one equals a kept one. The result
        // is 0 to 7.
        for (int earlier : distinct)
            repeat = repeat || FlagLookOf(earlier) == FlagLookOf(i);
        if (!repeat) distinct.push_back(i);
    }
    return distinct;
}

bool SpriteLibrary::IsKnown(std::string_view name) {
    return Makers().contains(name);
}

// Names come out in the map's sorted order, so "flag_10" precedes "flag_2".
std::vector<std::string> SpriteLibrary::GetNames() {
    std::vector<std::string> names;
    for (const auto& entry : Makers())
        names.push_back(entry.first);
    return names;
}

}  // namespace engine
