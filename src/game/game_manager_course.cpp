// The course-building and background operations of the round controller.
#include <algorithm>
#include <vector>

#include "data/achievement_keys.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/background_cloud.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/color_tweens.h"
#include "game/game_manager.h"
#include "game/hoop.h"
#include "game/object_pool.h"
#include "game/round_ui.h"
#include "game/skin_item.h"
#include "meta/achievement_manager.h"

namespace {

constexpr float kCameraBelowHoop = 6.0f;
constexpr float kCameraMoveSeconds = 0.6f;
constexpr float kRecycleAbove = 15.0f;
constexpr float kCloudsBelow = 20.0f;
constexpr float kFlashSeconds = 1.5f;
constexpr int32_t kSpeedGameHoop = 9;
constexpr const char* kBannerName = "BannerBackground(Clone)";

engine::Random& Rng() {
    return engine::Engine::Get().GetRandom();
}

const FeatureSettings& Features() {
    return FeatureSettings::Current();
}

}  // namespace

BallAnchor* GameManager::AddAnchor(engine::Vec3 position) {
    BallAnchor* anchor = references.anchorPool->GetNext<BallAnchor>();
    anchor->GetTransform().SetPosition(position);
    currentGameElements.emplace_back(&anchor->GetGameObject());
    _lastAnchor = anchor;
    return anchor;
}

void GameManager::AddNextHoop(float yPos) {
    float dy = Rng().Range(7.0f, 13.0f);
    float x = Rng().Range(0.0f, 3.0f);
    // About one hoop in three sits against a side wall.
    if (x >= 2.0f) x = 3.3f;
    if (Rng().Value() < 0.5f) x = -x;
    AddNextHoop(engine::Vec3(x, yPos - dy, 0.0f));
}

void GameManager::AddNextHoop(engine::Vec3 position) {
    if (currentSkinCountdown >= nextSkinCountdown && !skinSpawn) {
        if (const BallParameters* b = BallManager::Instance()->GetRandomLockedBall()) {
            SkinItem* item = references.skinItemPool->GetNext<SkinItem>();
            item->SetBallPrefab(*b);
            float x = std::clamp(position.x + Rng().Range(-1.5f, 1.5f), -3.5f, 3.5f);
            float y = position.y + Rng().Range(1.0f, 3.0f);
            item->GetTransform().SetPosition(engine::Vec3(x, y, position.z));
            currentGameElements.emplace_back(&item->GetGameObject());
            skinSpawn = true;
        }
    }

    bool isFinal = Features().EnableLevelMode && hoopCount >= _hoopCountMax;
    Hoop* hoop = references.hoopPool->GetNext<Hoop>();
    hoop->GetTransform().SetPosition(position);
    hoop->ResetHoop(isFinal);
    if (const BallParameters* b = CurrentParameters()) {
        hoop->SetSprites(b->hoopBackSprite, b->hoopFrontSprite, b->trailNormalColor, b->ropeColor);
        hoop->colorEffect = b->hoopColorEffect;
    }
    currentGameElements.emplace_back(&hoop->GetGameObject());

    if (Features().EnableBiggerHoops) {
        float scale = engine::Lerp(1.5f, 0.9f, static_cast<float>(hoopCount) / 50.0f);
        hoop->GetTransform().SetLocalScale(engine::Vec3(scale, scale, scale));
    }

    if (RoundUI* ui = RoundUI::Current()) {
        ui->SetLevelProgression(static_cast<float>(hoopCount) /
                                (static_cast<float>(_hoopCountMax) + 1.0f));
    }
    hoopCount += 1;
    if (hoopCount == kSpeedGameHoop && Features().EnableAchievements) {
        if (AchievementManager* counters = AchievementManager::instance.Get()) {
            float seconds = engine::Engine::Get().GetTime().GetTime() - startTime;
            counters->SetTemporaryData(AchievementKeys::SpeedGame, static_cast<int32_t>(seconds));
        }
    }
}

void GameManager::RepositionCamera(float yPos) {
    if (engine::Camera* camera = mainCamera.Get()) {
        engine::tweens::MoveY(camera->GetTransform(), yPos - kCameraBelowHoop, kCameraMoveSeconds);
    }

    // In place, keeping the placement order; deactivating an element touches no other.
    std::erase_if(currentGameElements, [yPos](const engine::Handle<engine::GameObject>& element) {
        engine::GameObject* object = element.Get();
        if (object && object->GetTransform().GetPosition().y <= yPos + kRecycleAbove) return false;
        if (object) object->SetActive(false);
        return true;
    });

    PlaceCloudsDownTo(yPos - kCloudsBelow, 4, 8);
}

void GameManager::PlaceCloudsDownTo(float bottom, int32_t minStep, int32_t maxStep) {
    const BallParameters* parameters = CurrentParameters();
    while (bottom < static_cast<float>(cloudYPos)) {
        cloudYPos -= Rng().Range(minStep, maxStep);
        BackgroundCloud* cloud = references.cloudPool->GetNext<BackgroundCloud>();
        cloud->GetTransform().SetPosition(
            engine::Vec3(Rng().Range(-6.0f, 6.0f), static_cast<float>(cloudYPos), 0.0f));
        if (parameters) cloud->SetRandomSprite(*parameters);
        currentGameElements.emplace_back(&cloud->GetGameObject());
    }
}

void GameManager::FlashBackground() {
    const BallParameters* b = CurrentParameters();
    if (!b) return;
    for (engine::SpriteRenderer* wall :
         {references.outerWallLeft.Get(), references.outerWallRight.Get()}) {
        if (!wall) continue;
        color_tweens::Kill(*wall);
        wall->SetColor(references.outerPerfect);
        color_tweens::To(*wall, b->outerWallColor, kFlashSeconds);
    }
    if (engine::SpriteRenderer* glow = references.innerGlow.Get()) {
        color_tweens::Kill(*glow);
        glow->SetColor(references.innerGlowPerfect);
        color_tweens::To(*glow, b->innerGlowColor, kFlashSeconds);
    }
    if (engine::Camera* camera = mainCamera.Get()) {
        color_tweens::Kill(*camera);
        camera->SetBackgroundColor(references.innerPerfect);
        color_tweens::To(*camera, b->innerWallColor, kFlashSeconds);
    }
    if (engine::Image* banner = _brimbleBannerBackgroundImage.Get()) {
        color_tweens::Kill(*banner);
        banner->SetColor(references.outerPerfect);
        color_tweens::To(*banner, b->outerWallColor, kFlashSeconds);
    }
}

void GameManager::ShowCutAt(engine::Vec3 pos, float rotation) {
    engine::Animator* effect = references.cutParticles.Get();
    if (!effect) return;
    engine::GameObject& object = effect->GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetPosition(pos);
    object.GetTransform().SetRotation(rotation);
    effect->Play("CutAnim", 0, 0.0f);

    Ball* ball = currentBall.Get();
    const BallParameters* b = CurrentParameters();
    engine::Color color = ball && ball->IsBurning() ? engine::Color::Black()
                          : b                       ? b->ropeColor
                                                    : engine::Color::White();
    cutSprites_.clear();
    object.GetComponentsInChildren(cutSprites_, true);
    for (engine::SpriteRenderer* sprite : cutSprites_) {
        color_tweens::Kill(*sprite);
        sprite->SetColor(color);
        color_tweens::Fade(*sprite, 0.0f, 0.2f).SetDelay(0.1f);
    }
}

void GameManager::CacheBannerImage() {
    if (_brimbleBannerBackgroundImage) return;
    engine::GameObject* banner = GetGameObject().GetScene().Find(kBannerName);
    if (!banner) return;
    _brimbleBannerBackgroundImage = banner->GetComponentInChildren<engine::Image>();
}

void GameManager::UpdateBrimbleBannerColor() {
    CacheBannerImage();
    engine::Image* banner = _brimbleBannerBackgroundImage.Get();
    const BallParameters* b = CurrentParameters();
    if (banner && b) banner->SetColor(b->outerWallColor);
}
