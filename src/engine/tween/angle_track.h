#pragma once

#include <functional>
#include <utility>

#include "engine/math/vec.h"
#include "engine/tween/tween_track.h"

namespace engine {

/// Animates an angle in degrees to a target direction by the shortest way: from 170° to -170°
/// it turns 20°, not 340°. The end angle is chosen when the tween starts.
template <class Getter, class Setter>
class AngleTrack final : public TweenTrack {
public:
    AngleTrack(Getter getter, Setter setter, float target)
        : getter_(std::move(getter)), setter_(std::move(setter)), target_(target) {}

    void Begin() override {
        start_ = static_cast<float>(std::invoke(getter_));
        end_ = start_ + WrapAngle(target_ - start_);
    }
    void Apply(float t, int cycle) override {
        std::invoke(setter_, start_ + (end_ - start_) * (static_cast<float>(cycle) + t));
    }

private:
    Getter getter_;
    Setter setter_;
    float target_;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

}  // namespace engine
