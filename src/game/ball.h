#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
class TrailRenderer;
}  // namespace engine
class BallAnchor;
class BallParameters;
class BallSkin;
struct PhysicsSettings;

/// The one ball of a round. Hanging on a rope it is a kinematic trigger that its anchor swings;
/// cut loose it is a dynamic body that scores by leaving a hoop's trigger downwards, loses the
/// perfect on a rim, counts side-wall bounces, collects skin pick-ups and ends the round in the
/// game-over zone. It draws its piece of the rope and a trail, and wears the skin object of its
/// current BallParameters.
class Ball : public engine::Component {
public:
    struct EditorReferences {
        /// Child under which the skin object is made.
        engine::Handle<engine::GameObject> ballContainer;
        engine::Handle<engine::Rigidbody2D> rigid2d;
        engine::Handle<engine::Collider> collider2d;
        /// Scale of every impulse given by AddForce.
        float impulseForce = 0.0f;
        /// The ball's piece of the rope: point 0 at the attach point.
        engine::Handle<engine::LineRenderer> line;
        engine::Handle<engine::TrailRenderer> trail;
        /// Overwritten from the skin by SetParameters.
        float trailAnchorOffset = 0.0f;
    };

    /// Speed cap of the flying ball, in units per second.
    static constexpr float kMaxSpeed = 40.0f;

    EditorReferences references;
    /// The anchor it hangs on; absent while flying. Set by the anchor.
    engine::Handle<BallAnchor> anchor;
    /// True after a cut: the rope piece shrinks into the ball.
    bool isShrinkingLine = false;
    /// Side-wall contacts since the ball last left a hoop.
    int32_t wallBounce = 0;
    bool isBurning = false;

    const BallParameters* CurrentParameters() const { return currentParameters_; }
    BallSkin* CurrentSkin() const { return currentSkin_.Get(); }
    bool IsBurning() const { return isBurning; }

    /// Replaces the skin object with one of `other`'s and takes its trail, rope and attach
    /// offset.
    void SetParameters(const BallParameters& other);
    void SetAnchor(BallAnchor* a);
    void SetTrigger(bool state);
    void SetBodyType(engine::RigidbodyType2D type);
    engine::Vec2 GetVelocity() const;
    void SetVelocity(engine::Vec2 velocity);
    void SetAngularVelocity(float velocity);
    /// An impulse of f times impulseForce.
    void AddForce(engine::Vec2 f);
    void SetTrailColor(engine::Color c);
    void SetLineColor(engine::Color c);
    /// The rope piece runs from the attach point to `size` above the ball's centre.
    void SetLineSize(float size);
    void ShrinkLine();
    /// Chain of 3: smoke, no trail.
    void Smoke();
    /// Chain of 4 and more: fire look and rope, no trail.
    void Burn();
    /// Back to the normal look, rope and a fresh trail.
    void StopBurn();

    /// The ball's centre plus its up direction times trailAnchorOffset.
    engine::Vec3 AttachPoint() const;

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void PassHoop(engine::Collider& hoopTrigger);
    void HideParticles();

    const BallParameters* currentParameters_ = nullptr;
    engine::Handle<BallSkin> currentSkin_;
};

/// The ball: a circle body with the designer's physics values, its rope piece, its trail and a
/// container for the skin object.
engine::Template MakeBallTemplate(const PhysicsSettings& physics);
