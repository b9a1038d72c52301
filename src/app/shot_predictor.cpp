/*
 * Simulates a released ball in fixed steps and judges whether it drops through the hoop. Each step
 * updates the velocity, moves the ball, corrects it at the side walls, then tests the path for
 * rims and finally for the hoop's line. The rim tests come first, so a step that both touches a
 * rim and crosses the line is not clean.
 */
#include "app/shot_predictor.h"

#include <algorithm>
#include <cmath>

namespace {

// Box2D gives no bounce below this normal speed.
constexpr float kRestitutionThreshold = 1.0f;
// Room kept from rims on top of the two radii, for the solver's slop.
constexpr float kRimMargin = 0.04f;

/// Whether the ball moving from a to b comes within reach of the rim (a step can be longer than
/// the ball).
bool Touches(engine::Vec2 a, engine::Vec2 b, const RimCircle& rim, float radius) {
    float reach = radius + rim.radius + kRimMargin;
    engine::Vec2 ab = b - a;
    float length = ab.SqrLength();
    // The nearest point to the rim is clamped to the segment; a step of zero length uses its start
    // point and avoids dividing by zero.
    float t = length > 0.0f ? std::clamp(engine::Vec2::Dot(rim.centre - a, ab) / length, 0.0f, 1.0f)
                            : 0.0f;
    return (a + ab * t - rim.centre).SqrLength() < reach * reach;
}

void BounceOffWalls(const FlightModel& model, engine::Vec2& p, engine::Vec2& v, bool& bounced) {
    // The limit applies to the ball's centre: a wall at 4.5 and a radius of 0.35 stop it at 4.15.
    float limit = model.wallInnerX - model.radius;
    if (p.x > limit || p.x < -limit) {
        float side = p.x > 0.0f ? 1.0f : -1.0f;
        p.x = side * limit;
        if (v.x * side > 0.0f) {
            // With bounciness 0.5, hitting at 3 rebounds at 1.5, while hitting at 1.5 would give
            // 0.75 and so loses all sideways speed.
            v.x = std::abs(v.x) * model.wallBounciness >= kRestitutionThreshold
                      ? -v.x * model.wallBounciness
                      : 0.0f;
            bounced = true;
        }
    }
}

}  // namespace

ShotOutcome PredictShot(const FlightModel& model, engine::Vec2 position, engine::Vec2 velocity,
                        const HoopTarget& target, std::span<const RimCircle> obstacles) {
    ShotOutcome outcome;
    engine::Vec2 p = position;
    engine::Vec2 v = velocity;
    float h = model.fixedStep;
    float damping = 1.0f / (1.0f + h * model.drag);
    float lineY = (target.left.centre.y + target.right.centre.y) * 0.5f;
    int steps = static_cast<int>(model.horizon / h);
    for (int i = 0; i < steps; ++i) {
        if (v.SqrLength() > model.maxSpeed * model.maxSpeed) {
            v = v.Normalized() * model.maxSpeed;
        }
        // Velocity changes before position, so this step already moves with the new speed.
        v += model.gravity * h;
        v *= damping;
        engine::Vec2 next = p + v * h;
        BounceOffWalls(model, next, v, outcome.bounced);

        if (Touches(p, next, target.left, model.radius) ||
            Touches(p, next, target.right, model.radius)) {
            return outcome;
        }
        for (const RimCircle& rim : obstacles) {
            if (Touches(p, next, rim, model.radius)) return outcome;
        }
        if (p.y >= lineY && next.y < lineY && v.y < 0.0f) {
            // Interpolates where within the step the line was crossed: from 0.1 above to 0.3
            // below, t is 0.25.
            float t = (p.y - lineY) / (p.y - next.y);
            float x = p.x + (next.x - p.x) * t;
            float inner = std::min(x - (target.left.centre.x + target.left.radius),
                                   (target.right.centre.x - target.right.radius) - x);
            outcome.slack = inner - model.radius;
            outcome.clean = outcome.slack > 0.0f;
            return outcome;
        }
        // Already two radii under the line and falling, such as a flight that started below it.
        if (next.y < lineY - 2.0f * model.radius && v.y < 0.0f) return outcome;
        p = next;
    }
    return outcome;
}
