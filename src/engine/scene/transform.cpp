/*
 * Links transforms into a tree and derives world values from local ones. Changing a parent marks
 * the subtree dirty, and GetWorld recomputes a cached World on demand, asking the parent for its
 * own first. World getters of a child read that cache, while the setters convert a world value
 * into the parent's space. SetParent also refreshes the owner's hierarchy flag and tells the
 * scene, so component callbacks may run inside it.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Turns v from the x axis towards the y axis: (1, 0) at 90 degrees gives about (0, 1).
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
    // Refusing a descendant as parent keeps the tree free of cycles, which MarkMoved and GetWorld
    // would follow without end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // World values are read before the parent changes, as the getters go through parent_.
    Vec3 position = GetPosition();
    float rotation = GetRotation();
    Vec3 scale = GetLossyScale();
    bool wasActive = owner_.IsActiveInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    // The flag and the roots are updated before OnActivationChanged, which compares each object's
    // cached flag with the new state.
    owner_.RefreshActiveInHierarchy();
    owner_.GetScene().OnParentChanged(owner_);
    bool nowActive = owner_.IsActiveInHierarchy();
    if (wasActive != nowActive) owner_.GetScene().OnActivationChanged(owner_, nowActive);
    if (!worldPositionStays) return;
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent_ ? parent_->GetLossyScale() : Vec3::One();
    // World scale 2 under a parent of scale 4 becomes local scale 0.5.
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

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::MarkMoved() {
    moved_ = true;
    worldDirty_ = true;
    // Every descendant: one below an unwatched, already marked child may have been cleared.
    for (Transform* child : children_)
        child->MarkMoved();
}

void Transform::DetachChild(Transform* child) {
    // Keeps the order of the other siblings; the child's parent_ is left to the caller.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

const Transform::World& Transform::GetWorld() const {
    if (!worldDirty_) return world_;
    float radians = localRotation_ * kDegToRad;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    // This level's rotation and scale, then the parent's whole transform.
    float la = cs * localScale_.x, lb = sn * localScale_.x;
    // (la, lb) is the image of the local x axis and (lc, ld) that of y: at 90 degrees with scale
    // (2, 1) they are about (0, 2) and (-1, 0).
    float lc = -sn * localScale_.y, ld = cs * localScale_.y;
    World w;
    if (parent_) {
        const World& p = parent_->GetWorld();
        w.a = p.a * la + p.c * lb;
        w.b = p.b * la + p.d * lb;
        w.c = p.a * lc + p.c * ld;
        w.d = p.b * lc + p.d * ld;
        w.tx = p.a * localPosition_.x + p.c * localPosition_.y + p.tx;
        w.ty = p.b * localPosition_.x + p.d * localPosition_.y + p.ty;
        w.zScale = p.zScale * localScale_.z;
        w.tz = p.zScale * localPosition_.z + p.tz;
        w.rotation = p.rotation + localRotation_;
        // Multiplied axis by axis, so under a rotated, unevenly scaled parent it only approximates
        // the matrix, which can hold shear.
        w.lossyScale = Vec3::Scale(p.lossyScale, localScale_);
    } else {
        w = {la,
             lb,
             lc,
             ld,
             localPosition_.x,
             localPosition_.y,
             localScale_.z,
             localPosition_.z,
             localRotation_,
             localScale_};
    }
    world_ = w;
    worldDirty_ = false;
    return world_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = GetWorld();
    return {w.a * local.x + w.c * local.y + w.tx, w.b * local.x + w.d * local.y + w.ty,
            w.zScale * local.z + w.tz};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const World& w = GetWorld();
    // The 2x2 part can be inverted only when this is not zero. With scale 2, no rotation and tx 3,
    // world x 7 gives (2 * 4 - 0) / 4 = 2.
    float det = w.a * w.d - w.b * w.c;
    if (det != 0.0f && w.zScale != 0.0f) {
        float x = world.x - w.tx;
        float y = world.y - w.ty;
        return {(w.d * x - w.c * y) / det, (w.a * y - w.b * x) / det, (world.z - w.tz) / w.zScale};
    }
    // A zero scale on the way: undo level by level, leaving the flattened axes at zero.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undone in the reverse of GetWorld's order: offset, rotation, scale.
    Vec3 offset = inParent - localPosition_;
    Vec2 unrotated = RotateVector(offset.xy(), -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(offset.z, localScale_.z)};
}

Vec3 Transform::GetPosition() const {
    if (!parent_) return localPosition_;
    const World& w = GetWorld();
    return {w.tx, w.ty, w.tz};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

float Transform::GetRotation() const {
    return parent_ ? GetWorld().rotation : localRotation_;
}

void Transform::SetRotation(float degrees) {
    // Angles add up along the tree: 90 under a parent at 30 is stored as 60.
    SetLocalRotation(parent_ ? degrees - parent_->GetRotation() : degrees);
}

Vec3 Transform::GetLossyScale() const {
    return parent_ ? GetWorld().lossyScale : localScale_;
}

Vec2 Transform::GetRight() const {
    // Built from the angle alone, so scale, even a negative one, does not affect it.
    return RotateVector({1.0f, 0.0f}, GetRotation());
}

Vec2 Transform::GetUp() const {
    return RotateVector({0.0f, 1.0f}, GetRotation());
}

}  // namespace engine
