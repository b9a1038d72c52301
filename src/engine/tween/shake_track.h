#pragma once

#include <functional>
#include <utility>

#include "engine/math/vec.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween_track.h"

namespace engine {

/// Shakes a 2D or 3D value around what the getter reads at the start, in the xy plane (z never
/// moves: the game is flat), and puts it back there at the end.
template <class V, class Getter, class Setter>
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(Getter getter, Setter setter, ShakePath path)
        : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {}

    void Begin() override { start_ = static_cast<V>(std::invoke(getter_)); }
    /// Every loop replays the same path from the same start.
    void Apply(float t, int /*cycle*/) override {
        std::invoke(setter_, start_ + static_cast<V>(path_.At(t)));
    }

private:
    Getter getter_;
    Setter setter_;
    ShakePath path_;
    V start_{};
};

}  // namespace engine
