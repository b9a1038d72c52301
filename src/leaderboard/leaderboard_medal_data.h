#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "leaderboard/rank_range.h"

/// The medal picture shown in place of the rank text for its bands of ranks.
struct LeaderboardMedalData {
    std::vector<RankRange> _ranges;
    std::shared_ptr<const engine::Sprite> _medalSprite;

    const std::shared_ptr<const engine::Sprite>& MedalSprite() const { return _medalSprite; }
    bool IsInRange(int rank) const { return IsRankInAnyRange(_ranges, rank); }
};
