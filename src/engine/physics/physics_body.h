#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Collider;
class Rigidbody2D;
class Transform;

/// One Box2D body and what it mirrors: the transform whose pose it takes or writes, and the
/// colliders whose fixtures it carries.
struct PhysicsBody {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the static body of a single collider
    std::vector<Collider*> colliders;
    Vec3 lossyScale;        // the scale its fixtures were built for
    b2Vec2 position{0, 0};  // the pose after the last sync or step
    float angle = 0.0f;
    bool overlapDirty = false;  // moved or changed: its sensor overlaps need a new test
    size_t index = 0;           // place in the world's lists
};

/// Bodies carry their PhysicsBody and fixtures their Collider as user data.
inline PhysicsBody& BodyOf(b2Body* body) {
    return *reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
}
inline Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

}  // namespace engine
