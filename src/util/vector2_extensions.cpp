/*
 * Turns a vector's two components into the bounds of a draw and leaves the draw itself to the
 * engine's generator.
 */
#include "util/vector2_extensions.h"

#include <climits>
#include <cmath>

#include "engine/core/random.h"

namespace {

// Halves to even; out-of-range values saturate instead of overflowing the cast.
int RoundToInt(float value) {
    float rounded = std::nearbyint(value);
    // The negated test also catches NaN, which compares false with everything and so comes out as
    // 0.
    if (!(rounded > static_cast<float>(INT_MIN))) return rounded < 0.0f ? INT_MIN : 0;
    if (rounded >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace

float Vector2Extensions::Random(engine::Vec2 vector, engine::Random& random) {
    return random.Range(vector.x, vector.y);
}

int Vector2Extensions::RandomInt(engine::Vec2 vector, engine::Random& random) {
    return random.Range(RoundToInt(vector.x), RoundToInt(vector.y));
}
