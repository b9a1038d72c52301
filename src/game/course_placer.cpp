/*
 * Lays out the course ahead of the ball and clears it behind. Elements come from the round's
 * pools, are positioned and dressed in the current skin, and are then listed in
 * currentGameElements, through which the round later hides, revives or recolours them. Positions
 * come from course_rules and the engine's shared random generator, so the order of the draws
 * decides the course. After a pass, RepositionCamera moves the view, drops what lies too far above
 * and fills in clouds below.
 */
#include "game/course_placer.h"

#include <vector>

#include "data/achievement_keys.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/background_cloud.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/course_rules.h"
#include "game/game_manager.h"
#include "game/hoop.h"
#include "game/object_pool.h"
#include "game/round_ui.h"
#include "game/skin_item.h"
#include "meta/achievement_manager.h"

namespace {

constexpr float kCameraMoveSeconds = 0.6f;
constexpr int32_t kSpeedGameHoop = 9;

engine::Random& Rng() {
    return engine::Engine::Get().GetRandom();
}

const FeatureSettings& Features() {
    return FeatureSettings::Current();
}

}  // namespace

BallAnchor* CoursePlacer::AddAnchor(engine::Vec3 position) {
    BallAnchor* anchor = round_.references.anchorPool->GetNext<BallAnchor>();
    anchor->GetTransform().SetPosition(position);
    // An element left out of this list would be missed by recycling, by skin changes and by the
    // hiding and showing around a revive.
    round_.currentGameElements.emplace_back(&anchor->GetGameObject());
    round_._lastAnchor = anchor;
    return anchor;
}

void CoursePlacer::AddNextHoop(float yPos) {
    AddNextHoop(course_rules::NextHoopPosition(yPos, Rng()));
}

void CoursePlacer::AddNextHoop(engine::Vec3 position) {
    GameManager& r = round_;
    // Once progress reaches the price, a pick-up is placed with this hoop. The flag is set only
    // when a locked ball was found, so otherwise the next hoop tries again.
    if (r.currentSkinCountdown >= r.nextSkinCountdown && !r.skinSpawn) {
        if (const BallParameters* b = BallManager::Instance()->GetRandomLockedBall()) {
            SkinItem* item = r.references.skinItemPool->GetNext<SkinItem>();
            item->SetBallPrefab(*b);
            item->GetTransform().SetPosition(course_rules::PickUpPosition(position, Rng()));
            r.currentGameElements.emplace_back(&item->GetGameObject());
            r.skinSpawn = true;
        }
    }

    // hoopCount is still the number of hoops placed before this one: with a maximum of 8, the
    // ninth hoop is the final one. The increment must therefore stay below this, the scale and the
    // progress.
    bool isFinal =
        course_rules::IsFinalHoop(Features().EnableLevelMode, r.hoopCount, r._hoopCountMax);
    Hoop* hoop = r.references.hoopPool->GetNext<Hoop>();
    hoop->GetTransform().SetPosition(position);
    hoop->ResetHoop(isFinal);
    if (const BallParameters* b = r.CurrentParameters()) {
        hoop->SetSprites(b->hoopBackSprite, b->hoopFrontSprite, b->trailNormalColor, b->ropeColor);
        hoop->colorEffect = b->hoopColorEffect;
    }
    r.currentGameElements.emplace_back(&hoop->GetGameObject());

    if (Features().EnableBiggerHoops) {
        float scale = course_rules::BiggerHoopScale(r.hoopCount);
        hoop->GetTransform().SetLocalScale(engine::Vec3(scale, scale, scale));
    }

    if (RoundUI* ui = RoundUI::Current()) {
        ui->SetLevelProgression(course_rules::LevelProgress(r.hoopCount, r._hoopCountMax));
    }
    r.hoopCount += 1;
    // Equality makes this run once, when the ninth hoop is placed. The time since GameStart is cut
    // to whole seconds, so 12.9 is stored as 12.
    if (r.hoopCount == kSpeedGameHoop && Features().EnableAchievements) {
        if (AchievementManager* counters = AchievementManager::instance.Get()) {
            float seconds = engine::Engine::Get().GetTime().GetTime() - r.startTime;
            counters->SetTemporaryData(AchievementKeys::SpeedGame, static_cast<int32_t>(seconds));
        }
    }
}

// For a pass at y = -20 the camera glides to -26, elements above -5 are recycled and clouds are
// filled in down to -40.
void CoursePlacer::RepositionCamera(float yPos) {
    if (engine::Camera* camera = round_.mainCamera.Get()) {
        engine::tweens::MoveY(camera->GetTransform(), yPos - course_rules::kCameraBelowHoop,
                              kCameraMoveSeconds);
    }

    // In place, keeping the placement order; deactivating an element touches no other.
    std::erase_if(
        round_.currentGameElements, [yPos](const engine::Handle<engine::GameObject>& element) {
            // A handle whose object no longer exists gives null and is erased as well, so the list
            // doesn't collect dead entries.
            engine::GameObject* object = element.Get();
            if (object &&
                !course_rules::IsScrolledOut(object->GetTransform().GetPosition().y, yPos)) {
                return false;
            }
            if (object) object->SetActive(false);
            return true;
        });

    PlaceCloudsDownTo(yPos - course_rules::kCloudsBelow, 4, 8);
}

// minStep must be positive, or the loop would not end. cloudYPos persists between calls, so each
// call goes on below the last cloud. That cloud may overshoot: with bottom -40, a step of 6 from
// -38 places one at -44 and stops.
void CoursePlacer::PlaceCloudsDownTo(float bottom, int32_t minStep, int32_t maxStep) {
    const BallParameters* parameters = round_.CurrentParameters();
    while (bottom < static_cast<float>(round_.cloudYPos)) {
        round_.cloudYPos -= Rng().Range(minStep, maxStep);
        BackgroundCloud* cloud = round_.references.cloudPool->GetNext<BackgroundCloud>();
        cloud->GetTransform().SetPosition(
            engine::Vec3(Rng().Range(-6.0f, 6.0f), static_cast<float>(round_.cloudYPos), 0.0f));
        if (parameters) cloud->SetRandomSprite(*parameters);
        round_.currentGameElements.emplace_back(&cloud->GetGameObject());
    }
}
