#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// An open line of segments that collide on both sides, in the object's local units, shifted by
/// the offset. The segments are separate shapes: a body rolling over a joint may hop a little.
class EdgeCollider2D : public Collider {
public:
    const std::vector<Vec2>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void AddShapes(FixtureBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
