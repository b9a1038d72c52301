/*
 * Connects a collider to the physics world: enabling adds it, disabling or destroying removes it,
 * and changed properties rebuild its fixtures. A non-null body_ marks it as being in the world,
 * and world_ is used only then.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

GameObject& Collision::GetGameObject() const {
    return collider->GetGameObject();
}

// The subclass part is already destroyed here, so the removal must not reach AddShapes.
Collider::~Collider() {
    if (body_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody2D* Collider::GetAttachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

const std::string& Collider::GetTag() const {
    return GetGameObject().GetTag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

void Collider::OnEnable() {
    Engine::Get().GetPhysics().AddCollider(*this);
}

void Collider::OnDisable() {
    if (body_) world_->RemoveCollider(*this);
}

// Outside the world there is nothing to rebuild; the new values just stay in the fields.
void Collider::ShapeChanged() {
    if (body_) world_->RebuildCollider(*this);
}

}  // namespace engine
