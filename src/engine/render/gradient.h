#pragma once

#include <vector>

#include "engine/math/color.h"

namespace engine {

/// A colour at a time 0..1 of the key list.
struct GradientKey {
    float time = 0.0f;
    Color color;
};

/// Colours blended linearly between keys sorted by time; before the first key its colour, after
/// the last the last one's. Without keys: white.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);
    /// A blend from one colour to another.
    Gradient(Color from, Color to) : Gradient({{0.0f, from}, {1.0f, to}}) {}

    Color Evaluate(float t) const;
    const std::vector<GradientKey>& GetKeys() const { return keys_; }

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
