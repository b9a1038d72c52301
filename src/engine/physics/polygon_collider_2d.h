#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A filled outline (convex or not, no self-crossings) in the object's local units, shifted by
/// the offset. Without points it has no shape.
class PolygonCollider2D : public Collider {
public:
    const std::vector<Vec2>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void AddShapes(FixtureBuilder& builder) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
