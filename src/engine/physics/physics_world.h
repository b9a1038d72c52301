#pragma once

#include <memory>

#include "engine/math/vec.h"

namespace engine {

/// The 2D physics world of the scene. Step runs one fixed step: kinematic bodies take their
/// transforms, the world steps, dynamic bodies write theirs back, then trigger and collision
/// callbacks are dispatched.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float deltaTime);

    Vec2 GetGravity() const { return gravity_; }
    void SetGravity(Vec2 gravity) { gravity_ = gravity; }

private:
    Vec2 gravity_{0.0f, -9.81f};
};

}  // namespace engine
