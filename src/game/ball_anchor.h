#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class LineRenderer;
class Scene;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Ball;

/// The fixed point a rope hangs from. The ball hangs in its container one rope length below it
/// and swings as the anchor turns (tweens, not physics); a tap outside the UI cuts the rope at
/// its middle and throws the ball in the direction of its swing.
class BallAnchor : public engine::Component {
public:
    struct EditorReferences {
        /// Rope length of every anchor but the first.
        float ropeSize = 2.0f;
        /// The anchor's piece of the rope: point 0 at the anchor.
        engine::Handle<engine::LineRenderer> line;
        /// The visible knob.
        engine::Handle<engine::SpriteRenderer> point;
        /// Multiplier of the swing momentum in the release impulse.
        float cutSensitivity = 2.0f;
        /// Carries the ball, one rope length below the anchor.
        engine::Handle<engine::GameObject> ballContainer;
    };

    /// Half-swing angle of the pendulum, degrees.
    static constexpr float kSwingAngle = 50.0f;

    EditorReferences references;
    engine::Handle<Ball> target;
    engine::Vec2 lastVelocity;
    engine::Vec3 lastPosition;
    bool canBeReleased = false;
    bool isCut = false;
    bool isFirstBall = false;
    /// Current swing direction: true towards -50 degrees, false towards +50.
    bool isGoingLeft = false;
    float momentumDeltaTime = 0.0f;
    /// The ball's displacement during the last frame.
    engine::Vec3 momentum;
    engine::Tween pendulumTween;

    /// The round's first anchor: a 9-unit drop, then a gentle sway until the first tap.
    void AddFirstTarget(Ball& b);
    /// Catches the ball: it drops onto the rope and swings at once.
    void AddTarget(Ball& b);
    /// Attaches without animation.
    void SetTarget(Ball& b);
    /// Attaches keeping canBeReleased, isCut and isGoingLeft.
    void ChangeTarget(Ball& b);
    /// The attach steps shared by the operations above; target must be set.
    void ResetAnchorWithBall();
    void SetSprite(std::shared_ptr<const engine::Sprite> s);
    void SetColor(engine::Color anchorColor, engine::Color ropeColor);
    void AnimateDrop();
    void AnimatePendulum();
    void ContinuePendulum();
    /// Reverses the swing early, faster from the centre.
    void OnCollideWall();
    /// Cuts the rope at `position`; ignored when cut, empty or not yet releasable.
    void SetCutAt(engine::Vec2 position);
    /// Releases the ball with its impulse.
    void CutTheRope();
    /// The anchor's piece runs from the anchor to `size` below it.
    void SetLineSize(float size);
    /// Retracts the anchor's piece into the anchor over 0.2 s.
    void ShrinkLine();

    void Update() override;
    void LateUpdate() override;

private:
    void StartSwing(float angle, float duration, engine::Ease ease);
};

/// The pooled anchor: tag "Anchor", its knob, its rope piece and the ball container.
engine::GameObject* AnchorTemplate(engine::Scene& scene, engine::Transform* parent);
