#pragma once

#include <span>

#include "engine/math/vec.h"

/// What the bot knows of the world a released ball flies through: gravity, the fixed step and
/// the body's drag and speed cap, its radius, and the side walls it bounces off.
struct FlightModel {
    engine::Vec2 gravity{0.0f, -9.81f};
    float fixedStep = 0.02f;
    float drag = 0.0f;
    float maxSpeed = 40.0f;
    float radius = 0.35f;
    /// The walls' inner faces at -wallInnerX and +wallInnerX.
    float wallInnerX = 4.5f;
    /// Bounciness of a wall contact (the larger of the ball's and the wall's).
    float wallBounciness = 0.5f;
    /// Flights are followed this long at most.
    float horizon = 6.0f;
};

/// A hoop rim, or any round obstacle the flight must not touch.
struct RimCircle {
    engine::Vec2 centre;
    float radius = 0.0f;
};

/// The hoop to drop through: the ball must cross the line between its two rims going down.
struct HoopTarget {
    RimCircle left;
    RimCircle right;
};

struct ShotOutcome {
    /// The ball crosses the rim line going down between the rims without touching anything.
    bool clean = false;
    /// A side wall was hit on the way.
    bool bounced = false;
    /// How far inside the opening the crossing is: the room left to the nearer rim, in world
    /// units (negative or absent when not clean).
    float slack = -1.0f;
};

/// Follows the flight of a ball released at `position` with `velocity` step by step, the way
/// the physics world integrates it, bouncing off the side walls, until it drops through
/// `target`, touches a rim of it or of `obstacles`, or falls past it.
ShotOutcome PredictShot(const FlightModel& model, engine::Vec2 position, engine::Vec2 velocity,
                        const HoopTarget& target, std::span<const RimCircle> obstacles);
