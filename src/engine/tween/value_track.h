#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_track.h"

namespace engine {

/// The value types a tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

/// The value type a getter returns.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

/// A callable that reads one of `Values`.
template <class Getter, class... Values>
concept GetterOf = (std::same_as<TweenValueOf<Getter>, Values> || ...);

/// Unclamped interpolation: `t` beyond 0..1 extrapolates (overshooting eases, incremental loops).
inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Integers are interpolated as reals and rounded, so a counting tween shows whole numbers.
inline int LerpValue(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

/// Animates a value from what the getter reads at the start to a fixed end value.
template <TweenValue T, class Getter, class Setter>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Begin() override { start_ = static_cast<T>(std::invoke(getter_)); }
    void Apply(float t, int cycle) override {
        std::invoke(setter_, LerpValue(start_, end_, static_cast<float>(cycle) + t));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
};

}  // namespace engine
