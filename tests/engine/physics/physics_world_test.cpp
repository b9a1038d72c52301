/*
 * Runs whole scenes to check which enter, exit and hit events the physics world hands out, to whom
 * and how often. Tests set up tagged objects with a ContactLog, step frames and compare the log
 * with an exact list, so a repeated event fails just as a missing one does. Some hang reactions on
 * the logs that change bodies, parents or colliders in the middle of a dispatch, and later steps
 * show the outcome. Sixty frames hold 50 physics steps, so a changed transform may need a second
 * frame to reach its body.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "physics_scene.h"
#include "support/engine_fixture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider;
using engine::EdgeCollider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;
using Strings = std::vector<std::string>;

namespace {

class PhysicsWorldTest : public EngineTest {};

// The function puts one trigger collider on an object that already has its tag and log, so the
// same fall can be repeated for each kind of shape.
struct SensorShape {
    const char* name;
    std::function<void(GameObject&)> add;
};

class SensorShapeTest : public EngineTest, public testing::WithParamInterface<SensorShape> {};

TEST_P(SensorShapeTest, ABallFallingThroughReportsOneEnterAndOneExitToBothObjects) {
    GameObject* sensor = GetScene().CreateObject("sensor");
    sensor->SetTag("HoopTrigger");
    sensor->AddComponent<ContactLog>();
    GetParam().add(*sensor);
    GameObject* ball = MakeBall(GetScene(), {0.0f, 3.0f});

    StepFrames(120);

    // The ball has to be well below the sensor by now, otherwise a missing exit could just mean
    // that it is still inside.
    EXPECT_LT(ball->GetTransform().GetPosition().y, -3.0f);
    EXPECT_EQ(Log(ball), (Strings{"enter HoopTrigger", "exit HoopTrigger"}));
    EXPECT_EQ(Log(sensor), (Strings{"enter Ball", "exit Ball"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SensorShapeTest,
    testing::Values(SensorShape{"Box",
                                [](GameObject& o) {
                                    auto* box = o.AddComponent<BoxCollider2D>();
                                    box->SetSize({2.0f, 1.0f});
                                    box->SetTrigger(true);
                                }},
                    // A U seen from above: split into several pieces the ball crosses in turn.
                    SensorShape{"ConcavePolygon",
                                [](GameObject& o) {
                                    auto* polygon = o.AddComponent<PolygonCollider2D>();
                                    // The notch is 1 wide at its mouth and 0.2 at its bottom. The
                                    // ball, 0.5 across, slips in, then overlaps both arms and at
                                    // last the base, yet all of this has to count as one visit.
                                    polygon->SetPoints({{-1, -1},
                                                        {1, -1},
                                                        {1, 1},
                                                        {0.5f, 1},
                                                        {0.1f, -0.5f},
                                                        {-0.1f, -0.5f},
                                                        {-0.5f, 1},
                                                        {-1, 1}});
                                    polygon->SetTrigger(true);
                                }},
                    SensorShape{"Edges",
                                [](GameObject& o) {
                                    auto* edges = o.AddComponent<EdgeCollider2D>();
                                    // An edge chain has no inside, so the overlap lasts only while
                                    // the ball crosses the line. It passes at the middle point,
                                    // where two segments meet, and still must report a single
                                    // enter.
                                    edges->SetPoints({{-1, 0.2f}, {0, -0.2f}, {1, 0.2f}});
                                    edges->SetTrigger(true);
                                }}),
    [](const testing::TestParamInfo<SensorShape>& param) { return param.param.name; });

TEST_F(PhysicsWorldTest, ABallLandingOnABoxReportsOneCollisionEnterToEachSide) {
    GameObject* floor = MakeBox(GetScene(), "Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject* ball = MakeBall(GetScene(), {0.0f, 2.0f});

    StepFrames(120);

    // The match is exact: a ball that left the floor and landed again would add a second hit.
    ASSERT_EQ(Log(ball), (Strings{"hit Floor"}));
    ASSERT_EQ(Log(floor), (Strings{"hit Ball"}));
    const engine::Collision& seenByBall = ball->GetComponent<ContactLog>()->collisions[0];
    EXPECT_EQ(seenByBall.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(&seenByBall.GetGameObject(), floor);
    // This is the body of the other side, and the floor has none. Seen from the floor, the same
    // field holds the ball's body.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_GE(seenByBall.contactCount, 1);
    // The normal points from the other collider towards the one being told: up for the ball, down
    // for the floor.
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);
    // The floor comes up towards the falling ball.
    EXPECT_GT(seenByBall.relativeVelocity.y, 5.0f);

    const engine::Collision& seenByFloor = floor->GetComponent<ContactLog>()->collisions[0];
    EXPECT_EQ(seenByFloor.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-4f);
    // The relative velocity is the other side's minus one's own. A ball falling at -v sees 0 -
    // (-v) = +v, and the floor sees -v.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-4f);
    // Resting on the floor: the top at 0 plus the radius.
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorldTest, TouchingSeveralPiecesOfOneColliderIsOneContact) {
    // A valley: the concave outline is split, and the ball settles against both slopes.
    GameObject* floor = GetScene().CreateObject("floor");
    floor->SetTag("Floor");
    floor->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-2.0f, -1.0f}, {2.0f, -1.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f, 1.0f}});
    floor->AddComponent<ContactLog>();
    // Starting right of the middle, the ball meets the right slope first and touches the left one
    // only later. That second touch belongs to the same collider, so it must not be logged as a
    // new hit.
    GameObject* ball = MakeBall(GetScene(), {0.3f, 2.0f});
    // Both kinds of drag damp the rocking in the valley, so that the ball is at rest in the middle
    // when the test looks.
    ball->GetComponent<Rigidbody2D>()->SetDrag(2.0f);
    ball->GetComponent<Rigidbody2D>()->SetAngularDrag(5.0f);

    StepFrames(150);

    EXPECT_NEAR(ball->GetTransform().GetPosition().x, 0.0f, 0.02f);
    EXPECT_EQ(Log(ball), (Strings{"hit Floor"}));
    EXPECT_EQ(Log(floor), (Strings{"hit Ball"}));
}

TEST_F(PhysicsWorldTest, AKinematicChildFollowsItsMovingParentThroughStaticColliders) {
    // The hanging ball: a kinematic trigger inside an anchor's container, moved by transforms.
    GameObject* zone = MakeBox(GetScene(), "Zone", {2.0f, 0.0f}, {0.5f, 4.0f}, true);
    GameObject* rim = MakeBox(GetScene(), "Rim", {4.0f, 0.0f}, {0.5f, 4.0f});
    GameObject* anchor = GetScene().CreateObject("anchor");
    anchor->GetTransform().SetPosition({0.0f, 2.0f});
    GameObject* container = GetScene().CreateObject("container", &anchor->GetTransform());
    container->GetTransform().SetLocalPosition({0.0f, -2.0f});
    GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f});
    ball->GetTransform().SetParent(&container->GetTransform(), false);
    // The ball hangs at the anchor plus the container's offset: (0, 2) + (0, -2) = (0, 0).
    ball->GetTransform().SetLocalPosition({});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // One trigger in a pair is enough: because of this flag the solid rim also yields enter and
    // exit instead of a hit.
    ball->GetComponent<Collider>()->SetTrigger(true);

    for (int frame = 0; frame < 60; ++frame) {
        anchor->GetTransform().Translate({0.1f, 0.0f});
        StepFrames(1);
        Vec3 world = ball->GetTransform().GetPosition();
        // The body takes the pose at each step; a frame without a step leaves it one move behind.
        EXPECT_NEAR(body->GetPosition().x, world.x, 0.1f + 1e-4f);
        EXPECT_NEAR(body->GetPosition().y, world.y, 1e-4f);
    }
    // The anchor has moved 60 * 0.1 = 6 units. A few frames without movement let the body catch
    // up, so the position can be checked without the allowance used in the loop.
    StepFrames(3);
    EXPECT_NEAR(body->GetPosition().x, 6.0f, 1e-4f);
    // Following the parent places the body without giving it a velocity, so nothing is left to
    // carry it on once the anchor stops.
    EXPECT_EQ(body->GetVelocity(), Vec2{});

    EXPECT_EQ(Log(ball), (Strings{"enter Zone", "exit Zone", "enter Rim", "exit Rim"}));
    EXPECT_EQ(Log(zone), (Strings{"enter Ball", "exit Ball"}));
    EXPECT_EQ(Log(rim), (Strings{"enter Ball", "exit Ball"}));

    // Rotating the anchor swings the ball on its rope.
    anchor->GetTransform().SetRotation(90.0f);
    StepFrames(3);
    EXPECT_NEAR(body->GetPosition().x, 8.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, AColliderOnAChildMovesWithItsParentsBodyAndBothObjectsHear) {
    GameObject* sensor = MakeBox(GetScene(), "Zone", {0.0f, 0.0f}, {4.0f, 1.0f}, true);
    GameObject* ball = GetScene().CreateObject("ball");
    ball->GetTransform().SetPosition({0.0f, 3.0f});
    auto* body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<ContactLog>();
    GameObject* shape = GetScene().CreateObject("shape", &ball->GetTransform());
    shape->SetTag("Shape");
    // At x = 1 the shape still falls through the zone, which reaches from -2 to 2.
    shape->GetTransform().SetLocalPosition({1.0f, 0.0f});
    auto* circle = shape->AddComponent<CircleCollider2D>();
    shape->AddComponent<ContactLog>();
    // The body is found on the parent object, and already before the first frame.
    EXPECT_EQ(circle->GetAttachedRigidbody(), body);

    StepFrames(60);

    EXPECT_NEAR(shape->GetTransform().GetPosition().x, 1.0f, 1e-3f);
    EXPECT_EQ(Log(ball), (Strings{"enter Zone", "exit Zone"}));
    EXPECT_EQ(Log(shape), (Strings{"enter Zone", "exit Zone"}));
    // The zone sees the tag of the object that holds the collider, not of the one that holds the
    // body.
    EXPECT_EQ(Log(sensor), (Strings{"enter Shape", "exit Shape"}));

    // Without the body the collider is static where it now is.
    body->SetEnabled(false);
    EXPECT_EQ(circle->GetAttachedRigidbody(), nullptr);
    EXPECT_TRUE(circle->IsInWorld());
}

TEST_F(PhysicsWorldTest, AnExitCallbackCanHangTheBallOnAnAnchorAndACutReleasesIt) {
    MakeBox(GetScene(), "HoopTrigger", {0.0f, 0.0f}, {2.0f, 0.5f}, true);
    GameObject* floor = MakeBox(GetScene(), "Floor", {0.0f, -10.5f}, {10.0f, 1.0f});
    GameObject* anchor = GetScene().CreateObject("anchor");
    anchor->GetTransform().SetPosition({0.0f, -2.0f});
    GameObject* ball = MakeBall(GetScene(), {0.0f, 2.0f});
    auto* body = ball->GetComponent<Rigidbody2D>();
    auto* log = ball->GetComponent<ContactLog>();
    Vec2 velocityAtExit;
    log->onExit = [&](Collider& other) {
        // Only a downward exit through the hoop may hang the ball; leaving it upwards changes
        // nothing.
        if (!other.CompareTag("HoopTrigger") || body->GetVelocity().y >= 0.0f) return;
        // The speed is noted before the lines below set it to zero.
        velocityAtExit = body->GetVelocity();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        // A kinematic body with a velocity goes on moving, so both velocities are cleared for the
        // ball to hang still.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        ball->GetComponent<Collider>()->SetTrigger(true);
        ball->GetTransform().SetParent(&anchor->GetTransform());
        // This places the ball on the anchor at y = -2. The hoop's zone ends at -0.25, so the move
        // causes no new enter.
        ball->GetTransform().SetLocalPosition({});
    };

    StepFrames(60);
    EXPECT_LT(velocityAtExit.y, -1.0f);
    EXPECT_EQ(log->entries, (Strings{"enter HoopTrigger", "exit HoopTrigger"}));
    EXPECT_NEAR(body->GetPosition().y, -2.0f, 1e-4f);
    EXPECT_EQ(body->GetVelocity(), Vec2{});

    anchor->GetTransform().SetPosition({1.0f, -3.0f});
    // One frame may pass without a physics step, but two frames last 0.033 seconds and so contain
    // at least one step of 0.02.
    StepFrames(2);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, -3.0f, 1e-4f);

    // The cut: detached, dynamic, solid, pushed down.
    ball->GetTransform().SetParent(nullptr);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    ball->GetComponent<Collider>()->SetTrigger(false);
    body->AddImpulse({0.0f, -1.0f});
    StepFrames(120);
    EXPECT_EQ(log->entries, (Strings{"enter HoopTrigger", "exit HoopTrigger", "hit Floor"}));
    EXPECT_EQ(Log(floor), (Strings{"hit Ball"}));
    EXPECT_NEAR(ball->GetTransform().GetPosition().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, AnEventWhoseColliderLeftEarlierInTheDispatchIsDropped) {
    // Two sensors entered in the same step; whichever comes first switches the other off.
    GameObject* left = MakeBox(GetScene(), "Left", {-0.5f, 0.0f}, {1.0f, 0.5f}, true);
    GameObject* right = MakeBox(GetScene(), "Right", {0.5f, 0.0f}, {1.0f, 0.5f}, true);
    GameObject* ball = MakeBall(GetScene(), {0.0f, 2.0f});
    // Both sensors touch at x = 0, so the ball enters them together, but the order of the two
    // events is not fixed. The reaction therefore works out which sensor is the other one.
    ball->GetComponent<ContactLog>()->onEnter = [&](Collider& other) {
        GameObject* rest = &other.GetGameObject() == left ? right : left;
        rest->GetComponent<Collider>()->SetEnabled(false);
    };

    StepFrames(120);

    const Strings& entries = Log(ball);
    ASSERT_EQ(entries.size(), 2u);
    // Cuts off "enter ", which is six characters, and leaves the tag of the sensor that came
    // first.
    std::string kept = entries[0].substr(6);
    EXPECT_EQ(entries, (Strings{"enter " + kept, "exit " + kept}));
    GameObject* switchedOff = kept == "Left" ? right : left;
    // The dropped event is withheld from the sensor as well as from the ball.
    EXPECT_TRUE(Log(switchedOff).empty());
}

TEST_F(PhysicsWorldTest, LeavingTheWorldSendsNoExitAndComingBackSendsANewEnter) {
    GameObject* zone = MakeBox(GetScene(), "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f});
    // Without gravity the ball stays in the middle of the zone, so any event after the first comes
    // from switching something off or on.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    StepFrames(5);
    ASSERT_EQ(Log(ball), (Strings{"enter Zone"}));

    // Each case switches one part of the pair off with false and on with true. The logs are
    // cleared first, so a case does not depend on those before it.
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    std::vector<Case> cases{
        {"zone collider", [&](bool on) { zone->GetComponent<Collider>()->SetEnabled(on); }},
        {"zone object", [&](bool on) { zone->SetActive(on); }},
        {"ball object", [&](bool on) { ball->SetActive(on); }},
        {"ball body", [&](bool on) { ball->GetComponent<Rigidbody2D>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log(ball).clear();
        Log(zone).clear();
        c.set(false);
        StepFrames(5);
        c.set(true);
        StepFrames(5);
        if (std::string(c.what) == "ball body") {
            // Meanwhile the collider was static, and static colliders do not meet.
            EXPECT_EQ(Log(ball), (Strings{"exit Zone", "enter Zone"}));
        } else {
            // A full match shows both halves: no exit when the part left, and one new enter when
            // it came back.
            EXPECT_EQ(Log(ball), (Strings{"enter Zone"}));
            EXPECT_EQ(Log(zone), (Strings{"enter Ball"}));
        }
    }
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedInACallbackHearsNoMoreOfTheStep) {
    GameObject* floor = MakeBox(GetScene(), "Floor", {0.0f, -0.5f}, {6.0f, 1.0f});
    GameObject* first = MakeBall(GetScene(), {-1.0f, 1.0f});
    GameObject* second = MakeBall(GetScene(), {1.0f, 1.0f});
    // The raw pointers cannot be tested once the objects are gone. The handles can, as they turn
    // false.
    engine::Handle<GameObject> firstHandle(first);
    engine::Handle<GameObject> secondHandle(second);
    int hits = 0;
    floor->GetComponent<ContactLog>()->onHit = [&](const engine::Collision&) {
        ++hits;
        // The reaction also destroys the ball whose hit is still waiting in the same dispatch.
        GetScene().Destroy(first);
        GetScene().Destroy(second);
    };

    StepFrames(60);

    // Both balls land in the same step; the first hit destroys both, so the second is dropped.
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(secondHandle);
}

TEST_F(PhysicsWorldTest, SwitchingBodyTypeOrTriggerInsideAZoneCarriesTheOverlapOn) {
    GameObject* zone = MakeBox(GetScene(), "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    StepFrames(5);
    ASSERT_EQ(Log(ball), (Strings{"enter Zone"}));

    // Each switch gets five frames of its own, so that the steps see every state before the next
    // one replaces it.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    StepFrames(5);
    ball->GetComponent<Collider>()->SetTrigger(true);
    StepFrames(5);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    StepFrames(5);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    StepFrames(5);
    EXPECT_EQ(Log(ball), (Strings{"enter Zone"}));

    // Two static colliders do not meet: the overlap ends, and starts again once kinematic.
    body->SetBodyType(RigidbodyType2D::Static);
    StepFrames(5);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    StepFrames(5);
    ball->GetTransform().SetPosition({5.0f, 0.0f});
    StepFrames(5);
    // The first pair is the start and the switch to static, the second the return to kinematic and
    // the move to x = 5, outside the zone.
    EXPECT_EQ(Log(ball), (Strings{"enter Zone", "exit Zone", "enter Zone", "exit Zone"}));
    EXPECT_EQ(Log(zone), (Strings{"enter Ball", "exit Ball", "enter Ball", "exit Ball"}));
}

TEST_F(PhysicsWorldTest, AStaticColliderFollowsItsTransform) {
    // A pooled element activated, then moved into place.
    GameObject* zone = MakeBox(GetScene(), "Zone", {10.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    StepFrames(5);
    EXPECT_TRUE(Log(ball).empty());

    // The zone now covers x from -0.5 to 1.5 and so holds the ball. The ball has not moved, so the
    // enter must come from the static collider's new place.
    zone->GetTransform().SetPosition({0.5f, 0.0f});
    StepFrames(2);
    EXPECT_EQ(Log(ball), (Strings{"enter Zone"}));
    zone->GetTransform().SetPosition({-10.0f, 0.0f});
    StepFrames(2);
    EXPECT_EQ(Log(ball), (Strings{"enter Zone", "exit Zone"}));
}

}  // namespace
