/*
 * Drives a single ball through real physics and frame steps and checks its speed cap, skin
 * changes, wall bounces, stop below the playfield, smoke and fire states and shrinking rope. The
 * fixture switches gravity off, so a released ball keeps the velocity it was given until a wall, a
 * trigger or the cap changes it. Balls come from the template through NewBall, already dressed in
 * a skin. Tests that need flight call Release first, then step frames and read the ball's state,
 * the pending sounds or the pending vibrations.
 */
#include "game/ball.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/ball_skin.h"
#include "game/ball_test_scene.h"
#include "ui/vibration_utils.h"

namespace {

class BallTest : public EngineTest {
protected:
    // Without gravity the velocities and distances in these tests follow from the release values
    // alone.
    void SetUp() override { GetEngine().GetPhysics().SetGravity({0.0f, 0.0f}); }

    // The skin id must exist in the catalogue, since Skin throws on an unknown one. The ball is
    // not hanging anywhere, so a test that wants it to fly must call Release.
    Ball* NewBall(const std::string& skin = "default", engine::Vec3 position = {}) {
        return ball_test::MakeBall(GetScene(), physics_, ball_test::Skin(skin), position);
    }

    PhysicsSettings physics_;
};

// The fast ball starts at speed 60, from 36 and 48, so a cap of 40 scales both components by 2/3,
// giving 24 and -32. The slow ball has speed 5 and must come through unchanged, which shows that
// the cap is not a fixed target speed. It starts 20 higher, out of the other ball's way.
TEST_F(BallTest, PhysicsStepCapsTheSpeedAtFortyInTheSameDirection) {
    Ball* fast = NewBall();
    Ball* slow = NewBall("default", {0.0f, 20.0f});
    ball_test::Release(*fast, {36.0f, -48.0f});
    ball_test::Release(*slow, {3.0f, 4.0f});
    // The second frame of 1/60 s holds the first fixed step of 0.02 s.
    StepFrames(2);
    EXPECT_NEAR(fast->GetVelocity().x, 24.0f, 1e-3f);
    EXPECT_NEAR(fast->GetVelocity().y, -32.0f, 1e-3f);
    EXPECT_NEAR(slow->GetVelocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(slow->GetVelocity().y, 4.0f, 1e-3f);
}

TEST_F(BallTest, SetParametersReplacesTheSkinObjectAndTakesTheSkinColours) {
    Ball* ball = NewBall("default");
    BallSkin* first = ball->CurrentSkin();
    ASSERT_NE(first, nullptr);
    // The handle reads false once its object is destroyed, so it can be tested after the frame
    // step, when the raw pointer must no longer be followed.
    engine::Handle<BallSkin> firstHandle = first;

    const BallParameters& pig = ball_test::Skin("10");
    ball->SetParameters(pig);
    // The old skin is switched off at once but destroyed only by the frame step below, so two skin
    // objects exist for a moment and only the new one may show.
    EXPECT_FALSE(first->GetGameObject().IsActiveSelf());
    ASSERT_NE(ball->CurrentSkin(), nullptr);
    EXPECT_NE(ball->CurrentSkin(), first);
    // Compares addresses: the ball refers to the catalogue record itself, so the record must
    // outlive the ball.
    EXPECT_EQ(ball->CurrentParameters(), &pig);
    EXPECT_TRUE(ball->CurrentSkin()->GetTransform().IsChildOf(
        ball->references.ballContainer->GetTransform()));
    EXPECT_TRUE(ball->CurrentSkin()->normalState->IsActiveSelf());
    EXPECT_FALSE(ball->CurrentSkin()->fireState->IsActiveSelf());
    EXPECT_EQ(ball->references.trail->GetStartColor(), pig.trailNormalColor);
    EXPECT_EQ(ball->references.trail->GetEndColor(), pig.trailNormalColor);
    EXPECT_EQ(ball->references.line->GetStartColor(), pig.ropeColor);
    EXPECT_FLOAT_EQ(ball->references.trailAnchorOffset, pig.trailAnchorOffset);
    StepFrames(1);
    EXPECT_FALSE(firstHandle);
}

// The walls' inner faces are at x = 2.5 and -2.5, half a unit inside their centres. At speed 10
// the ball meets the first one within a quarter of a second, well inside the 30 frames allowed.
// The second loop allows 120 frames because the ball must then cross the whole gap.
TEST_F(BallTest, SideWallContactsCountBouncesAndColourTheTrail) {
    ball_test::AddSounds(GetScene());
    ball_test::AddBox(GetScene(), "SolidWall", {3.0f, 0.0f}, {1.0f, 20.0f}, false);
    ball_test::AddBox(GetScene(), "SolidWall", {-3.0f, 0.0f}, {1.0f, 20.0f}, false);
    Ball* ball = NewBall();
    ball_test::Release(*ball, {10.0f, 0.0f});
    // Empties the queue, so that the count of one below covers the bounce alone.
    ball_test::TakeSounds(GetEngine());
    const BallParameters& skin = ball_test::Skin("default");

    for (int i = 0; i < 30 && ball->wallBounce == 0; ++i)
        StepFrames(1);
    EXPECT_EQ(ball->wallBounce, 1);
    EXPECT_EQ(ball->references.trail->GetStartColor(), skin.trailBounceColor);
    EXPECT_EQ(ball->references.trail->GetEndColor(), skin.trailBounceColor);
    std::vector<std::string> sounds = ball_test::TakeSounds(GetEngine());
    ASSERT_EQ(sounds.size(), 1u);
    // A result of 0 means that the name starts with "bounce". This accepts any of the three bounce
    // clips and rejects "bigBounce".
    EXPECT_EQ(sounds[0].rfind("bounce", 0), 0u);

    for (int i = 0; i < 120 && ball->wallBounce == 1; ++i)
        StepFrames(1);
    EXPECT_EQ(ball->wallBounce, 2);
}

// The trigger spans y from -2.5 down to -3.5. A final position below -3.5 shows that the ball
// stops on leaving the zone and not on entering it.
TEST_F(BallTest, LeavingTheGameOverZoneStopsTheBallWhereItIs) {
    ball_test::AddBox(GetScene(), "GameOver", {0.0f, -3.0f}, {10.0f, 1.0f}, true);
    Ball* ball = NewBall();
    ball_test::Release(*ball, {0.0f, -15.0f});
    // Clears earlier requests, so that the single vibration found later must come from the zone.
    GetEngine().GetAudio().Drain();
    // Ends as soon as the ball stops falling. The limit of 60 frames keeps a ball that never stops
    // from hanging the test.
    for (int i = 0; i < 60 && ball->GetVelocity().y < 0.0f; ++i)
        StepFrames(1);
    const auto& vibrations = GetEngine().GetAudio().GetPendingVibrations();
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(vibrations[0], VibrationUtils::kStandardVibrationMs);
    EXPECT_EQ(ball->references.rigid2d->GetBodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(ball->GetVelocity(), engine::Vec2(0.0f, 0.0f));
    float y = ball->GetTransform().GetPosition().y;
    EXPECT_LT(y, -3.5f);
    // Ten more frames show that the stop lasts and that nothing moves the kinematic ball on.
    StepFrames(10);
    EXPECT_FLOAT_EQ(ball->GetTransform().GetPosition().y, y);
}

// The three calls build on one another: Smoke hides the trail, Burn replaces smoke with fire and
// swaps the skin's state objects, and StopBurn restores the normal look, rope colour and trail.
TEST_F(BallTest, ChainEffectsSmokeBurnAndGoOut) {
    Ball* ball = NewBall();
    const BallParameters& skin = ball_test::Skin("default");
    BallSkin* look = ball->CurrentSkin();
    engine::GameObject& trail = ball->references.trail->GetGameObject();

    ball->Smoke();
    EXPECT_TRUE(look->smokeParticles->IsPlaying());
    EXPECT_FALSE(trail.IsActiveSelf());

    ball->Burn();
    EXPECT_TRUE(ball->IsBurning());
    EXPECT_FALSE(look->smokeParticles->IsEmitting());
    EXPECT_TRUE(look->fireParticles->IsPlaying());
    EXPECT_TRUE(look->fireState->IsActiveSelf());
    EXPECT_FALSE(look->normalState->IsActiveSelf());
    EXPECT_EQ(ball->references.line->GetStartColor(), skin.ropeFireColor);

    ball->StopBurn();
    EXPECT_FALSE(ball->IsBurning());
    EXPECT_FALSE(look->fireParticles->IsEmitting());
    EXPECT_FALSE(look->fireState->IsActiveSelf());
    EXPECT_TRUE(look->normalState->IsActiveSelf());
    EXPECT_EQ(ball->references.line->GetEndColor(), skin.ropeColor);
    EXPECT_TRUE(trail.IsActiveSelf());
    // The trail must come back empty, or it would draw a streak from where the ball was when the
    // trail was hidden.
    EXPECT_EQ(ball->references.trail->GetPositionCount(), 0);
}

TEST_F(BallTest, CutRopePieceShrinksAFifthOfTheWayEveryFrame) {
    Ball* ball = NewBall();
    ball->references.trailAnchorOffset = 0.0f;
    ball->SetLineSize(1.0f);
    ball->ShrinkLine();
    engine::LineRenderer& line = *ball->references.line;
    // Each frame keeps four fifths of the length, so the expected values are 0.8, 0.64 and 0.512.
    // The shrinking is per frame and not per second.
    float expected = 1.0f;
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        expected *= 0.8f;
        EXPECT_NEAR(engine::Vec3::Distance(line.GetPosition(0), line.GetPosition(1)), expected,
                    1e-4f);
    }
}

}  // namespace
