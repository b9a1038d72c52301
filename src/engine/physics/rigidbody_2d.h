#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

struct PhysicsBody;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// A body moved by the physics world. Dynamic bodies fall and are pushed, and write their pose
/// to the transform after each step; kinematic bodies take the transform's world pose (parents
/// included) before each step and push without being pushed. The colliders on the object and on
/// children without a body of their own move with it. Values set while the body is not in the
/// world (inactive object, disabled component) are kept for when it joins, except velocities.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D GetBodyType() const { return type_; }
    /// Switching keeps the pose and the velocity; the contacts carry on without new events.
    void SetBodyType(RigidbodyType2D type);

    /// World units per second.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// A force applied at the centre of mass during the next step (dynamic bodies only).
    void AddForce(Vec2 force);
    /// A change of momentum at once: the velocity changes by impulse / mass (dynamic bodies only).
    void AddImpulse(Vec2 impulse);

    float GetGravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// The body's mass, whatever the size of its colliders.
    float GetMass() const { return mass_; }
    void SetMass(float mass);
    /// Linear and angular damping: velocity lost per second, proportionally.
    float GetDrag() const { return drag_; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// The body's pose in the world (the transform's when not in the world).
    Vec2 GetPosition() const;
    float GetRotation() const;

    bool IsInWorld() const { return body_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
