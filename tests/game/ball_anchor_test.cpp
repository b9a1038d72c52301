/*
 * Hangs one ball on one anchor in a real engine scene and checks how the rope takes the ball,
 * swings it and lets it go. A test attaches the ball with AddTarget or AddFirstTarget, steps
 * frames so the drop and swing can run, then cuts by pointer input or by a direct call. The
 * outcome is read from the ball's body type and velocity, the two rope pieces and the anchor's
 * angle. Times are given in frames, 60 to the second.
 */
#include "game/ball_anchor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_scene.h"
#include "game/ball.h"
#include "game/ball_test_scene.h"
#include "support/case_name.h"

namespace {

class BallAnchorTest : public EngineTest {
protected:
    void SetUp() override {
        // An impulse of 10 on a mass of 2 gives a speed of 5. The two numbers differ from each
        // other and from 1, so an impulse used without the division shows up.
        physics_.ball.impulseForce = 10.0f;
        physics_.ball.mass = 2.0f;
        ball_ = ball_test::MakeBall(GetScene(), physics_, ball_test::Skin("default"),
                                    {0.0f, 8.0f, 0.0f});
        // The anchor starts at the ball's own position, so the drop after attaching covers the
        // full length of the rope.
        anchor_ = NewAnchor({0.0f, 8.0f, 0.0f});
    }

    BallAnchor* NewAnchor(engine::Vec3 position) {
        engine::GameObject* object = GetScene().Instantiate(AnchorTemplate, position, 0.0f);
        return object->GetComponent<BallAnchor>();
    }

    void Tap() {
        // The frame between press and release lets the anchor see the press; the one after the
        // release leaves the pointer up, so that a following press counts as new.
        GetEngine().GetInput().PressPointer({540.0f, 960.0f});
        StepFrames(1);
        GetEngine().GetInput().ReleasePointer({540.0f, 960.0f});
        StepFrames(1);
    }

    // The tests compare with signed angles such as -50, so the rotation is wrapped before it is
    // read.
    float AnchorAngle() const { return engine::WrapAngle(anchor_->GetTransform().GetRotation()); }

    PhysicsSettings physics_;
    Ball* ball_ = nullptr;
    BallAnchor* anchor_ = nullptr;
};

TEST_F(BallAnchorTest, FirstTapReleasesTheBallStraightDownWithTheWholeImpulse) {
    anchor_->AddFirstTarget(*ball_);
    StepFrames(15);  // the 0.2 s drop onto the long first rope
    ASSERT_TRUE(anchor_->canBeReleased);
    // The anchor is at y = 8, so y = -1 means a first rope 9 long.
    EXPECT_NEAR(ball_->GetTransform().GetPosition().y, -1.0f, 1e-3f);

    GetEngine().GetInput().PressPointer({100.0f, 100.0f});
    StepFrames(1);
    EXPECT_TRUE(anchor_->isCut);
    EXPECT_FALSE(anchor_->target);
    EXPECT_FALSE(anchor_->isFirstBall);
    // From the cut on physics owns the ball: it has no parent to drag it along, a dynamic body
    // that gravity can move, and a solid collider.
    EXPECT_EQ(ball_->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(ball_->references.rigid2d->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(ball_->references.collider2d->IsTrigger());
    // No physics step since the cut: the velocity is the impulse over the mass.
    EXPECT_NEAR(ball_->GetVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(ball_->GetVelocity().y, -physics_.ball.impulseForce / physics_.ball.mass, 1e-4f);
}

// After AddFirstTarget the rope can be cut only when the drop has ended. Here one frame has
// passed, so the press is lost and the ball stays the target.
TEST_F(BallAnchorTest, TapsBeforeTheFirstDropHasEndedAreIgnored) {
    anchor_->AddFirstTarget(*ball_);
    GetEngine().GetInput().PressPointer({100.0f, 100.0f});
    StepFrames(1);
    EXPECT_FALSE(anchor_->isCut);
    EXPECT_TRUE(anchor_->target);
}

TEST_F(BallAnchorTest, TapsOverTheInterfaceAreIgnored) {
    engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "ui");
    // The panel covers x 340 to 740 and y 760 to 1160 of the 1080 by 1920 screen: (540, 960) lies
    // on it, (20, 20) beside it.
    engine::RectTransform* panel = ui_test::AddElement(GetScene(), "panel", canvas->GetGameObject(),
                                                       {0.0f, 0.0f}, {400.0f, 400.0f});
    panel->GetGameObject().AddComponent<engine::Image>();
    anchor_->AddTarget(*ball_);
    StepFrames(1);
    // The canvas is the whole screen; its centre holds the panel.
    GetEngine().GetInput().PressPointer({540.0f, 960.0f});
    StepFrames(1);
    // AddTarget allows a cut at once, so it is the panel that holds this press back and not an
    // unfinished drop.
    EXPECT_FALSE(anchor_->isCut);
    GetEngine().GetInput().ReleasePointer({540.0f, 960.0f});
    StepFrames(1);
    GetEngine().GetInput().PressPointer({20.0f, 20.0f});
    StepFrames(1);
    EXPECT_TRUE(anchor_->isCut);
}

// Unlike the first anchor, a later one can be cut from the moment the ball is attached, even in
// the middle of the drop.
TEST_F(BallAnchorTest, ATapWhileTheBallStillDropsOntoANewAnchorCutsTheRope) {
    anchor_->AddTarget(*ball_);
    EXPECT_TRUE(anchor_->canBeReleased);
    Tap();
    EXPECT_TRUE(anchor_->isCut);
    EXPECT_EQ(ball_->references.rigid2d->GetBodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(BallAnchorTest, TheFirstSwingContinuesTheBallsHorizontalDirection) {
    struct Case {
        float vx;
        bool goingLeft;
        float firstSide;
    };
    // Both cases share one ball and one anchor, so each ends with a cut that frees them for the
    // next.
    for (Case c : {Case{-3.0f, true, -50.0f}, Case{3.0f, false, 50.0f}}) {
        SCOPED_TRACE(c.vx);
        // The flight velocity has to be set before AddTarget, which picks the side of the first
        // swing from the sign of x and then stops the ball. With x = -3 the anchor is at -50
        // degrees after 30 frames and at 50 after 90.
        ball_test::Release(*ball_, {c.vx, -5.0f});
        anchor_->AddTarget(*ball_);
        EXPECT_EQ(anchor_->isGoingLeft, c.goingLeft);
        EXPECT_EQ(ball_->GetVelocity(), engine::Vec2(0.0f, 0.0f));
        StepFrames(30);  // the half swing of 0.5 s
        EXPECT_NEAR(AnchorAngle(), c.firstSide, 0.5f);
        StepFrames(60);  // a full swing of 1 s to the other side
        EXPECT_NEAR(AnchorAngle(), -c.firstSide, 0.5f);
        anchor_->CutTheRope();
    }
}

TEST_F(BallAnchorTest, TheDropHangsTheBallOneRopeBelowTheAnchor) {
    anchor_->AddTarget(*ball_);
    StepFrames(15);
    engine::Vec3 offset =
        ball_->GetTransform().GetPosition() - anchor_->GetTransform().GetPosition();
    // The anchor is already swinging while the ball drops, so the distance is compared and not the
    // height.
    EXPECT_NEAR(offset.Length(), anchor_->references.ropeSize, 1e-3f);
    EXPECT_EQ(ball_->anchor, anchor_);
    // While it hangs, the rope moves the ball: a kinematic body ignores gravity and a trigger
    // collider does not push against the rim or walls.
    EXPECT_EQ(ball_->references.rigid2d->GetBodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(ball_->references.collider2d->IsTrigger());
}

TEST_F(BallAnchorTest, TheCutPointIsTheMiddleOfTheRope) {
    // With no offset the ball's end of the rope is the ball's centre, so the halfway point between
    // the two objects is also the middle of the rope.
    ball_->references.trailAnchorOffset = 0.0f;
    anchor_->AddTarget(*ball_);
    StepFrames(20);
    engine::Vec3 anchorPosition = anchor_->GetTransform().GetPosition();
    engine::Vec3 ballPosition = ball_->GetTransform().GetPosition();
    engine::Vec3 middle = anchorPosition + (ballPosition - anchorPosition) * 0.5f;
    anchor_->SetCutAt(middle.xy());
    engine::LineRenderer& ballPiece = *ball_->references.line;
    engine::LineRenderer& anchorPiece = *anchor_->references.line;
    EXPECT_NEAR(engine::Vec3::Distance(ballPiece.GetPosition(1), middle), 0.0f, 1e-4f);
    // The rope is 2 long, so a cut in the middle leaves two pieces of 1.
    EXPECT_NEAR(engine::Vec3::Distance(ballPiece.GetPosition(0), ballPiece.GetPosition(1)), 1.0f,
                1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(anchorPiece.GetPosition(1), middle), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(anchorPiece.GetPosition(0), anchorPiece.GetPosition(1)),
                1.0f, 1e-4f);
    EXPECT_TRUE(ball_->isShrinkingLine);
    EXPECT_FALSE(ball_->anchor);
    // The anchor's piece retracts into the anchor within 0.2 s.
    StepFrames(15);
    EXPECT_NEAR(engine::Vec3::Distance(anchorPiece.GetPosition(1), anchorPosition), 0.0f, 1e-4f);
}

// One displacement of the last frame and the share of the impulse it must give, before the
// division by the mass.
struct ImpulseCase {
    engine::Vec3 momentum;
    engine::Vec2 expected;  // times impulseForce
};

class BallAnchorImpulseTest : public BallAnchorTest,
                              public testing::WithParamInterface<ImpulseCase> {};

TEST_P(BallAnchorImpulseTest, TheReleaseImpulseFollowsTheLastFramesDisplacement) {
    anchor_->AddTarget(*ball_);
    StepFrames(20);
    const ImpulseCase& c = GetParam();
    // Set after the last stepped frame and directly before the cut, so that no further swing frame
    // can replace the values.
    anchor_->momentum = c.momentum;
    anchor_->momentumDeltaTime = 1.0f / 60.0f;
    anchor_->CutTheRope();
    engine::Vec2 velocity = ball_->GetVelocity();
    // For a momentum of (0.3, 0.4) the length 0.5 counts as 2 and is cut to 1, leaving (0.6, 0.8);
    // times 10 / 2 the ball flies at (3, 4).
    float scale = physics_.ball.impulseForce / physics_.ball.mass;
    EXPECT_NEAR(velocity.x, c.expected.x * scale, 1e-3f);
    EXPECT_NEAR(velocity.y, c.expected.y * scale, 1e-3f);
}

// At 60 frames per second with a cut sensitivity of 2 the displacement counts four times; a
// length of 1 or more is cut down to 1.
INSTANTIATE_TEST_SUITE_P(Cases, BallAnchorImpulseTest,
                         testing::Values(ImpulseCase{{0.1f, 0.0f, 0.0f}, {0.4f, 0.0f}},
                                         ImpulseCase{{-0.5f, 0.0f, 0.0f}, {-1.0f, 0.0f}},
                                         ImpulseCase{{0.3f, 0.4f, 0.0f}, {0.6f, 0.8f}},
                                         ImpulseCase{{0.0f, -0.001f, 0.0f}, {0.0f, -0.004f}},
                                         ImpulseCase{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}}),
                         [](const testing::TestParamInfo<ImpulseCase>& param) {
                             // The last two cases share an x of 0, so y is joined in as well:
                             // googletest needs a different name for each case.
                             return case_name::Join(
                                 "Momentum" + case_name::Part(param.param.momentum.x),
                                 case_name::Part(param.param.momentum.y));
                         });

TEST_F(BallAnchorTest, AFrameOfZeroLengthReleasesWithoutImpulse) {
    anchor_->AddTarget(*ball_);
    StepFrames(20);
    anchor_->momentum = {0.2f, 0.0f, 0.0f};
    // A displacement over no time has no speed. The ball must start from rest and not with the
    // infinity a division by zero would give.
    anchor_->momentumDeltaTime = 0.0f;
    anchor_->CutTheRope();
    EXPECT_EQ(ball_->GetVelocity(), engine::Vec2(0.0f, 0.0f));
}

TEST_F(BallAnchorTest, TheCutStopsTheSwing) {
    anchor_->AddTarget(*ball_);
    StepFrames(20);
    Tap();
    float angle = AnchorAngle();
    // 90 frames are longer than a full swing of 1 s, so a swing that still ran would have changed
    // the angle.
    StepFrames(90);
    EXPECT_FLOAT_EQ(AnchorAngle(), angle);
    EXPECT_FALSE(anchor_->pendulumTween.IsActive());
}

TEST_F(BallAnchorTest, TheFirstAnchorSwaysGentlyUntilTheFirstTap) {
    anchor_->AddFirstTarget(*ball_);
    float widest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        // The turning point can fall on any frame, so the largest angle over 4 s is kept. It is 5
        // degrees here, against 50 on later anchors.
        widest = std::max(widest, std::fabs(AnchorAngle()));
    }
    EXPECT_NEAR(widest, 5.0f, 0.1f);
    EXPECT_FALSE(anchor_->isCut);
}

}  // namespace
