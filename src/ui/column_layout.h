#pragma once

#include "engine/scene/component.h"

/// Stacks the active children of its element from its top edge down, each at its own size,
/// centred horizontally and `spacing` apart, after every frame's updates (children on their
/// way out are skipped). A hidden child leaves no gap.
class ColumnLayout : public engine::Component {
public:
    float spacing = 20.0f;

    /// Places the children now.
    void Arrange();
    void LateUpdate() override { Arrange(); }
};
