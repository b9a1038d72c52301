/*
 * Builds a pool from the sprite library's distinct striped flags followed by 30 flags drawn here.
 * Each drawn flag combines a pattern and a colour pair, both derived from its index. Shapes are
 * distance functions, negative inside, so std::min joins two shapes, std::max intersects them and
 * a minus sign inverts one. DrawFlag fills a canvas twice and leaves the conversion to RGBA to a
 * deferred sprite.
 */
#include "profiles/flag_pool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/pixel_canvas.h"
#include "engine/render/sprite_library.h"

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;
namespace sdf = engine::sdf;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr float kPixelsPerUnit = 64.0f;

enum class Pattern { NordicCross, Saltire, Diagonal, StarCanton, HoistTriangle, Border };
// An index picks its pattern by position here, so a new entry must also raise kPatternCount, and
// it changes which flag an index gives.
constexpr Pattern kPatterns[] = {Pattern::NordicCross, Pattern::Saltire,       Pattern::Diagonal,
                                 Pattern::StarCanton,  Pattern::HoistTriangle, Pattern::Border};
constexpr int kPatternCount = 6;
// Five colour pairs per pattern: field, then figure. No pair repeats within a pattern.
constexpr int kPairsPerPattern = 5;

constexpr Color kPalette[] = {
    {0.80f, 0.13f, 0.16f}, {1.0f, 1.0f, 1.0f},    {0.0f, 0.22f, 0.58f},  {0.98f, 0.80f, 0.10f},
    {0.0f, 0.55f, 0.27f},  {0.08f, 0.08f, 0.08f}, {0.55f, 0.20f, 0.60f}, {0.35f, 0.70f, 0.90f},
};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

float Field(Vec2 p) {
    // The field spans 1..95 by 1..63, which leaves a one-pixel margin on each side.
    return sdf::RoundedBox(p, {kWidth / 2.0f, kHeight / 2.0f},
                           {kWidth / 2.0f - 1, kHeight / 2.0f - 1}, 4);
}

// The figure's shape clipped to the flag's rounded field.
engine::DistanceField Clipped(engine::DistanceField shape) {
    return [shape](Vec2 p) { return std::max(shape(p), Field(p)); };
}

engine::DistanceField Figure(Pattern pattern) {
    switch (pattern) {
        case Pattern::NordicCross:
            return [](Vec2 p) {
                // Both bars are endless here, x 27..41 and y 25..39; Clipped cuts them at the
                // field's edge.
                float vertical = std::abs(p.x - 34.0f) - 7.0f;
                float horizontal = std::abs(p.y - 32.0f) - 7.0f;
                return std::min(vertical, horizontal);
            };
        case Pattern::Saltire:
            return [](Vec2 p) {
                float a = sdf::Capsule(p, {0, 0}, {kWidth, kHeight}, 7);
                float b = sdf::Capsule(p, {0, kHeight}, {kWidth, 0}, 7);
                return std::min(a, b);
            };
        case Pattern::Diagonal:
            return [](Vec2 p) { return sdf::Polygon(p, {{0, 0}, {kWidth, kHeight}, {kWidth, 0}}); };
        case Pattern::StarCanton: {
            // The points are computed once and captured, not once per sampled position.
            std::vector<Vec2> star = sdf::StarPoints({24, 44}, 14, 6, 5, 90);
            return [star](Vec2 p) { return sdf::Polygon(p, star); };
        }
        case Pattern::HoistTriangle:
            return [](Vec2 p) {
                return sdf::Polygon(p, {{0, 0}, {44, kHeight / 2.0f}, {0, kHeight}});
            };
        case Pattern::Border:
            return [](Vec2 p) {
                // The inner box spans 9..87 by 9..55; inverted and clipped to the field, it leaves
                // a frame 8 pixels wide.
                float inner = sdf::RoundedBox(p, {kWidth / 2.0f, kHeight / 2.0f},
                                              {kWidth / 2.0f - 9, kHeight / 2.0f - 9}, 2);
                return -inner;
            };
    }
    return Field;
}

std::shared_ptr<const engine::Sprite> DrawFlag(int index) {
    Pattern pattern = kPatterns[index % kPatternCount];
    int pair = index / kPatternCount;
    // Index 20 gives pattern 2 and pair 3: field colour (2 + 9) % 8 = 3, figure colour (3 + 4) % 8
    // = 7. The two colours lie 1 + pair places apart, so no pair repeats within a pattern, and
    // figure and field differ as long as pair stays below 7.
    int fieldIndex = (index % kPatternCount + 3 * pair) % kPaletteSize;
    Color field = kPalette[fieldIndex];
    Color figure = kPalette[(fieldIndex + 1 + pair) % kPaletteSize];
    PixelCanvas canvas(kWidth, kHeight);
    canvas.Fill(Field, field);
    // The figure lies over the field, so it must be filled second.
    canvas.Fill(Clipped(Figure(pattern)), figure);
    return engine::Sprite::MakeDeferred(
        "flag_drawn_" + std::to_string(index), kWidth, kHeight,
        [canvas = std::move(canvas)] { return canvas.ToRgba8(); }, kPixelsPerUnit);
}

}  // namespace

FlagPool FlagPool::MakeDefault() {
    FlagPool pool;
    pool.name = "flags";
    engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
    // Some of the library's striped flags repeat a picture under another name: keep one each,
    // still unpainted.
    for (int i : engine::SpriteLibrary::GetDistinctFlagIndices())
        pool.flags.push_back(library.Get("flag_" + std::to_string(i)));
    for (int i = 0; i < kPatternCount * kPairsPerPattern; ++i)
        pool.flags.push_back(DrawFlag(i));
    return pool;
}
