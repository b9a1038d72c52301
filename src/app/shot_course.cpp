/*
 * Turns the live scene into the plain numbers that the flight prediction works on. Study gathers
 * the target hoop, nearby rims, side walls and ball body into a ShotCourse, leaving valid false
 * when it has to stop early. CutSlack then takes the ball's current position and swing, works out
 * the launch velocity a cut would give, and passes it with the stored course to PredictShot. The
 * course is a snapshot, so hoops that move after Study are not followed.
 */
#include "app/shot_course.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_manager.h"
#include "game/hoop.h"

namespace {

/// Rims this far from the hanging ball are out of reach of any flight worth following.
constexpr float kObstacleRange = 16.0f;

/// The two rims of a hoop, as circles in world space.
bool ReadRims(Hoop& hoop, HoopTarget& out) {
    std::vector<engine::Collider*> colliders;
    hoop.GetGameObject().GetComponentsInChildren(colliders);
    int found = 0;
    RimCircle rims[2];
    for (engine::Collider* collider : colliders) {
        // Only the first two tagged colliders count; with fewer than two the hoop is refused and
        // out stays untouched.
        if (!collider->CompareTag("HoopCollider") || found == 2) continue;
        engine::Transform& t = collider->GetTransform();
        float scale = t.GetLossyScale().x;
        // Radius for a rim whose collider is not a circle; a circle's own radius replaces it
        // below.
        float radius = 0.12f * scale;
        if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
            radius = circle->GetRadius() * scale;
        }
        rims[found++] = {t.TransformPoint(collider->GetOffset()).xy(), radius};
    }
    if (found < 2) return false;
    // Child order says nothing about sides, so the rims are sorted by world x; PredictShot
    // measures the opening from left to right.
    bool firstLeft = rims[0].centre.x < rims[1].centre.x;
    out.left = firstLeft ? rims[0] : rims[1];
    out.right = firstLeft ? rims[1] : rims[0];
    return true;
}

void ReadWalls(GameManager& game, float ballBounciness, FlightModel& model) {
    float inner = model.wallInnerX;
    float bounciness = ballBounciness;
    bool any = false;
    for (engine::SpriteRenderer* wall :
         {game.references.outerWallLeft.Get(), game.references.outerWallRight.Get()}) {
        if (!wall) continue;
        engine::Vec2 corners[4];
        wall->GetWorldCorners(corners);
        // The corner closest to x = 0 lies on the inner face: a wall spanning -5.5 to -4.5 gives
        // 4.5.
        float nearest = std::abs(corners[0].x);
        for (const engine::Vec2& corner : corners)
            nearest = std::min(nearest, std::abs(corner.x));
        // The first wall found replaces the model's default and a second can only narrow it, as
        // the model keeps one distance for both sides.
        inner = any ? std::min(inner, nearest) : nearest;
        any = true;
        if (auto* box = wall->GetGameObject().GetComponent<engine::Collider>()) {
            bounciness = std::max(bounciness, box->GetSharedMaterial().bounciness);
        }
    }
    model.wallInnerX = inner;
    model.wallBounciness = bounciness;
}

}  // namespace

ShotCourse ShotCourse::Study(GameManager& game, Ball& ball) {
    ShotCourse shot;
    Hoop* next = nullptr;
    float ballY = ball.GetTransform().GetPosition().y;
    for (const engine::Handle<engine::GameObject>& element : game.currentGameElements) {
        engine::GameObject* object = element.Get();
        if (!object || !object->IsActiveInHierarchy() || !object->CompareTag("Hoop")) continue;
        Hoop* hoop = object->GetComponent<Hoop>();
        if (!hoop) continue;
        float y = object->GetTransform().GetPosition().y;
        // Each later hoop below the ball replaces the one before, so the list's order decides, not
        // the distance.
        if (y < ballY) next = hoop;
        HoopTarget rims;
        if (std::abs(y - ballY) < kObstacleRange && ReadRims(*hoop, rims)) {
            shot.obstacles.push_back(rims.left);
            shot.obstacles.push_back(rims.right);
        }
    }
    if (!next || !ReadRims(*next, shot.target)) return shot;
    // The target's rims were collected as obstacles too. Exact comparison finds them because both
    // readings come from the same colliders by the same arithmetic.
    std::erase_if(shot.obstacles, [&shot](const RimCircle& rim) {
        return rim.centre == shot.target.left.centre || rim.centre == shot.target.right.centre;
    });

    engine::Rigidbody2D* body = ball.references.rigid2d.Get();
    engine::Collider* collider = ball.references.collider2d.Get();
    if (!body || !collider) return shot;
    engine::Engine& engine = engine::Engine::Get();
    FlightModel& model = shot.model;
    model.gravity = engine.GetPhysics().GetGravity() * body->GetGravityScale();
    model.fixedStep = engine.GetTime().GetFixedDeltaTime();
    model.drag = body->GetDrag();
    model.maxSpeed = Ball::kMaxSpeed;
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
        model.radius = circle->GetRadius() * ball.GetTransform().GetLossyScale().x;
    }
    ReadWalls(game, collider->GetSharedMaterial().bounciness, model);
    shot.mass = body->GetMass();
    // CutSlack divides by the mass, so a body without any leaves the course invalid.
    shot.valid = shot.mass > 0.0f;
    return shot;
}

float ShotCourse::CutSlack(Ball& ball, BallAnchor& anchor, engine::Vec3 position,
                           engine::Vec3 momentum, float frameSeconds) const {
    // The first ball drops straight down at full strength, whatever its momentum.
    engine::Vec2 f{0.0f, -1.0f};
    if (!anchor.isFirstBall) {
        // Momentum is movement per frame, so it is scaled to a 30 fps frame: at 1/60 s the factor
        // is 2, at 1/30 s it is 1. frameSeconds must be above zero here.
        f = momentum.xy() * anchor.references.cutSensitivity * (1.0f / (frameSeconds * 30.0f));
        // Caps the strength at 1 and keeps the direction, so a faster swing adds no speed.
        if (f.Length() >= 1.0f) f = f.Normalized();
    }
    engine::Vec2 velocity = f * (ball.references.impulseForce / mass);
    ShotOutcome outcome = PredictShot(model, position.xy(), velocity, target, obstacles);
    return outcome.clean ? outcome.slack : -1.0f;
}
