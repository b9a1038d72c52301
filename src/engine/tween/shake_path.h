#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Random;

/// The random zig-zag of a shake: offsets from the start value, drawn once, that a shake
/// follows over its progress and that end at zero.
class ShakePath {
public:
    /// `vibrato` turns per second over `duration`; each turn heads roughly back the way it came,
    /// deviating by up to `randomness` degrees (0..180); with `fadeOut` the offsets shrink
    /// linearly to nothing, otherwise every turn reaches `strength`.
    ShakePath(Random& random, float duration, float strength, int vibrato, float randomness,
              bool fadeOut);

    /// The offset at progress `t` (clamped to 0..1); zero at both ends.
    Vec2 At(float t) const;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
