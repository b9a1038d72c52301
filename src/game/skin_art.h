#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {
class Sprite;
}

/// The skins' pictures, painted by code: balls with their patterns and burning looks, tinted
/// copies of the engine's shapes for hoops and decorations, faces, the burning anchor knob and
/// the flies. Every call paints a new sprite; callers keep what they need.
namespace skin_art {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

/// Ball patterns, painted in the accent colour over the main colour.
enum class BallPattern {
    Plain,
    Stripes,
    Dots,
    Halves,
    Target,
    Face,
    Robot,
    Star,
    Pig,
    Swirl,
    Checker,
    Zigzag,
    Planet,
    Heart,
    Leaf,
    Melon,
    Moon,
    Wave,
    Snowflake,
    Seams,
    Eight,
    Bolt,
};

/// The pattern of that name (its enumerator in lower case: "plain", "stripes", ..., "bolt"),
/// or none.
std::optional<BallPattern> PatternFromName(std::string_view name);
std::vector<std::string> PatternNames();

/// A shaded ball of one unit across.
SpritePtr Ball(BallPattern pattern, engine::Color main, engine::Color accent);
/// The same ball on fire: flame colours and a glow around it, a little larger.
SpritePtr BurningBall(BallPattern pattern);
/// Eyes for the face and pig patterns, drawn over the ball: open while hanging, squinting while
/// flying.
SpritePtr Eyes(bool squinting);

/// A copy of the engine's shape `libraryName` with every pixel multiplied by `color` and its
/// size times `scale`; null for an unknown shape.
SpritePtr Tinted(std::string_view libraryName, engine::Color color, float scale = 1.0f);
/// The anchor knob with flame tongues, white so that the fire colour tints it.
SpritePtr FireKnob();
/// The hoop's pass wave: the ring's elliptic outline, white, as wide as a hoop at scale 1.
SpritePtr HoopWave();
/// One frame of a fly: wings up or down, dark or burning.
SpritePtr Fly(bool wingsUp, bool burning);

}  // namespace skin_art
