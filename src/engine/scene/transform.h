#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class GameObject;

/// Position, rotation about z (degrees, counter-clockwise) and scale of a game object, relative to
/// its parent. World values are composed through the parents on every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }

    Transform* GetParent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& GetChildren() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) {
        localPosition_ = position;
        MarkMoved();
    }
    float GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkMoved();
    }
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        localScale_ = scale;
        MarkMoved();
    }

    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    float GetRotation() const;
    void SetRotation(float degrees);
    /// The world scale, ignoring the skew that rotated non-uniform parents would add.
    Vec3 GetLossyScale() const;

    void Translate(Vec3 delta) { SetPosition(GetPosition() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    /// Raised by any change of this transform or of an ancestor (pose or parent); the physics
    /// bridge reads and clears it to sync only what moved.
    bool HasMoved() const { return moved_; }
    void ClearMoved() { moved_ = false; }

    /// Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// The object's x axis (its "right") and y axis ("up") in world space.
    Vec2 GetRight() const;
    Vec2 GetUp() const;

private:
    friend class Scene;
    /// Local-to-world, cached until this transform or an ancestor changes: xy by a 2x2 matrix
    /// (x' = a x + c y + tx, y' = b x + d y + ty), z by a scale and an offset.
    struct World {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        float zScale = 1, tz = 0;
        float rotation = 0;
        Vec3 lossyScale = Vec3::One();
    };
    const World& GetWorld() const;

    void DetachChild(Transform* child);
    void MarkMoved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_ = Vec3::One();
    bool moved_ = true;
    mutable bool worldDirty_ = true;
    mutable World world_;
};

}  // namespace engine
