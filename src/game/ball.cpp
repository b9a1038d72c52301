/*
 * Runs the ball's physics reactions, its look and its end of the rope. While it hangs, BallAnchor
 * makes it a kinematic trigger and moves it through its parent; after a cut it flies as a dynamic
 * body, and the trigger and collision callbacks turn contacts into scoring, bounces or the end of
 * the round. PassHoop closes the loop by asking GameManager for a new anchor and hanging the ball
 * on it. Component handles are tested before use, so a ball with parts unset skips the matching
 * effects.
 */
#include "game/ball.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/ball_anchor.h"
#include "game/ball_parameters.h"
#include "game/ball_skin.h"
#include "game/game_manager.h"
#include "game/hoop.h"
#include "game/player_switches.h"
#include "game/round_ui.h"
#include "game/scoring_rules.h"
#include "game/skin_item.h"
#include "ui/sounds.h"
#include "ui/vibration_utils.h"

namespace {

constexpr float kShrinkFraction = 0.2f;
constexpr float kFinalShrinkDuration = 0.25f;

void PlayBounceCues() {
    if (player_switches::IsVibrationEnabled()) {
        VibrationUtils::Vibrate(VibrationUtils::VibrationType::Medium);
    }
    if (player_switches::IsSoundEnabled()) {
        if (Sounds* sounds = Sounds::instance.Get()) sounds->randomBounce().Play();
    }
}

void Play(const engine::Handle<engine::ParticleSystem>& particles) {
    if (particles) particles->Play();
}

void Stop(const engine::Handle<engine::ParticleSystem>& particles) {
    if (particles) particles->Stop();
}

}  // namespace

// The old skin is removed first, then the new one is made under ballContainer. When there is no
// prefab, container or BallSkin, currentSkin_ stays empty and the skin effects elsewhere do
// nothing.
void Ball::SetParameters(const BallParameters& other) {
    if (BallSkin* old = currentSkin_.Get()) {
        // Hidden at once so that two skins are never drawn; gone at the end of the frame.
        engine::GameObject& oldObject = old->GetGameObject();
        oldObject.SetActive(false);
        oldObject.GetScene().Destroy(&oldObject);
        currentSkin_.Reset();
    }
    // Only the address is kept, so the parameters must outlive their use by this ball.
    currentParameters_ = &other;
    engine::GameObject* container = references.ballContainer.Get();
    if (other.prefab && container) {
        engine::GameObject* skinObject =
            GetGameObject().GetScene().Instantiate(other.prefab, &container->GetTransform());
        currentSkin_ = skinObject ? skinObject->GetComponent<BallSkin>() : nullptr;
    }
    if (BallSkin* skin = currentSkin_.Get()) {
        skin->SetBurning(false);
        skin->SetFlying(false);
    }
    SetTrailColor(other.trailNormalColor);
    SetLineColor(other.ropeColor);
    references.trailAnchorOffset = other.trailAnchorOffset;
}

void Ball::SetAnchor(BallAnchor* a) {
    anchor = a;
}

void Ball::SetTrigger(bool state) {
    if (engine::Collider* collider = references.collider2d.Get()) collider->SetTrigger(state);
}

void Ball::SetBodyType(engine::RigidbodyType2D type) {
    if (engine::Rigidbody2D* body = references.rigid2d.Get()) body->SetBodyType(type);
}

engine::Vec2 Ball::GetVelocity() const {
    engine::Rigidbody2D* body = references.rigid2d.Get();
    return body ? body->GetVelocity() : engine::Vec2{};
}

void Ball::SetVelocity(engine::Vec2 velocity) {
    if (engine::Rigidbody2D* body = references.rigid2d.Get()) body->SetVelocity(velocity);
}

void Ball::SetAngularVelocity(float velocity) {
    if (engine::Rigidbody2D* body = references.rigid2d.Get()) body->SetAngularVelocity(velocity);
}

void Ball::AddForce(engine::Vec2 f) {
    if (engine::Rigidbody2D* body = references.rigid2d.Get()) {
        body->AddImpulse(f * references.impulseForce);
    }
}

void Ball::SetTrailColor(engine::Color c) {
    if (engine::TrailRenderer* trail = references.trail.Get()) {
        trail->SetStartColor(c);
        trail->SetEndColor(c);
    }
}

void Ball::SetLineColor(engine::Color c) {
    if (engine::LineRenderer* line = references.line.Get()) {
        line->SetStartColor(c);
        line->SetEndColor(c);
    }
}

engine::Vec3 Ball::AttachPoint() const {
    const engine::Transform& transform = GetTransform();
    return transform.GetPosition() + engine::Vec3(transform.GetUp() * references.trailAnchorOffset);
}

void Ball::SetLineSize(float size) {
    // Any new size ends a running shrink, so a caller that wants both must set the flag
    // afterwards, as BallAnchor::SetCutAt does.
    isShrinkingLine = false;
    engine::LineRenderer* line = references.line.Get();
    if (!line) return;
    const engine::Transform& transform = GetTransform();
    line->SetPosition(0, AttachPoint());
    line->SetPosition(1, transform.GetPosition() + engine::Vec3(transform.GetUp() * size));
}

void Ball::ShrinkLine() {
    isShrinkingLine = true;
}

// The trail's whole object is switched off here and in Burn; StopBurn is what switches it on
// again.
void Ball::Smoke() {
    if (BallSkin* skin = currentSkin_.Get()) Play(skin->smokeParticles);
    if (engine::TrailRenderer* trail = references.trail.Get()) {
        trail->GetGameObject().SetActive(false);
    }
}

void Ball::Burn() {
    isBurning = true;
    if (BallSkin* skin = currentSkin_.Get()) {
        Stop(skin->smokeParticles);
        Play(skin->fireParticles);
        skin->SetBurning(true);
    }
    if (currentParameters_) SetLineColor(currentParameters_->ropeFireColor);
    if (engine::TrailRenderer* trail = references.trail.Get()) {
        trail->GetGameObject().SetActive(false);
    }
}

void Ball::StopBurn() {
    isBurning = false;
    if (BallSkin* skin = currentSkin_.Get()) {
        Stop(skin->smokeParticles);
        Stop(skin->fireParticles);
        skin->SetBurning(false);
    }
    if (currentParameters_) SetLineColor(currentParameters_->ropeColor);
    if (engine::TrailRenderer* trail = references.trail.Get()) {
        trail->GetGameObject().SetActive(true);
        trail->Clear();
    }
}

void Ball::FixedUpdate() {
    engine::Rigidbody2D* body = references.rigid2d.Get();
    if (!body || body->GetBodyType() != engine::RigidbodyType2D::Dynamic) return;
    engine::Vec2 velocity = body->GetVelocity();
    // Comparing squares spares a square root below the cap: (30, 40) gives 2500 against 1600 and
    // is cut to (24, 32), the same direction at speed 40.
    if (velocity.SqrLength() > kMaxSpeed * kMaxSpeed) {
        body->SetVelocity(velocity.Normalized() * kMaxSpeed);
    }
}

// A hanging ball ties point 1 to the anchor; a ball with neither an anchor nor a running shrink
// leaves point 1 where it was.
void Ball::LateUpdate() {
    engine::LineRenderer* line = references.line.Get();
    if (!line) return;
    engine::Vec3 attach = AttachPoint();
    line->SetPosition(0, attach);
    if (isShrinkingLine) {
        engine::Vec3 end = line->GetPosition(1);
        // Each call takes a fifth of the remaining gap: a length of 1 becomes 0.8, then 0.64.
        line->SetPosition(1, end + (attach - end) * kShrinkFraction);
    } else if (BallAnchor* current = anchor.Get()) {
        line->SetPosition(1, current->GetTransform().GetPosition());
    }
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Wall")) return;
    if (other.CompareTag("GameOver")) {
        if (player_switches::IsVibrationEnabled()) VibrationUtils::StrongVibrate();
        if (GameManager* manager = GameManager::instance.Get()) manager->GameOver();
        return;
    }
    if (other.CompareTag("SkinUnlock")) {
        SkinItem* item = other.GetGameObject().GetComponent<SkinItem>();
        if (!item) return;
        item->PickUp();
        // Honoured like every other cue: a player who turned vibration off gets none.
        if (player_switches::IsVibrationEnabled()) {
            VibrationUtils::Vibrate(VibrationUtils::VibrationType::Strong);
        }
    }
}

void Ball::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("HoopTrigger")) {
        // The hoop counts when the ball leaves its trigger moving down; a ball that goes out
        // upwards, or with no vertical speed, scores nothing.
        if (GetVelocity().y < 0.0f) PassHoop(other);
        return;
    }
    if (other.CompareTag("GameOver")) {
        // The ball moves on through the zone and is frozen on the way out; GameOver was already
        // called on entry.
        SetBodyType(engine::RigidbodyType2D::Kinematic);
        SetVelocity({});
    }
}

void Ball::PassHoop(engine::Collider& hoopTrigger) {
    BallSkin* skin = currentSkin_.Get();
    if (skin) skin->SetFlying(false);
    Hoop* hoop = hoopTrigger.GetGameObject().GetComponentInParent<Hoop>();
    GameManager* manager = GameManager::instance.Get();
    if (!hoop || !manager) return;
    // Switched off before scoring, so this hoop is not passed twice.
    hoop->EnableTrigger(false);
    // wallBounce still holds the bounces of this flight here; it is cleared further down, once the
    // hoop has been told.
    hoop->OnHoopEnter(wallBounce > 0);
    if (skin && manager->chainPerfect >= scoring_rules::kBurnChain) Play(skin->ashesParticles);

    engine::Vec3 hoopPosition = hoop->GetTransform().GetPosition();
    if (hoop->IsFinal()) {
        if (player_switches::IsVibrationEnabled()) VibrationUtils::StrongVibrate();
        manager->LevelSuccess();
        engine::tweens::Scale(GetTransform(), 0.0f, kFinalShrinkDuration);
        // The final hoop gives no new anchor, so the ball is stopped where it is and made
        // kinematic while it shrinks away over a quarter of a second.
        SetVelocity({});
        SetBodyType(engine::RigidbodyType2D::Kinematic);
        HideParticles();
        return;
    }
    // AddTarget reads the ball's velocity to choose the first swing direction, so nothing may stop
    // the ball before this call.
    if (BallAnchor* next = manager->AddAnchor(hoopPosition)) next->AddTarget(*this);
    manager->RepositionCamera(hoopPosition.y);
    manager->AddNextHoop(hoopPosition.y);
    wallBounce = 0;
    if (engine::TrailRenderer* trail = references.trail.Get()) {
        // Only the start colour goes back now; the end colour follows when the anchor's drop
        // finishes, in BallAnchor::AnimateDrop.
        if (currentParameters_) trail->SetStartColor(currentParameters_->trailNormalColor);
    }
}

void Ball::HideParticles() {
    BallSkin* skin = currentSkin_.Get();
    if (!skin) return;
    for (const auto* particles :
         {&skin->ashesParticles, &skin->fireParticles, &skin->smokeParticles}) {
        if (*particles) (*particles)->GetGameObject().SetActive(false);
    }
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider;
    if (!other) return;
    if (other->CompareTag("HoopCollider")) {
        // The tagged collider may sit on a child object, so the Hoop is looked up through its
        // parents.
        if (Hoop* hoop = other->GetGameObject().GetComponentInParent<Hoop>()) {
            hoop->OnCollideBorder();
        }
        PlayBounceCues();
        return;
    }
    if (other->CompareTag("SolidWall")) {
        // The count feeds the next PassHoop. Without parameters the trail colour and the text are
        // skipped, but the bounce still counts and its cues play.
        ++wallBounce;
        if (currentParameters_) {
            SetTrailColor(currentParameters_->trailBounceColor);
            if (RoundUI* ui = RoundUI::Current()) {
                ui->ShowBounce(GetTransform().GetPosition(), currentParameters_->bounceTextColor,
                               currentParameters_->bounceTextShadowColor);
            }
        }
        PlayBounceCues();
    }
}
