#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

/// The engine's random source: one seedable generator, so that a seeded run is reproducible.
/// Integer ranges include the lower and exclude the upper bound; float ranges include both.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed);

    void InitState(uint64_t seed);

    /// An integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value();
    /// A point inside the unit circle.
    Vec2 InsideUnitCircle();

    uint64_t NextU64();

private:
    uint64_t state_[4];
};

}  // namespace engine
