#pragma once

#include <memory>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "leaderboard/leaderboard_background_colors.h"
#include "leaderboard/leaderboard_player_info.h"

/// What one row draws.
struct LeaderboardSlotInfo {
    engine::Vec2 anchoredPosition;
    LeaderboardBackgroundColors backgroundColors;
    std::shared_ptr<const engine::Sprite> medal;
    LeaderboardPlayerInfo playerInfo;
    int rank = 0;
    int score = 0;
    /// Only the player's row shows its score.
    bool showScore = false;
};
