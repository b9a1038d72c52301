#pragma once

/// Fixed values of the leaderboard: the rank range and the preference keys of the player's row.
struct LeaderboardConst {
    static constexpr int firstRank = 1;
    /// No opponent row is drawn below it.
    static constexpr int lastRank = 10000;
    static constexpr const char* playerRankLeaderboardKey = "LeaderboardPlayerRank";
    static constexpr const char* playerNameLeaderboardKey = "LeaderboardPlayerName";
    static constexpr const char* defaultPlayerName = "Player";
};
