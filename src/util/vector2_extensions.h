#pragma once

#include "engine/math/vec.h"

namespace engine {
class Random;
}

/// Random draws from a range held in a 2D vector (x the low end, y the high end).
class Vector2Extensions {
public:
    /// A float from vector.x to vector.y, both included.
    static float Random(engine::Vec2 vector, engine::Random& random);
    /// An int from round(vector.x) included to round(vector.y) excluded, halves to even;
    /// round(vector.x) when the range is empty.
    static int RandomInt(engine::Vec2 vector, engine::Random& random);
};
