#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

/// The designer's physics values of a round (assets/physics.json): the world's gravity, the
/// ball's body and the side walls' surface. Loading checks every value and refuses the file with
/// an AssetError naming the entry and what is wrong.
struct PhysicsSettings {
    struct BallBody {
        float radius = 0.35f;
        float mass = 1.0f;
        float bounciness = 0.4f;
        float friction = 0.1f;
        float linearDrag = 0.0f;
        float angularDrag = 0.05f;
        /// Scale of every release impulse (the ball's `impulseForce`).
        float impulseForce = 20.0f;
    };
    struct Surface {
        float bounciness = 0.5f;
        float friction = 0.0f;
    };

    engine::Vec2 gravity{0.0f, -20.0f};
    BallBody ball;
    Surface walls;

    static PhysicsSettings Load(const std::filesystem::path& file);
    /// `file` only names the source in error messages.
    static PhysicsSettings Parse(std::string_view text, const std::string& file);
};
