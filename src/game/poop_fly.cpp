/*
 * Steers by acceleration: each frame the velocity is pulled towards the target plus a random
 * offset, and then moves the fly. The offset and the varied force, both drawn in Start, keep the
 * flies of one swarm from moving alike.
 */
#include "game/poop_fly.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace {

constexpr float kNearDistance = 5.0f;
constexpr float kBrakeRate = 5.0f;

}  // namespace

void PoopFly::Start() {
    engine::Random& random = engine::Engine::Get().GetRandom();
    float x = random.Range(-1.0f, 1.0f);
    float y = random.Range(-1.0f, 1.0f);
    _offset = {x, y, 0.0f};
    force += random.Range(-2.0f, 2.0f);
}

void PoopFly::Update() {
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    float dt = engine::Engine::Get().GetTime().GetDeltaTime();
    engine::Transform& transform = GetTransform();
    engine::Vec3 targetPosition = followed->GetTransform().GetPosition();
    engine::Vec3 to = targetPosition + _offset - transform.GetPosition();
    _velocity += to.Normalized() * force * dt;
    // Beyond kNearDistance the speed has no limit, so a distant fly can catch up.
    if (to.Length() < kNearDistance && _velocity.Length() > maxVelocity) {
        // Takes away a share of the excess speed: at dt 0.02 the share is 0.1, so 15 against a top
        // speed of 10 becomes 14.5. The clamp stops a frame longer than 0.2 s from braking below
        // the top speed.
        _velocity += (_velocity.Normalized() * maxVelocity - _velocity) *
                     std::clamp(kBrakeRate * dt, 0.0f, 1.0f);
    }
    transform.SetPosition(transform.GetPosition() + _velocity * dt);
    if (engine::SpriteRenderer* sprite = renderer.Get()) {
        sprite->SetFlipX(transform.GetPosition().x > targetPosition.x);
    }
}
