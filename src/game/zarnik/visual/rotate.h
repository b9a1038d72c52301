#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace Zarnik::Visual {

/// Turns its object every frame, in its own space, by the Euler angles eulerAngles × speed
/// degrees per second. A 2D transform keeps only the z angle; x and y would tilt it out of the
/// plane and are not shown.
class Rotate : public engine::Component {
public:
    float speed = 0.0f;
    engine::Vec3 eulerAngles;

    void Update() override;
};

}  // namespace Zarnik::Visual
