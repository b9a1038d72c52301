/*
 * Compares GetCurrentState, not GetRealCurrentState, with the objective.
 */
#include "meta/equals_than_achievement.h"

bool EqualsThanAchievement::IsValid() const {
    return GetCurrentState() == objective;
}
