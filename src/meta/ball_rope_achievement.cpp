/*
 * Takes the state from the manager's counter, or 0 without a manager, and reports validation
 * through onSkinEarned if it is set.
 */
#include "meta/ball_rope_achievement.h"

#include "meta/achievement_manager.h"

int32_t BallRopeAchievement::GetRealCurrentState() const {
    AchievementManager* manager = AchievementManager::instance.Get();
    return manager ? manager->GetData(CurrentStateKey) : 0;
}

void BallRopeAchievement::OnValidation() {
    if (onSkinEarned) onSkinEarned(unlockableSkin);
}
