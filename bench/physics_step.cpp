// One physics step of a course like the game's, through the bridge and on bare Box2D with the
// same bodies, shapes and moves.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

// The course: two side walls, hoops (a trigger and two rims each) every 10 units down, a few
// swinging kinematic anchors, and one ball bouncing from wall to wall through the hoop row.
constexpr int kHoops = 12;
constexpr int kAnchors = 3;
constexpr float kWallX = 5.6f;
constexpr float kStep = 0.02f;

// Rows 0 to 5 give 3.3, 1, -1, 3.3, -1, 1, and then the pattern repeats. Both benchmarks place
// their hoops and anchors through this function, so the two courses cannot drift apart.
float HoopX(int i) {
    return i % 3 == 0 ? 3.3f : (i % 2 == 0 ? -1.0f : 1.0f);
}

// Depends on nothing but its arguments, so both benchmarks turn their anchors through the same
// angles. The swing stays within 50 degrees either way and repeats about every 126 steps (2 pi /
// 0.05). Neighbouring anchors are one radian apart in phase: at step 0, anchor 0 stands at 0
// degrees and anchor 1 at about 42.
float SwingDegrees(int step, int anchor) {
    return 50.0f * std::sin(static_cast<float>(step) * 0.05f + static_cast<float>(anchor));
}

/// Counts callbacks, as the ball's own component would react to them.
class BallReactions : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
    void OnCollisionEnter(const engine::Collision&) override { ++events; }
    int events = 0;
};

void BM_BridgeStep(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* wall = scene.CreateObject("wall");
        wall->SetTag("SolidWall");
        // kWallX is the wall's inner face, not its centre: a centre at 6.1 and a width of 1 put
        // the face at 5.6. The height of 140 around y = -50 reaches from 20 down to -120, past the
        // last hoop at -110.
        wall->GetTransform().SetPosition({side * (kWallX + 0.5f), -50.0f});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 140.0f});
    }
    engine::GameObject* hoopPool = scene.CreateObject("hoops");
    for (int i = 0; i < kHoops; ++i) {
        engine::GameObject* hoop = scene.CreateObject("hoop", &hoopPool->GetTransform());
        hoop->SetTag("Hoop");
        hoop->GetTransform().SetPosition({HoopX(i), -10.0f * static_cast<float>(i)});
        engine::GameObject* trigger = scene.CreateObject("trigger", &hoop->GetTransform());
        trigger->SetTag("HoopTrigger");
        auto* area = trigger->AddComponent<engine::BoxCollider2D>();
        // Full extents here, half extents in Box2D: 1.6 by 0.4 matches SetAsBox(0.8, 0.2) in the
        // bare course. A size changed here has to be halved there.
        area->SetSize({1.6f, 0.4f});
        area->SetTrigger(true);
        // As in the game's hoop: the rims sit in the ring, which shrinks away once passed.
        engine::GameObject* ring = scene.CreateObject("ring", &hoop->GetTransform());
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* rim = scene.CreateObject("rim", &ring->GetTransform());
            rim->SetTag("HoopCollider");
            // Local to the ring, which stays at the hoop's position: hoop 1 at x = 1 gets its rims
            // at 0.1 and 1.9.
            rim->GetTransform().SetLocalPosition({side * 0.9f, 0.0f});
            rim->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        }
    }
    engine::GameObject* anchorPool = scene.CreateObject("anchors");
    std::vector<engine::Transform*> anchors;
    for (int i = 0; i < kAnchors; ++i) {
        engine::GameObject* anchor = scene.CreateObject("anchor", &anchorPool->GetTransform());
        anchor->SetTag("Anchor");
        anchor->GetTransform().SetPosition({HoopX(i), -10.0f * static_cast<float>(i) + 1.0f});
        // Kinematic, so gravity and contacts don't move the anchor; its motion comes from the
        // rotation set before each step.
        anchor->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        anchor->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        anchors.push_back(&anchor->GetTransform());
    }
    engine::GameObject* ball = scene.CreateObject("ball");
    ball->SetTag("Ball");
    ball->GetTransform().SetPosition({0.0f, -20.0f});
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    // Without gravity the ball keeps to the row at y = -20 where it starts, instead of falling out
    // of the course during a long run.
    body->SetGravityScale(0.0f);
    auto* circle = ball->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.3f);
    // Friction 0 and bounce 1, as on the bare ball, so that wall hits don't drain its speed and
    // later iterations still produce contacts.
    circle->SetSharedMaterial({0.0f, 1.0f});
    auto* reactions = ball->AddComponent<BallReactions>();
    body->SetVelocity({12.0f, 0.0f});

    engine::PhysicsWorld& physics = engine.GetPhysics();
    int step = 0;
    for (auto _ : state) {
        // The rotations are set inside the timed loop on purpose: carrying transform changes over
        // to the bodies is part of the bridge's cost, and the bare loop pays for its own
        // SetTransform calls too.
        for (int i = 0; i < kAnchors; ++i)
            anchors[i]->SetRotation(SwingDegrees(step, i));
        // Steps the physics alone rather than the whole engine, so no other frame work enters the
        // comparison.
        physics.Step(kStep);
        ++step;
    }
    // Averaged over the iterations, so the figure reads as events per step, whatever number of
    // steps the library chose to run.
    state.counters["events"] =
        benchmark::Counter(reactions->events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BridgeStep);

/// Records begin and end, the least a program has to do with Box2D's events.
class Recorder : public b2ContactListener {
public:
    // Keeps one fixture pointer per contact; the benchmark empties both lists after each step.
    void BeginContact(b2Contact* contact) override { begun.push_back(contact->GetFixtureA()); }
    void EndContact(b2Contact* contact) override { ended.push_back(contact->GetFixtureA()); }
    std::vector<b2Fixture*> begun;
    std::vector<b2Fixture*> ended;
};

b2Body* AddBody(b2World& world, b2BodyType type, b2Vec2 position) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    return world.CreateBody(&def);
}

// The defaults suit walls, hoops and anchors; only the ball passes its own restitution and
// friction. Density matters for the dynamic ball alone, since static and kinematic bodies have no
// mass.
void AddFixture(b2Body* body, const b2Shape& shape, bool sensor, float restitution = 0.0f,
                float friction = 0.4f) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = sensor;
    def.density = 1.0f;
    def.restitution = restitution;
    def.friction = friction;
    // Box2D clones the shape here, so callers may pass one from their stack and let it go out of
    // scope.
    body->CreateFixture(&def);
}

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    Recorder recorder;
    world.SetContactListener(&recorder);
    for (float side : {-1.0f, 1.0f}) {
        b2PolygonShape box;
        box.SetAsBox(0.5f, 70.0f);
        AddFixture(AddBody(world, b2_staticBody, {side * (kWallX + 0.5f), -50.0f}), box, false);
    }
    for (int i = 0; i < kHoops; ++i) {
        b2Vec2 centre{HoopX(i), -10.0f * static_cast<float>(i)};
        b2PolygonShape area;
        area.SetAsBox(0.8f, 0.2f);
        AddFixture(AddBody(world, b2_staticBody, centre), area, true);
        for (float side : {-1.0f, 1.0f}) {
            b2CircleShape rim;
            rim.m_radius = 0.1f;
            // Box2D has no parent transforms, so each rim gets its own static body at the world
            // position that the bridge course reaches through hoop and ring.
            AddFixture(AddBody(world, b2_staticBody, {centre.x + side * 0.9f, centre.y}), rim,
                       false);
        }
    }
    std::vector<b2Body*> anchors;
    for (int i = 0; i < kAnchors; ++i) {
        b2Body* anchor =
            AddBody(world, b2_kinematicBody, {HoopX(i), -10.0f * static_cast<float>(i) + 1.0f});
        b2CircleShape knob;
        knob.m_radius = 0.2f;
        AddFixture(anchor, knob, false);
        anchors.push_back(anchor);
    }
    b2Body* ball = AddBody(world, b2_dynamicBody, {0.0f, -20.0f});
    ball->SetGravityScale(0.0f);
    b2CircleShape shape;
    shape.m_radius = 0.3f;
    AddFixture(ball, shape, false, 1.0f, 0.0f);
    ball->SetLinearVelocity({12.0f, 0.0f});

    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAnchors; ++i) {
            // Box2D takes radians, hence the factor pi / 180: 50 degrees become about 0.87.
            // Passing the current position back makes this a turn in place.
            anchors[i]->SetTransform(anchors[i]->GetPosition(),
                                     SwingDegrees(step, i) * 0.017453292f);
        }
        world.Step(kStep, 8, 3);
        // Clearing keeps the vectors' capacity, so after the first few steps recording allocates
        // nothing, and the lists don't grow with the iteration count.
        recorder.begun.clear();
        recorder.ended.clear();
        ++step;
    }
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

BENCHMARK_MAIN();
