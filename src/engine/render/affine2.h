#pragma once

#include "engine/math/vec.h"

namespace engine {

class Transform;

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Scale, then rotate (degrees, counter-clockwise), then translate.
    static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale);
    static Affine2 Translation(Vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// (this * other).Apply(p) == this->Apply(other.Apply(p)).
    Affine2 operator*(const Affine2& o) const;
    /// The inverse map; a singular map inverts to the zero map.
    Affine2 Inverse() const;
    /// The counter-clockwise angle of the mapped x axis, in degrees.
    float GetRotation() const;
    /// Lengths of the mapped x and y axes.
    Vec2 GetScale() const;
};

/// The local-to-world map of a transform in the xy plane (positions, z rotations, scales).
Affine2 GetWorldMatrix(const Transform& transform);

}  // namespace engine
