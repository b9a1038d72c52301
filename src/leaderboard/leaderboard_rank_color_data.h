/*
 * Holds two colour pairs for one band of ranks, one for opponents' rows and one for the player's,
 * with a test of whether a rank belongs to the band.
 */
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "leaderboard/rank_range.h"

/// The row colours of one band of ranks.
struct LeaderboardRankColorData {
    std::vector<RankRange> rankRanges;
    engine::Color backgroundColor = engine::Color::Clear();
    engine::Color rankBackgroundColor = engine::Color::Clear();
    engine::Color playerBackgroundColor = engine::Color::Clear();
    engine::Color playerRankBackgroundColor = engine::Color::Clear();

    bool IsRankInRange(int rank) const { return IsRankInAnyRange(rankRanges, rank); }
};
