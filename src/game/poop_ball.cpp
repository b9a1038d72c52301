/*
 * Start spawns the flies and points each at this object, Update switches their animation with the
 * ball's burning state, and OnDestroy removes them. The flies are held by handles, so one that has
 * gone meanwhile is skipped.
 */
#include "game/poop_ball.h"

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/poop_fly.h"

namespace {

constexpr int kMinFlies = 4;
// Range leaves out its upper bound for whole numbers, so 7 gives at most 6 flies.
constexpr int kMaxFliesExclusive = 7;
constexpr float kSpread = 2.0f;

}  // namespace

void PoopBall::Start() {
    engine::Engine& engine = engine::Engine::Get();
    engine::Random& random = engine.GetRandom();
    engine::Scene& scene = GetGameObject().GetScene();
    int count = random.Range(kMinFlies, kMaxFliesExclusive);
    for (int i = 0; i < count && flyPrefab; ++i) {
        float x = random.Range(-kSpread, kSpread);
        float y = random.Range(-kSpread, kSpread);
        engine::Vec3 position = GetTransform().GetPosition() + engine::Vec3(x, y, 0.0f);
        engine::GameObject* object = scene.Instantiate(flyPrefab, position, 0.0f);
        PoopFly* fly = object ? object->GetComponent<PoopFly>() : nullptr;
        if (!fly) continue;
        // The target is set before the fly is activated.
        fly->target = &GetGameObject();
        object->SetActive(true);
        _flies.emplace_back(fly);
    }
    // Without a ball above this object the handle stays empty and Update leaves the animations
    // alone.
    _ball = GetGameObject().GetComponentInParent<Ball>();
}

void PoopBall::Update() {
    Ball* ball = _ball.Get();
    if (!ball) return;
    const auto& wanted = ball->IsBurning() ? flyFireAnimation : flyAnimation;
    for (const auto& handle : _flies) {
        PoopFly* fly = handle.Get();
        if (!fly) continue;
        engine::Animator* animator = fly->animatorController.Get();
        // Compared first, so SetController runs at a change of state and not every frame.
        if (animator && animator->GetController() != wanted) animator->SetController(wanted);
    }
}

void PoopBall::OnDestroy() {
    for (const auto& handle : _flies) {
        if (PoopFly* fly = handle.Get()) {
            engine::GameObject& object = fly->GetGameObject();
            // The flies are not children of this object, so its own destruction would leave them
            // behind.
            object.GetScene().Destroy(&object);
        }
    }
    _flies.clear();
}
