#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

Vec2 RotateVector(Vec2 v, float degrees) {
    float radians = degrees * kDegToRad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vec3 position = GetPosition();
    float rotation = GetRotation();
    Vec3 scale = GetLossyScale();
    bool wasActive = owner_.IsActiveInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    owner_.RefreshActiveInHierarchy();
    owner_.GetScene().OnParentChanged(owner_);
    bool nowActive = owner_.IsActiveInHierarchy();
    if (wasActive != nowActive) owner_.GetScene().OnActivationChanged(owner_, nowActive);
    if (!worldPositionStays) return;
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent_ ? parent_->GetLossyScale() : Vec3::One();
    SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                   SafeDivide(scale.z, parentScale.z)});
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    Transform* parent = parent_;
    parent->DetachChild(this);
    parent->children_.push_back(this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::MarkMoved() {
    moved_ = true;
    // Every descendant: one below an unwatched, already marked child may have been cleared.
    for (Transform* child : children_)
        child->MarkMoved();
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::Scale(local, localScale_);
    Vec2 rotated = RotateVector(scaled.xy(), localRotation_);
    Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                  scaled.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 offset = inParent - localPosition_;
    Vec2 unrotated = RotateVector(offset.xy(), -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(offset.z, localScale_.z)};
}

Vec3 Transform::GetPosition() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

float Transform::GetRotation() const {
    return parent_ ? parent_->GetRotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->GetRotation() : degrees);
}

Vec3 Transform::GetLossyScale() const {
    return parent_ ? Vec3::Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

Vec2 Transform::GetRight() const {
    return RotateVector({1.0f, 0.0f}, GetRotation());
}

Vec2 Transform::GetUp() const {
    return RotateVector({0.0f, 1.0f}, GetRotation());
}

}  // namespace engine
