#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/achievement_keys.h"
#include "engine/scene/component.h"

/// An achievement: an objective over counters, validated once and for all when its rule is met
/// at a write of a watched counter. Validation writes the marker "<achievementId>_v" to the
/// preference store, then unlocks the skin. The base kind unlocks unlockableSkinId in the
/// inventory and reports a constant state of 1.
class Achievement : public engine::Component {
public:
    static constexpr const char* KEY_ACHIEVEMENT_VALIDATED = "{0}_v";

    /// Class name + objective in decimal + unlockableSkinId, set when the achievement is created.
    std::string achievementId;
    std::string unlockableSkinId;
    std::string description;
    std::string rewardDescription;
    int32_t objective = 0;
    bool hasProgression = false;
    std::vector<std::string> keysString;
    std::vector<AchievementKeys> keysToUse;

    /// The objective once validated, otherwise GetRealCurrentState().
    virtual int32_t GetCurrentState() const;
    virtual int32_t GetRealCurrentState() const;
    virtual int32_t GetObjective() const;
    /// The description with every "{X}" replaced by the objective ("1 500" from 1000 on).
    virtual std::string GetDescription() const;
    /// Base rule: current state at least the objective.
    virtual bool IsValid() const;
    /// What validation unlocks.
    virtual void OnValidation();

    bool IsValidated() const;
    /// The listener of the watched counters: validates when met and not yet validated.
    void CheckValidation();
    /// Writes the marker (once), then unlocks.
    void Validate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string validatedKey_;
};
