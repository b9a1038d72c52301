/*
 * Hands the fixture builder a circle in local units, not yet scaled; a changed radius asks for a
 * rebuild.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/physics/fixture_builder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AddShapes(FixtureBuilder& builder) const {
    builder.AddCircle(GetOffset(), radius_);
}

}  // namespace engine
