#pragma once

#include <optional>
#include <string_view>

/// The achievement counters. A counter is stored, and its event raised, under its name: the
/// enumerator exactly as spelled here.
enum class AchievementKeys {
    GameEndScore,
    CurrentGameScore,
    DaysPlayed,
    GamePlayed,
    PlayedSkins,
    UnlockedSkins,
    Perfect,
    ChainPerfect,
    Bounce,
    CutRope,
    PerfectBounce,
    SpeedGame,
    CumulatedScore,
    ChainPerfectPig,
    Example,
};

/// The stored and event name of a counter.
std::string_view AchievementKeyName(AchievementKeys key);
/// The counter with exactly this name, or none.
std::optional<AchievementKeys> AchievementKeyFromName(std::string_view name);
