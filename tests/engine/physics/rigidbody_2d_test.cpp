/*
 * Pushes, turns and moves single bodies and compares their speed and position with values worked
 * out by hand. The fixture turns gravity off, so that a body changes only through what a test does
 * to it, and the fall test sets its own gravity. Sixty frames make one second of 50 steps at 0.02
 * seconds, so after them a distance in units equals the speed.
 */
#include "engine/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

class Rigidbody2DTest : public EngineTest {
protected:
    void SetUp() override { GetEngine().GetPhysics().SetGravity({0.0f, 0.0f}); }

    // The body starts at the origin, so its later position is also the distance travelled. Angular
    // drag is removed because it would slow the turning that one of the tests measures.
    Rigidbody2D* MakeBody(float mass, float radius) {
        GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f}, radius);
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->SetMass(mass);
        body->SetAngularDrag(0.0f);
        return body;
    }
};

struct MassCase {
    float mass;
    float radius;
};

class ImpulseTest : public Rigidbody2DTest, public testing::WithParamInterface<MassCase> {};

TEST_P(ImpulseTest, AnImpulseChangesTheVelocityAtOnceByImpulseOverMass) {
    Rigidbody2D* body = MakeBody(GetParam().mass, GetParam().radius);
    body->AddImpulse({4.0f, -2.0f});
    // For a mass of 2 this is (2, -1), and one second later the ball must also be at (2, -1).
    Vec2 expected = Vec2{4.0f, -2.0f} / GetParam().mass;
    EXPECT_NEAR(body->GetVelocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(body->GetVelocity().y, expected.y, 1e-5f);

    StepFrames(60);  // 50 steps, one second
    EXPECT_NEAR(body->GetVelocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(body->GetTransform().GetPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(body->GetTransform().GetPosition().y, expected.y, 1e-3f);
}

// The mass is the body's, whatever the size of its collider.
INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         testing::Values(MassCase{1.0f, 0.25f}, MassCase{2.0f, 0.25f},
                                         MassCase{2.0f, 3.0f}, MassCase{0.5f, 1.0f}),
                         [](const testing::TestParamInfo<MassCase>& param) {
                             return case_name::Join("Mass" + case_name::Part(param.param.mass),
                                                    "Radius" + case_name::Part(param.param.radius));
                         });

TEST_F(Rigidbody2DTest, AForceActsDuringOneStepOnly) {
    Rigidbody2D* body = MakeBody(2.0f, 0.25f);
    body->AddForce({10.0f, 0.0f});
    // A force waits for the next step, unlike an impulse, which shows in the velocity at once.
    EXPECT_EQ(body->GetVelocity(), Vec2{});
    StepFrames(10);
    // One step gives 10 / 2 * 0.02 = 0.1. Ten frames hold about eight steps, so a force that kept
    // acting would reach about 0.8.
    EXPECT_NEAR(body->GetVelocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
}

TEST_F(Rigidbody2DTest, AngularVelocityIsInDegreesAndTurnsTheTransform) {
    Rigidbody2D* body = MakeBody(1.0f, 0.25f);
    body->SetAngularVelocity(90.0f);
    EXPECT_NEAR(body->GetAngularVelocity(), 90.0f, 1e-3f);
    StepFrames(60);
    EXPECT_NEAR(body->GetTransform().GetRotation(), 90.0f, 0.01f);
    EXPECT_NEAR(body->GetRotation(), 90.0f, 0.01f);
}

TEST_F(Rigidbody2DTest, GravityScaleAndDragShapeTheFall) {
    GetEngine().GetPhysics().SetGravity({0.0f, -10.0f});
    struct Case {
        float gravityScale;
        float drag;
        float low;
        float high;
    };
    // One second at -10 gives -10, and twice that for a scale of 2. With a drag of 1 the speed
    // approaches its limit and is near -10 * (1 - 1/e) = -6.3, hence the wide range.
    for (Case c : {Case{1.0f, 0.0f, -10.01f, -9.99f}, Case{2.0f, 0.0f, -20.01f, -19.99f},
                   Case{0.0f, 0.0f, -0.001f, 0.001f}, Case{1.0f, 1.0f, -7.0f, -5.0f}}) {
        GameObject* ball = MakeBall(GetScene(), {0.0f, 0.0f});
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->SetGravityScale(c.gravityScale);
        body->SetDrag(c.drag);
        StepFrames(60);
        EXPECT_GT(body->GetVelocity().y, c.low) << c.gravityScale << " " << c.drag;
        EXPECT_LT(body->GetVelocity().y, c.high) << c.gravityScale << " " << c.drag;
        // The weightless ball is still at the origin, where the next one is made, so each ball is
        // removed before the next run.
        GetScene().Destroy(ball);
        StepFrames(1);
    }
}

TEST_F(Rigidbody2DTest, ValuesSetBeforeJoiningTheWorldApplyWhenItJoins) {
    GameObject* ball = GetScene().CreateObject("ball");
    ball->SetActive(false);
    auto* body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetMass(4.0f);
    body->AddImpulse({1.0f, 0.0f});  // nothing to push yet
    EXPECT_FALSE(body->IsInWorld());

    ball->SetActive(true);
    EXPECT_TRUE(body->IsInWorld());
    // The impulse given before joining is lost, not saved up for later.
    EXPECT_EQ(body->GetVelocity(), Vec2{});
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->AddImpulse({8.0f, 0.0f});
    // The result 8 / 4 = 2 shows that the mass set before joining is in use.
    EXPECT_NEAR(body->GetVelocity().x, 2.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformByHandMovesADynamicBody) {
    Rigidbody2D* body = MakeBody(1.0f, 0.25f);
    body->SetVelocity({1.0f, 0.0f});
    StepFrames(6);
    body->GetTransform().SetPosition({-5.0f, 3.0f});
    StepFrames(2);
    EXPECT_NEAR(body->GetPosition().y, 3.0f, 1e-5f);
    // Two frames hold at most two steps, so at speed 1 the ball drifts no more than 0.04 from -5.
    // The move itself must leave the velocity as it was.
    EXPECT_LT(body->GetPosition().x, -4.9f);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, AKinematicBodyWithAVelocityMovesItsTransform) {
    Rigidbody2D* body = MakeBody(1.0f, 0.25f);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0.0f, -2.0f});
    StepFrames(60);
    // The body drives the transform here: -2 units a second for one second.
    EXPECT_NEAR(body->GetTransform().GetPosition().y, -2.0f, 1e-3f);
}

}  // namespace
