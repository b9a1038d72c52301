#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

/// Lays the active children of its element out in rows of `columns` cells, from the top left,
/// after every frame's updates (children on their way out are skipped). The rows are centred
/// horizontally in the element.
class GridLayout : public engine::Component {
public:
    engine::Vec2 cellSize{90.0f, 90.0f};
    engine::Vec2 spacing{10.0f, 10.0f};
    int columns = 4;

    /// Places the children now.
    void Arrange();
    void LateUpdate() override { Arrange(); }
};
