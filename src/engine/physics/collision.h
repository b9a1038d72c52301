#pragma once

#include <array>

#include "engine/math/vec.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    /// Unit normal pointing from the other collider towards the one receiving the collision.
    Vec2 normal;
};

/// A solid contact as the receiving collider sees it, taken when the contact began.
struct Collision {
    /// The other collider, the one that was hit.
    Collider* collider = nullptr;
    /// The receiving collider.
    Collider* thisCollider = nullptr;
    /// The other collider's body, or nullptr for a collider without one.
    Rigidbody2D* rigidbody = nullptr;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    /// The other body's velocity minus the receiving one's.
    Vec2 relativeVelocity;

    /// The other collider's object.
    GameObject& GetGameObject() const;
};

}  // namespace engine
