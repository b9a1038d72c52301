/*
 * Reads its counter through the manager, so a temporary value wins; 0 without a manager.
 */
#include "meta/example_achievement.h"

#include "meta/achievement_manager.h"

int32_t ExampleAchievement::GetRealCurrentState() const {
    AchievementManager* manager = AchievementManager::instance.Get();
    return manager ? manager->GetData(AchievementKeys::Example) : 0;
}
