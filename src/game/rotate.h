#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

/// Spins its object every frame about the axis eulerAngles (in its own space) at speed degrees
/// per second. A 2D transform turns about z only, so the axis counts through its z part:
/// (0, 0, 1) turns counter-clockwise, (0, 0, -1) clockwise, an axis in the plane not at all.
class Rotate : public engine::Component {
public:
    float speed = 0.0f;
    engine::Vec3 eulerAngles;

    void Update() override;
};
