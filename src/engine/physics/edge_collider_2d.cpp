/*
 * Hands the fixture builder the line's points moved by the offset; every SetPoints call asks for a
 * rebuild, even with equal points.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/fixture_builder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::AddShapes(FixtureBuilder& builder) const {
    std::vector<Vec2> shifted;
    shifted.reserve(points_.size());
    for (Vec2 p : points_)
        shifted.push_back(p + GetOffset());
    builder.AddEdges(shifted);
}

}  // namespace engine
