/*
 * Draws a zig-zag of offsets once and then samples it by linear interpolation between evenly
 * spaced points.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {

ShakePath::ShakePath(Random& random, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
    // Two segments are the least that leave an inner point to move to.
    int segments = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    points_.resize(static_cast<size_t>(segments) + 1);
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 1; k < segments; ++k) {
        if (k > 1) angle += 180.0f + random.Range(-randomness, randomness);
        // With five segments the fading turns reach 0.8, 0.6, 0.4 and 0.2 of the strength.
        float magnitude = fadeOut ? strength * (1.0f - static_cast<float>(k) / segments) : strength;
        points_[k] = Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * magnitude;
    }
}

Vec2 ShakePath::At(float t) const {
    int segments = static_cast<int>(points_.size()) - 1;
    float f = Clamp01(t) * segments;
    // At t = 1 the index would be segments; the cap keeps i + 1 valid.
    int i = std::min(static_cast<int>(f), segments - 1);
    return Vec2::Lerp(points_[i], points_[i + 1], f - i);
}

}  // namespace engine
