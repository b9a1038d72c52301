#pragma once

#include <cstdint>

namespace engine {

/// The standard easing curves (Robert Penner's equations). Each maps progress 0..1 to eased
/// progress, 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease of a value tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress of `ease` at `t`; `t` is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
