#pragma once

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
};
