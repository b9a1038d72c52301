#pragma once

#include <functional>

#include "meta/achievement.h"

class BallParameters;

/// An achievement that unlocks a ball skin; its state is the counter CurrentStateKey, read
/// through the manager so that a temporary value shadows a persistent one.
class BallRopeAchievement : public Achievement {
public:
    /// The ball skin whose identifier is unlockableSkinId; absent unlocks nothing.
    const BallParameters* unlockableSkin = nullptr;
    AchievementKeys CurrentStateKey = AchievementKeys::GameEndScore;

    int32_t GetRealCurrentState() const override;
    /// Raised on validation with unlockableSkin; the round controller subscribes to unlock and
    /// announce it.
    static inline std::function<void(const BallParameters*)> onSkinEarned;

    /// Raises onSkinEarned.
    void OnValidation() override;
};
