/*
 * Builds the ball object in code instead of loading it. MakeBallTemplate returns a function that
 * holds its own copy of the ball's physics values, and each call to it runs BuildBall, which
 * creates a fresh root with body and collider plus child objects for the skin, the rope and the
 * trail. The Ball component is added after these, because it is then handed pointers to them
 * through its references.
 */
#include <memory>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball.h"
#include "game/draw_orders.h"
#include "game/physics_settings.h"

namespace {

constexpr float kRopeWidth = 0.06f;
// Long and wide enough to read as the ball's path, a swoosh rather than a thread.
constexpr float kTrailTime = 0.45f;
constexpr float kTrailMinVertexDistance = 0.05f;

engine::GameObject* BuildBall(engine::Scene& scene, engine::Transform* parent,
                              const PhysicsSettings::BallBody& settings) {
    engine::GameObject* root = scene.CreateObject("Ball", parent);
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    // It starts hanging; the first anchor takes it at once.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(settings.mass);
    body->SetDrag(settings.linearDrag);
    body->SetAngularDrag(settings.angularDrag);
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(settings.radius);
    // As a trigger the collider reports overlaps without a physical response, which suits a ball
    // that starts out hanging.
    collider->SetTrigger(true);
    collider->SetSharedMaterial({settings.friction, settings.bounciness});

    engine::GameObject* container = scene.CreateObject("Container", &root->GetTransform());
    // Skins are built one unit across, so the container's scale is the diameter: a radius of 0.4
    // gives 0.8. Only the container is scaled, which leaves the collider, rope and trail in
    // unscaled units.
    float diameter = 2.0f * settings.radius;
    container->GetTransform().SetLocalScale({diameter, diameter, 1.0f});

    auto* line =
        scene.CreateObject("Rope", &root->GetTransform())->AddComponent<engine::LineRenderer>();
    line->SetStartWidth(kRopeWidth);
    line->SetEndWidth(kRopeWidth);
    line->SetSortingOrder(draw_orders::kRope);
    // Both ends start on the root, so the rope has no length until its points are moved.
    line->SetPositions({root->GetTransform().GetPosition(), root->GetTransform().GetPosition()});

    auto* trail =
        scene.CreateObject("Trail", &root->GetTransform())->AddComponent<engine::TrailRenderer>();
    trail->SetTime(kTrailTime);
    trail->SetStartWidth(diameter * 0.95f);
    trail->SetEndWidth(0.0f);
    trail->SetMinVertexDistance(kTrailMinVertexDistance);
    trail->SetSortingOrder(draw_orders::kTrail);

    auto* ball = root->AddComponent<Ball>();
    ball->references.ballContainer = container;
    ball->references.rigid2d = body;
    ball->references.collider2d = collider;
    ball->references.impulseForce = settings.impulseForce;
    ball->references.line = line;
    ball->references.trail = trail;
    return root;
}

}  // namespace

engine::Template MakeBallTemplate(const PhysicsSettings& physics) {
    // Captured by value, so the template stays usable after the PhysicsSettings it came from is
    // gone.
    return [settings = physics.ball](engine::Scene& scene, engine::Transform* parent) {
        return BuildBall(scene, parent, settings);
    };
}
