/*
 * Builds, composes and inverts 2D affine maps, and folds a transform's chain of parents into one
 * local-to-world map. In a product the right-hand map acts first, which the order of operands in
 * the parent chain relies on.
 */
#include "engine/render/affine2.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

Affine2 Affine2::TRS(Vec2 translation, float degrees, Vec2 scale) {
    float radians = degrees * kDegToRad;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // The linear part must be filled in first, because the old translation is sent through it and
    // negated: scale 2 with tx 6 gives r.a 0.5 and r.tx -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine2::GetRotation() const {
    return std::atan2(b, a) * kRadToDeg;
}

Vec2 Affine2::GetScale() const {
    return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

Affine2 GetWorldMatrix(const Transform& transform) {
    Vec3 p = transform.GetLocalPosition();
    Vec3 s = transform.GetLocalScale();
    Affine2 local = Affine2::TRS({p.x, p.y}, transform.GetLocalRotation(), {s.x, s.y});
    const Transform* parent = transform.GetParent();
    // Recurses up to the root, whose local map is its world map.
    return parent ? GetWorldMatrix(*parent) * local : local;
}

}  // namespace engine
