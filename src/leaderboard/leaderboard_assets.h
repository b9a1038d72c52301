#pragma once

#include <filesystem>

#include "leaderboard/leaderboard_rank_data.h"
#include "leaderboard/leaderboard_settings.h"
#include "profiles/flag_pool.h"
#include "profiles/pseudo_pool.h"

/// The leaderboard's designer data for the whole run: the rank data and screen settings of
/// leaderboard.json, the pseudonym pool and the flag pool. Scenes are rebuilt from it.
struct LeaderboardAssets {
    LeaderboardRankData rank;
    LeaderboardSettings settings;
    PseudoPool pseudonyms;
    FlagPool flags;

    /// The loaded data, or the new-asset defaults with the drawn flags and no pseudonym until
    /// Load has run.
    static const LeaderboardAssets& Get();
    /// Reads leaderboard.json and pseudonyms.txt from `assetsDir`; AssetError on bad data, and
    /// then the data held before stays.
    static void Load(const std::filesystem::path& assetsDir);
};
