/*
 * Drops and slides bodies on static floors in a live scene and checks the resting heights,
 * rebounds and speeds that come out, so the material and scale of a collider are judged by their
 * physical effect. Each test builds its objects, steps frames until the motion has played out,
 * then reads a transform or a body. The balls come from MakeBall with a radius of 0.25 before
 * scaling, and the expected heights follow from that radius and the top of the floor.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider;
using engine::GameObject;
using engine::PhysicsMaterial2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

class ColliderTest : public EngineTest {};

// The limits are heights of the ball's underside above the floor, not of its centre. Rebound
// height goes with the square of the bounciness: from a drop of 3, a bounciness of 0.5 gives about
// 0.25 * 3 = 0.75, inside the range 0.5 to 1.0.
struct BounceCase {
    float bounciness;
    float lowestRebound;
    float highestRebound;
};

class BouncinessTest : public EngineTest, public testing::WithParamInterface<BounceCase> {};

TEST_P(BouncinessTest, TheBallReboundsAsHighAsItsBouncinessSays) {
    MakeBox(GetScene(), "Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject* ball = MakeBall(GetScene(), {0.0f, 3.25f});
    ball->GetComponent<Collider>()->SetSharedMaterial({0.4f, GetParam().bounciness});
    auto* log = ball->GetComponent<ContactLog>();

    // The peak is tracked only from the first hit on, so the height of the drop itself cannot pass
    // for a rebound.
    while (log->entries.empty())
        StepFrames(1);
    float peak = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        peak = std::max(peak, ball->GetTransform().GetPosition().y - 0.25f);
    }
    EXPECT_GE(peak, GetParam().lowestRebound);
    EXPECT_LE(peak, GetParam().highestRebound);
}

// Dropped from 3 units above the floor; a full bounce comes back close to that height.
INSTANTIATE_TEST_SUITE_P(Bounciness, BouncinessTest,
                         testing::Values(BounceCase{0.0f, 0.0f, 0.05f},
                                         BounceCase{0.5f, 0.5f, 1.0f},
                                         BounceCase{1.0f, 2.7f, 3.2f}),
                         [](const testing::TestParamInfo<BounceCase>& param) {
                             return "Bounciness" + case_name::Part(param.param.bounciness);
                         });

TEST_F(ColliderTest, FrictionSlowsASlidingBox) {
    GetScene().CreateObject("floor")->AddComponent<BoxCollider2D>()->SetSize({40.0f, 1.0f});
    for (float friction : {0.0f, 1.0f}) {
        GameObject* box = GetScene().CreateObject("box");
        box->GetTransform().SetPosition({0.0f, 0.75f});
        auto* body = box->AddComponent<Rigidbody2D>();
        // The floor keeps its default material, so a friction of 0 on the box alone has to switch
        // friction off for the pair.
        box->AddComponent<BoxCollider2D>()->SetSharedMaterial({friction, 0.0f});
        StepFrames(10);
        body->SetVelocity({3.0f, 0.0f});
        StepFrames(60);
        if (friction == 0.0f) {
            EXPECT_NEAR(body->GetVelocity().x, 3.0f, 0.01f);
        } else {
            EXPECT_NEAR(body->GetVelocity().x, 0.0f, 0.01f);
        }
        // The next box starts at the same place, so this one must be gone first.
        GetScene().Destroy(box);
        StepFrames(1);
    }
}

TEST_F(ColliderTest, SizeFollowsTheLossyScaleOfTheObjectAndItsParents) {
    // A unit box stretched four times by its parent catches a ball that a unit box would miss.
    GameObject* stretch = GetScene().CreateObject("stretch");
    // The floor now spans x from -2 to 2 instead of -0.5 to 0.5. The ball, scaled to a radius of
    // 0.5 at x = 1.5, reaches no further left than x = 1.
    stretch->GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
    GameObject* floor = GetScene().CreateObject("floor", &stretch->GetTransform());
    auto* box = floor->AddComponent<BoxCollider2D>();
    box->SetOffset({0.0f, -0.5f});
    GameObject* ball = MakeBall(GetScene(), {1.5f, 2.0f});
    ball->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});

    StepFrames(90);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.02f);

    // Shrinking at run time rebuilds the shapes: the smaller ball settles lower.
    ball->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    StepFrames(60);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.125f, 0.02f);

    // A ball of scale 0 has no shape left and falls through.
    ball->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    StepFrames(60);
    EXPECT_LT(ball->GetTransform().GetPosition().y, -2.0f);
}

TEST_F(ColliderTest, ACircleGrowsByTheLargerAxisOfANonUniformScale) {
    MakeBox(GetScene(), "Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject* ball = MakeBall(GetScene(), {0.0f, 2.0f});
    // The larger factor wins: the radius becomes 0.25 * 3 = 0.75, and that is the height at which
    // the centre comes to rest.
    ball->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    ball->GetComponent<Rigidbody2D>()->SetAngularDrag(100.0f);
    StepFrames(90);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.75f, 0.02f);
}

}  // namespace
