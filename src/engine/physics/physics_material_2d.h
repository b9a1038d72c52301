#pragma once

namespace engine {

/// Surface values of a collider. Where two colliders touch, friction mixes as the square root
/// of the product and bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    /// 0: no bounce; 1: the speed along the normal is kept.
    float bounciness = 0.0f;
};

}  // namespace engine
