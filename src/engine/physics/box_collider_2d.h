#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A rectangle of the given size centred on the offset, in the object's local units.
class BoxCollider2D : public Collider {
public:
    Vec2 GetSize() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void AddShapes(FixtureBuilder& builder) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
