/*
 * Answers whether a skin is available and records an unlock. The state is a preference key looked
 * up on each call, not a cached member, so an unlock shows at once to later callers such as the
 * random draw of locked skins.
 */
#include "game/ball_parameters.h"

#include "data/feature_settings.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/ball_manager.h"
#include "meta/achievement_manager.h"

namespace {

bool AchievementsEnabled() {
    return FeatureSettings::Current().EnableAchievements;
}

}  // namespace

bool BallParameters::IsUnlocked() const {
    return id == "default" || engine::Engine::Get().GetPrefs().HasKey(UnlockKey());
}

bool BallParameters::IsUnlockableByAchievement() const {
    AchievementManager* achievements = AchievementManager::instance.Get();
    return achievements && achievements->GetAchievementForSkin(id) != nullptr;
}

void BallParameters::Unlock() const {
    // Stored before the count below, so the loop already sees this skin as unlocked: default plus
    // two others counts 3 and stores 2.
    engine::Engine::Get().GetPrefs().SetInt(UnlockKey(), 1);
    if (AchievementsEnabled()) {
        if (AchievementManager* achievements = AchievementManager::instance.Get()) {
            int32_t unlocked = 0;
            if (BallManager* manager = BallManager::Instance()) {
                for (const BallParameters* skin : manager->ballParameters) {
                    if (skin->IsUnlocked()) ++unlocked;
                }
            }
            // The default skin is always unlocked and is not counted.
            achievements->SetPersistentData(AchievementKeys::UnlockedSkins, unlocked - 1);
        }
    }
    PlayerData::Instance().SaveData();
}
