#pragma once

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

/// Tweens of a transform, on the engine's tween service. Each is targeted at the transform (so
/// KillTweens finds it) and dies with its object.
namespace tweens {

Tween Move(Transform& transform, Vec3 to, float duration);
Tween MoveY(Transform& transform, float y, float duration);
Tween LocalMove(Transform& transform, Vec3 to, float duration);
/// Rotates about z to the direction `degrees` by the shortest way.
Tween Rotate(Transform& transform, float degrees, float duration);
Tween LocalRotate(Transform& transform, float degrees, float duration);
Tween Scale(Transform& transform, Vec3 to, float duration);
inline Tween Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3(to, to, to), duration);
}
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
/// Kills every tween targeted at transform; returns how many there were.
int KillTweens(Transform& transform, bool complete = false);

}  // namespace tweens
}  // namespace engine
