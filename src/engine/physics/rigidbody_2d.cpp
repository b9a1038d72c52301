/*
 * Holds a rigidbody's settings and passes them to its Box2D body while it has one. Enabling
 * creates the body through PhysicsWorld and disabling removes it. body_ is the switch between the
 * two states, and world_ is used only when body_ is set, as AddRigidbody sets both.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    // RemoveRigidbody clears body_, so nothing happens here if OnDisable has already run.
    if (body_) world_->RemoveRigidbody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Stored first, because ApplyBodyType reads the type from here.
    type_ = type;
    if (body_) world_->ApplyBodyType(*this);
}

Vec2 Rigidbody2D::GetVelocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (body_) body_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::GetAngularVelocity() const {
    return body_ ? body_->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (body_) body_->body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_) body_->body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->body->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale, so a sleeping one would stay where it
    // hangs.
    body_->body->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
    // Kept as given, while ApplyMass treats zero or less as 1.
    mass_ = mass;
    if (body_) world_->ApplyMass(*body_);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->body->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::GetPosition() const {
    if (!body_) return GetTransform().GetPosition().xy();
    b2Vec2 p = body_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const {
    return body_ ? body_->body->GetAngle() * kRadToDeg : GetTransform().GetRotation();
}

void Rigidbody2D::OnEnable() {
    Engine::Get().GetPhysics().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (body_) world_->RemoveRigidbody(*this);
}

}  // namespace engine
