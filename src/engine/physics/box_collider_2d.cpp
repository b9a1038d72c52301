/*
 * Hands the fixture builder a rectangle as four corners; a new size asks for a rebuild.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/fixture_builder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AddShapes(FixtureBuilder& builder) const {
    Vec2 c = GetOffset();
    // A size of 2 by 1 reaches 1 and 0.5 to either side of the offset.
    Vec2 h = size_ * 0.5f;
    const Vec2 corners[4] = {{c.x - h.x, c.y - h.y},
                             {c.x + h.x, c.y - h.y},
                             {c.x + h.x, c.y + h.y},
                             {c.x - h.x, c.y + h.y}};
    builder.AddPolygon(corners);
}

}  // namespace engine
