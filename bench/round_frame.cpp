// One frame of a running round, headless, beside a bare Box2D step of the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const GameData& Data() {
    static const GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    return data;
}

/// A round after its first pass: the ball swings on the anchor at the first hoop, the next hoop
/// and the clouds below, the pools filled.
struct RunningRound {
    FeatureSettings features;
    std::unique_ptr<engine::Engine> engine;

    RunningRound() {
        engine = std::make_unique<engine::Engine>();
        engine->GetScene().SetBuilder([this](engine::Scene& s) {
            s.CreateObject("App")->AddComponent<App>()->Features = &features;
            BuildRound(s, Data());
        });
        engine->GetScene().Load();
        engine->Step(kFrame);
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = GameManager::instance->CurrentBall()->anchor.Get();
            if (anchor && anchor->canBeReleased &&
                std::abs(GameManager::instance->CurrentBall()->GetTransform().GetPosition().x) <
                    0.1f) {
                break;
            }
            engine->Step(kFrame);
        }
        engine::Vec2 point(540.0f, 800.0f);
        engine->GetInput().PressPointer(point);
        engine->Step(kFrame);
        engine->GetInput().ReleasePointer(point);
        for (int i = 0; i < 120; ++i)
            engine->Step(kFrame);
    }
};

void BM_RoundFrame(benchmark::State& state) {
    RunningRound round;
    for (auto _ : state)
        round.engine->Step(kFrame);
    state.counters["score"] = GameManager::instance->score;
}
BENCHMARK(BM_RoundFrame);

b2Vec2 ToB2(engine::Vec2 v) {
    return {v.x, v.y};
}

/// The round's colliders as plain Box2D bodies: same shapes, poses, types and sensors.
void MirrorColliders(engine::Engine& engine, b2World& world) {
    std::vector<engine::Collider*> colliders =
        engine.GetScene().FindObjectsOfType<engine::Collider>();
    for (engine::Collider* collider : colliders) {
        if (!collider->IsInWorld()) continue;
        engine::Transform& t = collider->GetTransform();
        b2BodyDef def;
        engine::Rigidbody2D* body = collider->GetAttachedRigidbody();
        def.type = !body                                                       ? b2_staticBody
                   : body->GetBodyType() == engine::RigidbodyType2D::Dynamic   ? b2_dynamicBody
                   : body->GetBodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                               : b2_staticBody;
        def.position = ToB2(t.GetPosition().xy());
        def.angle = t.GetRotation() * engine::kDegToRad;
        b2Body* b = world.CreateBody(&def);
        engine::Vec3 scale = t.GetLossyScale();
        b2FixtureDef fixture;
        fixture.isSensor = collider->IsTrigger();
        fixture.density = 1.0f;
        b2CircleShape circle;
        b2PolygonShape box;
        if (auto* c = dynamic_cast<engine::CircleCollider2D*>(collider)) {
            circle.m_radius = c->GetRadius() * scale.x;
            circle.m_p = ToB2(engine::Vec2(c->GetOffset().x * scale.x, c->GetOffset().y * scale.y));
            fixture.shape = &circle;
        } else if (auto* bx = dynamic_cast<engine::BoxCollider2D*>(collider)) {
            engine::Vec2 size = bx->GetSize();
            box.SetAsBox(
                size.x * scale.x * 0.5f, size.y * scale.y * 0.5f,
                ToB2(engine::Vec2(bx->GetOffset().x * scale.x, bx->GetOffset().y * scale.y)), 0.0f);
            fixture.shape = &box;
        } else {
            continue;
        }
        b->CreateFixture(&fixture);
        if (body && def.type == b2_dynamicBody) b->SetLinearVelocity(ToB2(body->GetVelocity()));
    }
}

void BM_BareBox2DStep(benchmark::State& state) {
    RunningRound round;
    b2World world(ToB2(round.engine->GetPhysics().GetGravity()));
    MirrorColliders(*round.engine, world);
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

BENCHMARK_MAIN();
