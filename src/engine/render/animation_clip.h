#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

/// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    /// Degrees about z.
    Rotation,
    ScaleX,
    ScaleY,
    /// Both scale axes at once.
    Scale,
    /// Channels of the colour of the target's sprite renderer or UI graphic.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    /// The target object is active while the value is 0.5 or more.
    Active,
    /// The target's sprite renderer shows sprites[value] (rounded down, held between keys).
    SpriteFrame,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

/// Keys of one property of one object; values between keys blend linearly.
struct AnimationTrack {
    /// Names from the animator's object down to the target, separated by "/"; empty for the
    /// animator's own object.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;
    std::vector<std::shared_ptr<const Sprite>> sprites;

    /// The track's value at `time` (keys in ascending time order).
    float Evaluate(float time) const;
};

/// A named state: tracks played over `length` seconds, once (holding the last frame) or looped.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

/// The states an animator can play; the first is played when the animator is enabled.
struct AnimatorController {
    std::string name;
    std::vector<AnimationClip> states;

    const AnimationClip* FindState(std::string_view stateName) const;
};

}  // namespace engine
