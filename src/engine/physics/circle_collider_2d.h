#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A circle around the offset; a non-uniform scale grows it by the larger axis.
class CircleCollider2D : public Collider {
public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AddShapes(FixtureBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
