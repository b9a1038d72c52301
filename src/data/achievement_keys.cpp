/*
 * Maps counters to names and back through one table, so its entries must keep the enum's order and
 * number.
 */
#include "data/achievement_keys.h"

#include <array>

namespace {

// Indexed by the enumerator's value.
constexpr std::array<std::string_view, 15> kNames = {
    "GameEndScore",  "CurrentGameScore", "DaysPlayed",     "GamePlayed",      "PlayedSkins",
    "UnlockedSkins", "Perfect",          "ChainPerfect",   "Bounce",          "CutRope",
    "PerfectBounce", "SpeedGame",        "CumulatedScore", "ChainPerfectPig", "Example",
};

}  // namespace

// The index is not checked, so key must be a declared enumerator.
std::string_view AchievementKeyName(AchievementKeys key) {
    return kNames[static_cast<size_t>(key)];
}

// A linear search; the position found is the enumerator's value.
std::optional<AchievementKeys> AchievementKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<AchievementKeys>(i);
    }
    return std::nullopt;
}
