/*
 * Samples keyframe tracks at a given time and looks up clips by name; times outside the keys take
 * the nearest end key's value.
 */
#include "engine/render/animation_clip.h"

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    bool stepped =
        property == AnimatedProperty::SpriteFrame || property == AnimatedProperty::Active;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Strict, so a stepped track switches exactly at its key, and the division below has a
        // positive span.
        if (time < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            if (stepped) return a.value;
            // Keys (0, 10) and (2, 20) at time 0.5 give 12.5.
            return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
        }
    }
    return keys.back().value;
}

const AnimationClip* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimationClip& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

}  // namespace engine
