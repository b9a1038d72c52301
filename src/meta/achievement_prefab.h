#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/achievement_keys.h"

class Achievement;
class BallParameters;
namespace engine {
class Transform;
}

/// One achievement as the designer lists it. The achievement manager builds a live achievement
/// component from each, in list order.
struct AchievementPrefab {
    /// The achievement classes a designer can choose.
    enum class Kind {
        Achievement,
        BallRopeAchievement,
        SmallerThanAchievement,
        EqualsThanAchievement,
        ExampleAchievement,
    };

    Kind kind = Kind::Achievement;
    std::string unlockableSkinId;
    /// Shown to the player; every "{X}" becomes the objective.
    std::string description;
    std::string rewardDescription;
    int32_t objective = 0;
    bool hasProgression = false;
    /// The counters whose writes make the achievement evaluate itself.
    std::vector<AchievementKeys> keysToUse;
    /// Ball-skin kinds only: the counter the state is read from.
    AchievementKeys CurrentStateKey = AchievementKeys::GameEndScore;
    /// Ball-skin kinds only: the ball skin named by unlockableSkinId, set by the scene from the
    /// ball catalogue (which outlives every scene).
    const BallParameters* unlockableSkin = nullptr;

    /// A BallRopeAchievement or one of its two comparison kinds.
    bool IsBallRope() const;
    /// The class name, as achievement identifiers spell it.
    static const char* KindName(Kind kind);

    /// Creates the live achievement as a child of parent; it is set up and listening on return.
    Achievement* Instantiate(engine::Transform& parent) const;
};
