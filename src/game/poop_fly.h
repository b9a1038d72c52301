#pragma once

#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

/// A fly circling its target: it accelerates towards a point near the target and slows down to
/// its top speed once close, facing the way it looks at the target.
class PoopFly : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> renderer;
    engine::Handle<engine::Animator> animatorController;
    /// The object it circles; absent: it stays where it is.
    engine::Handle<engine::GameObject> target;
    /// Acceleration towards the target (editor value, varied per fly when it starts).
    float force = 0.0f;
    float maxVelocity = 10.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 _velocity;
    engine::Vec3 _offset;
};
