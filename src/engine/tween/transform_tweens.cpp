/*
 * Builds tweens that move, turn, scale or shake a transform by wrapping its getters and setters in
 * lambdas for the engine's tween manager. Each new tween passes through Target, which marks it
 * with the transform, and KillTweens uses that same mark to end them.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine::tweens {

namespace {

// The key is the transform's address and must stay the same one that KillTweens passes. The life
// token comes from the owning game object, since the lambdas hold only a bare pointer.
Tween Target(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform, transform.GetGameObject().GetLifeToken());
}

TweenManager& Service() {
    return Engine::Get().GetTweens();
}

}  // namespace

Tween Move(Transform& transform, Vec3 to, float duration) {
    // The lambdas outlive this call and do not own the transform, so it must still exist whenever
    // they run.
    Transform* t = &transform;
    return Target(Service().To([t] { return t->GetPosition(); }, [t](Vec3 v) { t->SetPosition(v); },
                               to, duration),
                  transform);
}

Tween MoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return Target(Service().To([t] { return t->GetPosition().y; },
                               [t](float v) {
                                   // The position is read afresh at each step and only y is
                                   // replaced, so changes made to the world x and z during the
                                   // tween are kept.
                                   Vec3 p = t->GetPosition();
                                   t->SetPosition({p.x, v, p.z});
                               },
                               y, duration),
                  transform);
}

// Works relative to the parent, so a parent that moves meanwhile carries the object along; Move
// writes the world position instead.
Tween LocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return Target(Service().To([t] { return t->GetLocalPosition(); },
                               [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration),
                  transform);
}

Tween Rotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return Target(Service().RotateTo([t] { return t->GetRotation(); },
                                     [t](float v) { t->SetRotation(v); }, degrees, duration),
                  transform);
}

Tween LocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return Target(Service().RotateTo([t] { return t->GetLocalRotation(); },
                                     [t](float v) { t->SetLocalRotation(v); }, degrees, duration),
                  transform);
}

Tween Scale(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return Target(Service().To([t] { return t->GetLocalScale(); },
                               [t](Vec3 v) { t->SetLocalScale(v); }, to, duration),
                  transform);
}

// Shakes the local position, which lets the parent's own movement show through. The random numbers
// come from the engine's shared generator, so each shake also advances it for its other users.
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Target(Service().Shake([t] { return t->GetLocalPosition(); },
                                  [t](Vec3 v) { t->SetLocalPosition(v); }, duration, strength,
                                  Engine::Get().GetRandom(), vibrato, randomness, fadeOut),
                  transform);
}

// The strength is in units of scale here, not of distance.
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                 float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Target(Service().Shake([t] { return t->GetLocalScale(); },
                                  [t](Vec3 v) { t->SetLocalScale(v); }, duration, strength,
                                  Engine::Get().GetRandom(), vibrato, randomness, fadeOut),
                  transform);
}

// Matches by key alone, so it covers position, rotation, scale and shake tweens alike.
int KillTweens(Transform& transform, bool complete) {
    return Service().KillTarget(&transform, complete);
}

}  // namespace engine::tweens
