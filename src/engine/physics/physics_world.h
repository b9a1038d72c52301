#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/transform_chain.h"
#include "engine/scene/handle.h"

class b2World;

namespace engine {

class Collider;
class Component;
class ContactPairs;
class KinematicSensorOverlaps;
class Rigidbody2D;
class Transform;
struct ContactEvent;
struct PhysicsBody;

/// The 2D physics world of the scene, Box2D underneath. Step runs one fixed step: bodies take the
/// transforms that moved since the last step (kinematic ones follow their parents), the world
/// steps with 8 velocity and 3 position iterations, bodies that moved write their transforms
/// back, then the step's trigger enter/exit and collision enter callbacks run on the components
/// of both objects, each told the other collider. The callbacks run with the world unlocked, so
/// they may change bodies and colliders, deactivate or destroy objects; an event whose collider
/// left the world, or whose object was destroyed, before its turn is dropped.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float deltaTime);

    Vec2 GetGravity() const { return gravity_; }
    void SetGravity(Vec2 gravity);

private:
    friend class Collider;
    friend class Rigidbody2D;
    class ContactRecorder;

    void AddCollider(Collider& collider);
    /// The collider leaves: its pairs are forgotten without exits.
    void RemoveCollider(Collider& collider);
    /// Its shape or flags changed; its pairs carry on.
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void ApplyBodyType(Rigidbody2D& rigidbody);
    void ApplyMass(PhysicsBody& body);
    void UpdateMoving(PhysicsBody& body);

    PhysicsBody& CreateBody(Transform& transform, Rigidbody2D* rigidbody);
    void DestroyBody(PhysicsBody& body);
    Rigidbody2D* FindRigidbody(const Collider& collider) const;
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Rehome(Collider& collider);
    void BuildFixtures(Collider& collider);
    void DestroyFixtures(Collider& collider);

    void TakeTransforms();
    void TakePose(PhysicsBody& body);
    void WriteTransforms();
    void Dispatch();
    void Deliver(const ContactEvent& event, bool toFirst);

    Vec2 gravity_{0.0f, -9.81f};
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactPairs> pairs_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<KinematicSensorOverlaps> overlaps_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsBody>> spareBodies_;
    // The transform of bodies_[i] as it last took or wrote it; apart, as every step reads them all.
    std::vector<TransformChain> chains_;
    std::vector<PhysicsBody*> moving_;        // dynamic and kinematic bodies
    std::vector<Collider*> offsetColliders_;  // on a child object of their body's object
    std::vector<Collider*> toRehome_;
    std::vector<ContactEvent> events_;
    std::vector<Handle<Component>> receivers_;
    uint64_t nextSerial_ = 1;
    bool findPairs_ = false;  // a body teleported or switched type since the last step
};

}  // namespace engine
