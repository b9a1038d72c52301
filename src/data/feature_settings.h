#pragma once

#include <functional>

/// The feature flags a cohort test chooses. Shared, read-only records: nothing writes a flag while
/// the game runs. Every flag is false unless the record's data sets it.
struct FeatureSettings {
    bool EnableAchievements = false;
    bool EnableAltRVNoLock = false;
    bool EnableLevelCapLength = false;
    bool EnableAlternateRVPlacement = false;
    bool EnableLevelMode = false;
    bool EnableAlternateAdFrequency = false;
    bool EnableAgressiveAdFrequency = false;
    bool EnableLeaderboard = false;
    bool EnableAlternateUnlockSkinCurve = false;
    bool EnableBiggerHoops = false;
    bool EnableAlternateUI = false;

    /// Installed by the application object, which owns the record in force; the layers below
    /// it read the record through Current().
    static inline std::function<const FeatureSettings*()> source;
    /// The record in force; every flag off while there is none.
    static const FeatureSettings& Current() {
        static const FeatureSettings none;
        const FeatureSettings* current = source ? source() : nullptr;
        return current ? *current : none;
    }
};
