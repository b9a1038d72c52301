/*
 * Holds the ball on a rope, swings it and lets it go. A ball is attached through
 * ResetAnchorWithBall, which puts it in the container, stops its physics and resets the state
 * flags; tweens then lower the container and turn the anchor, so the ball moves as a child of
 * both. Swings chain through StartSwing and ContinuePendulum, with pendulumTween holding the
 * current one, until isCut is set. Update measures the ball's movement and turns a pointer press
 * into SetCutAt, which splits the rope drawing and calls CutTheRope to launch the ball with that
 * movement.
 */
#include "game/ball_anchor.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "game/ball_skin.h"
#include "game/game_manager.h"
#include "game/round_events.h"
#include "ui/ui_utils.h"

namespace {

constexpr float kFirstRopeSize = 9.0f;
constexpr float kDropDuration = 0.2f;
constexpr float kSwayAngle = 5.0f;
constexpr float kSwayStartDuration = 0.5f;
constexpr float kSwayHalfPeriod = 1.0f;
constexpr float kHalfSwingDuration = 0.5f;
constexpr float kFullSwingDuration = 1.0f;
constexpr float kLineRetractDuration = 0.2f;
// Turns the last frame's displacement into a displacement per 1/30 s.
constexpr float kMomentumFrameRate = 30.0f;

}  // namespace

// The first ball drops 9 units in 0.2 s and can be cut only after that; then the anchor eases to
// -5 and sways between 5 and -5 until it is cut.
void BallAnchor::AddFirstTarget(Ball& b) {
    isFirstBall = true;
    target = &b;
    ResetAnchorWithBall();
    pendulumTween.Kill();
    engine::GameObject* container = references.ballContainer.Get();
    if (!container) return;
    container->GetTransform().SetLocalPosition({});
    engine::tweens::LocalMove(container->GetTransform(), {0.0f, -kFirstRopeSize, 0.0f},
                              kDropDuration)
        .OnComplete([this] {
            canBeReleased = true;
            // Kept as the swing tween so that a cut stops the sway from starting.
            pendulumTween =
                engine::tweens::Rotate(GetTransform(), -kSwayAngle, kSwayStartDuration)
                    .SetEase(engine::Ease::OutSine)
                    .OnComplete([this] {
                        if (isCut) return;
                        // The sway starts at -5, so one loop is over to 5 and back, one second
                        // each way, and ends where the next begins.
                        engine::Sequence sway = engine::Engine::Get().GetTweens().NewSequence();
                        sway.Append(
                                engine::tweens::Rotate(GetTransform(), kSwayAngle, kSwayHalfPeriod)
                                    .SetEase(engine::Ease::InOutSine))
                            .Append(
                                engine::tweens::Rotate(GetTransform(), -kSwayAngle, kSwayHalfPeriod)
                                    .SetEase(engine::Ease::InOutSine))
                            .SetLoops(-1)
                            .SetTarget(&GetTransform(), GetGameObject().GetLifeToken());
                        pendulumTween = sway;
                    });
        });
}

// The reset comes first because it picks the swing direction and clears canBeReleased, which the
// pendulum started by AnimateDrop sets again.
void BallAnchor::AddTarget(Ball& b) {
    target = &b;
    ResetAnchorWithBall();
    pendulumTween.Kill();
    AnimateDrop();
}

void BallAnchor::SetTarget(Ball& b) {
    target = &b;
    ResetAnchorWithBall();
}

void BallAnchor::ChangeTarget(Ball& b) {
    // The reset overwrites these three flags, but the running swing is not restarted here, so they
    // are put back to keep matching it.
    bool releasable = canBeReleased;
    bool cut = isCut;
    bool goingLeft = isGoingLeft;
    target = &b;
    ResetAnchorWithBall();
    canBeReleased = releasable;
    isCut = cut;
    isGoingLeft = goingLeft;
}

void BallAnchor::ResetAnchorWithBall() {
    Ball* ball = target.Get();
    engine::GameObject* container = references.ballContainer.Get();
    if (!ball || !container) return;
    // Straightened before the ball is placed, so lastPosition is taken with the rope hanging
    // straight down.
    GetTransform().SetRotation(0.0f);

    engine::Transform& ballTransform = ball->GetTransform();
    ballTransform.SetParent(&container->GetTransform());
    ball->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ball->SetTrigger(true);
    // Read before the velocity is zeroed on the next line; the sign of its x picks the swing
    // direction at the end.
    lastVelocity = ball->GetVelocity();
    ball->SetVelocity({});
    ball->SetAngularVelocity(0.0f);
    ballTransform.SetLocalPosition({});
    ballTransform.SetLocalRotation(0.0f);
    // The momentum is measured from here, not from wherever the ball was last seen.
    lastPosition = ballTransform.GetPosition();
    momentum = {};

    ball->SetLineSize(references.ropeSize);
    // While the ball hangs, its own line draws the whole rope, so the anchor's line has no length
    // until a cut.
    SetLineSize(0.0f);
    ball->anchor = this;

    const BallParameters* parameters = ball->CurrentParameters();
    if (parameters) {
        if (engine::SpriteRenderer* point = references.point.Get()) {
            float scale = parameters->anchorScale;
            point->GetTransform().SetLocalScale({scale, scale, scale});
        }
        if (ball->IsBurning()) {
            SetSprite(parameters->anchorFireSprite);
            SetColor(parameters->anchorFireColor, parameters->ropeFireColor);
        } else {
            SetSprite(parameters->anchorSprite);
            SetColor(parameters->anchorColor, parameters->ropeColor);
        }
    }
    canBeReleased = false;
    isCut = false;
    isGoingLeft = lastVelocity.x < 0.0f;
}

void BallAnchor::SetSprite(std::shared_ptr<const engine::Sprite> s) {
    if (engine::SpriteRenderer* point = references.point.Get()) point->SetSprite(std::move(s));
}

void BallAnchor::SetColor(engine::Color anchorColor, engine::Color ropeColor) {
    if (engine::SpriteRenderer* point = references.point.Get()) point->SetColor(anchorColor);
    if (engine::LineRenderer* line = references.line.Get()) {
        line->SetStartColor(ropeColor);
        line->SetEndColor(ropeColor);
    }
}

void BallAnchor::AnimateDrop() {
    // From here this is just the drop direction; AddTarget has already had isGoingLeft set from
    // the ball's real velocity.
    lastVelocity = {0.0f, -1.0f};
    engine::GameObject* container = references.ballContainer.Get();
    if (container) {
        container->GetTransform().SetLocalPosition({});
        engine::tweens::LocalMove(container->GetTransform(),
                                  engine::Vec3(lastVelocity * references.ropeSize), kDropDuration)
            .OnComplete([this] {
                Ball* ball = target.Get();
                if (!ball || !ball->CurrentParameters()) return;
                ball->SetTrailColor(ball->CurrentParameters()->trailNormalColor);
            });
    }
    AnimatePendulum();
}

void BallAnchor::StartSwing(float angle, float duration, engine::Ease ease) {
    pendulumTween =
        engine::tweens::Rotate(GetTransform(), angle, duration).SetEase(ease).OnComplete([this] {
            ContinuePendulum();
        });
}

void BallAnchor::AnimatePendulum() {
    canBeReleased = true;
    // The first swing covers half the arc, from straight down to one side, so it gets half the
    // time of a full one.
    StartSwing(isGoingLeft ? -kSwingAngle : kSwingAngle, kHalfSwingDuration, engine::Ease::OutSine);
}

void BallAnchor::ContinuePendulum() {
    if (isCut) return;
    isGoingLeft = !isGoingLeft;
    pendulumTween.Kill();
    StartSwing(isGoingLeft ? -kSwingAngle : kSwingAngle, kFullSwingDuration,
               engine::Ease::InOutSine);
}

void BallAnchor::OnCollideWall() {
    if (isCut) return;
    isGoingLeft = !isGoingLeft;
    pendulumTween.Kill();
    float angle = engine::WrapAngle(GetTransform().GetRotation());
    // The time grows with the distance from the middle: 0.5 s when hanging straight, 0.75 s at
    // half of kSwingAngle and 1 s at the full angle.
    float duration = kHalfSwingDuration + engine::Lerp(0.0f, 0.5f, std::fabs(angle) / kSwingAngle);
    StartSwing(isGoingLeft ? -kSwingAngle : kSwingAngle, duration, engine::Ease::OutSine);
}

void BallAnchor::SetCutAt(engine::Vec2 position) {
    Ball* ball = target.Get();
    if (isCut || !ball || !canBeReleased) return;
    GameManager* manager = GameManager::instance.Get();
    if (manager && !manager->hasGameStarted) manager->GameStart();

    engine::Vec3 cutPoint(position.x, position.y, 0.0f);
    ball->anchor.Reset();
    // The two pieces meet at the cut: on a rope of 4 cut in the middle, each line gets length 2
    // and then shrinks towards its own end.
    ball->SetLineSize(engine::Vec3::Distance(ball->GetTransform().GetPosition(), cutPoint));
    ball->isShrinkingLine = true;
    SetLineSize(engine::Vec3::Distance(GetTransform().GetPosition(), cutPoint));
    ShrinkLine();
    CutTheRope();
    if (manager) manager->ShowCutAt(cutPoint, GetTransform().GetRotation());
}

void BallAnchor::CutTheRope() {
    Ball* ball = target.Get();
    isCut = true;
    pendulumTween.Kill();
    if (!ball) return;
    engine::Transform& ballTransform = ball->GetTransform();
    engine::tweens::KillTweens(ballTransform);

    ballTransform.SetParent(nullptr, true);
    ball->SetBodyType(engine::RigidbodyType2D::Dynamic);
    ball->SetVelocity({});
    ball->SetTrigger(false);
    if (BallSkin* skin = ball->CurrentSkin()) skin->SetFlying(true);

    if (isFirstBall) {
        ball->AddForce({0.0f, -1.0f});
        isFirstBall = false;
    } else {
        // Scales the last movement to a 1/30 s step, so that pushes compare across frame rates:
        // 0.1 units in 1/60 s gives 0.1 * 2 = 0.2, before cutSensitivity. A zero delta time gives
        // infinity or NaN, which the next line turns into no push.
        engine::Vec3 f = momentum * references.cutSensitivity *
                         (1.0f / (momentumDeltaTime * kMomentumFrameRate));
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) f = {};
        // Capped at length 1, so the push is at most impulseForce.
        if (f.Length() >= 1.0f) f = f.Normalized();
        ball->AddForce({f.x, f.y});
    }
    target.Reset();

    RoundEvents::RopeCut();
}

void BallAnchor::SetLineSize(float size) {
    engine::LineRenderer* line = references.line.Get();
    if (!line) return;
    const engine::Transform& transform = GetTransform();
    engine::Vec3 position = transform.GetPosition();
    line->SetPosition(0, position);
    line->SetPosition(1, position - engine::Vec3(transform.GetUp() * size));
}

void BallAnchor::ShrinkLine() {
    engine::LineRenderer* line = references.line.Get();
    if (!line) return;
    engine::Transform* transform = &GetTransform();
    // The end point slides to where the anchor is now. The lambdas hold a bare pointer to the
    // line, so the tween carries the line's life token.
    engine::Engine::Get()
        .GetTweens()
        .To([line] { return line->GetPosition(1); },
            [line](engine::Vec3 p) { line->SetPosition(1, p); }, transform->GetPosition(),
            kLineRetractDuration)
        .SetTarget(transform, line->GetLifeToken());
}

void BallAnchor::Update() {
    Ball* ball = target.Get();
    if (!ball || !canBeReleased) return;
    engine::Engine& engine = engine::Engine::Get();
    engine::Vec3 ballPosition = ball->GetTransform().GetPosition();
    // Measured before the input is read, so a cut in this frame launches the ball with this
    // frame's movement.
    momentumDeltaTime = engine.GetTime().GetDeltaTime();
    momentum = ballPosition - lastPosition;
    lastPosition = ballPosition;

    engine::Input& input = engine.GetInput();
    if (input.GetPointerDown() && !UIUtils::IsPointerOverUIObject(input.GetPointerPosition())) {
        engine::Vec3 anchorPosition = GetTransform().GetPosition();
        engine::Vec3 middle = anchorPosition + (ballPosition - anchorPosition) * 0.5f;
        SetCutAt(middle.xy());
    }
}

void BallAnchor::LateUpdate() {
    if (engine::LineRenderer* line = references.line.Get()) {
        // Only the top follows the anchor here; point 1 belongs to SetLineSize and ShrinkLine.
        line->SetPosition(0, GetTransform().GetPosition());
    }
}
