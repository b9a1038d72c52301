#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/transform_chain.h"
#include "engine/scene/component.h"

class b2Fixture;

namespace engine {

class FixtureBuilder;
struct PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

/// A 2D shape on an object. It joins the nearest Rigidbody2D on its object or a parent; without
/// one it is a static body of its own that follows its transform. Its size follows the object's
/// lossy scale. It takes part while enabled on an active object; leaving (disable, deactivation,
/// destroy) sends no trigger exit, and coming back over an overlap sends a new enter.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    /// A trigger reports overlaps (trigger enter/exit) and never pushes.
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local units.
    Vec2 GetOffset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    /// The body this collider moves with, or nullptr when it is static or not in the world.
    Rigidbody2D* GetAttachedRigidbody() const;
    /// True while it takes part in the simulation.
    bool IsInWorld() const { return body_ != nullptr; }

    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// The shape in the object's local units; called whenever the fixtures are rebuilt.
    virtual void AddShapes(FixtureBuilder& builder) const = 0;
    /// Subclasses call this after changing their shape.
    void ShapeChanged();

private:
    friend class ContactPairs;
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the body its fixtures are on
    bool ownsBody_ = false;        // a static body made for this collider alone
    bool offsetFromBody_ = false;  // on a child object of its body's object
    std::vector<b2Fixture*> fixtures_;
    TransformChain offsetChain_;  // this object up to the body's object, when offset
    uint64_t serial_ = 0;         // orders event delivery the same way on every run
};

}  // namespace engine
