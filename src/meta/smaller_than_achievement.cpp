/*
 * Counts equality as met: with an objective of 30, 30 passes and 31 fails.
 */
#include "meta/smaller_than_achievement.h"

bool SmallerThanAchievement::IsValid() const {
    return GetCurrentState() <= objective;
}
