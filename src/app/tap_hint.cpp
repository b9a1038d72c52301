#include "app/tap_hint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_manager.h"

namespace {

/// A moment is worth showing when the ball would cross the middle of the opening: the room
/// left to the nearer rim is at least this share of the most there can be, and this much.
constexpr float kCentredShare = 0.5f;
constexpr float kGoodSlack = 0.1f;
/// How long the ring takes to fade after the good moment.
constexpr float kFadeSeconds = 0.4f;
constexpr float kPulsesPerSecond = 2.5f;
/// The ring's width in world units, at rest and at the top of a pulse.
constexpr float kRingSize = 1.3f;
constexpr float kPulseGrowth = 0.35f;
constexpr float kRingAlpha = 0.9f;
/// A round in which this many hoops were passed has taught the timing.
constexpr int kPassesToLearn = 2;
/// Over every piece of the course, under the screens.
constexpr int kRingSortingOrder = 40;

/// The room to the nearer rim of a ball crossing the middle of the hoop.
float MostSlack(const ShotCourse& course) {
    const HoopTarget& t = course.target;
    float opening = (t.right.centre.x - t.right.radius) - (t.left.centre.x + t.left.radius);
    return opening * 0.5f - course.model.radius;
}

}  // namespace

bool TapHint::IsShowing() const {
    engine::SpriteRenderer* ring = references.ring.Get();
    return ring && ring->GetGameObject().IsActiveSelf();
}

void TapHint::Start() {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    if (!prefs.HasKey(kKey)) {
        GameManager* game = GameManager::instance.Get();
        prefs.SetInt(kKey, game && game->BestScore() > 0 ? 1 : 0);
    }
    taught_ = prefs.GetInt(kKey) == 1;
    if (GameManager* game = GameManager::instance.Get()) lastScore_ = game->Score();
    Hide();
}

void TapHint::Hide() {
    glow_ = 0.0f;
    if (engine::SpriteRenderer* ring = references.ring.Get())
        ring->GetGameObject().SetActive(false);
}

void TapHint::LateUpdate() {
    if (taught_) return;
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    if (game->Score() > lastScore_) ++passes_;
    lastScore_ = game->Score();
    if (passes_ >= kPassesToLearn) {
        taught_ = true;
        engine::Engine::Get().GetPrefs().SetInt(kKey, 1);
        Hide();
        return;
    }

    Ball* ball = game->CurrentBall();
    BallAnchor* anchor = ball ? ball->anchor.Get() : nullptr;
    bool hanging = game->HasGameStarted() && !game->IsClosed() && anchor && anchor->canBeReleased &&
                   !anchor->isCut && anchor->target.Get() == ball;
    engine::SpriteRenderer* ring = references.ring.Get();
    if (!hanging || !ring) {
        Hide();
        return;
    }
    if (studied_.Get() != anchor) {
        studied_ = anchor;
        course_ = ShotCourse::Study(*game, *ball);
    }

    const engine::Time& time = engine::Engine::Get().GetTime();
    float delta = time.GetDeltaTime();
    engine::Vec3 position = ball->GetTransform().GetPosition();
    bool good = course_.valid && delta > 0.0f &&
                course_.CutSlack(*ball, *anchor, position, anchor->momentum, delta) >=
                    std::max(kGoodSlack, kCentredShare * MostSlack(course_));
    glow_ = good ? 1.0f : std::max(0.0f, glow_ - delta / kFadeSeconds);
    if (glow_ <= 0.0f) {
        Hide();
        return;
    }

    pulseTime_ += delta;
    float pulse =
        0.5f + 0.5f * std::sin(pulseTime_ * kPulsesPerSecond * 2.0f * std::numbers::pi_v<float>);
    float size = kRingSize * (1.0f + kPulseGrowth * pulse);
    engine::GameObject& object = ring->GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale({size, size, 1.0f});
    ring->SetColor(engine::Color(1.0f, 1.0f, 1.0f, kRingAlpha * glow_ * (1.0f - 0.4f * pulse)));
}

TapHint* BuildTapHint(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("TapHint");
    auto* hint = object->AddComponent<TapHint>();
    engine::GameObject* ring = scene.CreateObject("Ring", &object->GetTransform());
    auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::SpriteLibrary::Default().Get("ring"));
    sprite->SetSortingOrder(kRingSortingOrder);
    ring->SetActive(false);
    hint->references.ring = sprite;
    return hint;
}
