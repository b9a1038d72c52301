#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "leaderboard/leaderboard_background_colors.h"
#include "leaderboard/leaderboard_medal_data.h"
#include "leaderboard/leaderboard_rank_color_data.h"
#include "leaderboard/rank_curve.h"
#include "leaderboard/rank_range.h"

class JsonAsset;

/// The designer's rank data: how a score turns into ranks, and the colours and medals by rank.
struct LeaderboardRankData {
    int playerStartRank = 0;
    RankCurve rankCurve{{{0.0f, 5000.0f}, {15000.0f, 8.0f}}};
    bool allowRankClamp = true;
    /// Inclusive bounds of the clamp.
    RankRange rankClampRange{8, 487};
    std::vector<LeaderboardRankColorData> colorData;
    std::vector<LeaderboardMedalData> medalData;

    /// The curve at `score`, rounded to the nearest integer with halves to even.
    int GetRankForScore(int score) const;
    /// The first colour band holding `rank`, its player or opponent pair; transparent black
    /// when no band holds it.
    LeaderboardBackgroundColors GetBackgroundColorsByRank(int rank, bool player) const;
    /// The medal of the first medal band holding `rank`; nullptr when none does.
    std::shared_ptr<const engine::Sprite> GetMedalByRank(int rank) const;

    /// Reads and checks assets/leaderboard.json's "rank" object; AssetError on bad data.
    static LeaderboardRankData Load(const std::filesystem::path& file);
    /// `file` only names the source in error messages.
    static LeaderboardRankData Parse(std::string_view text, const std::string& file);
    /// The same from a parsed file, which other readers may share.
    static LeaderboardRankData Read(const JsonAsset& asset);
};
