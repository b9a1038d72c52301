#pragma once

#include <string>

class LeaderboardRankLogic;

/// The leaderboard's two events, sent through the publisher services facade.
class LeaderboardAnalytics {
public:
    explicit LeaderboardAnalytics(const LeaderboardRankLogic& rankLogic) : _rankLogic(rankLogic) {}

    /// Tracks `eventName` ("show_leaderboard" or "hide_leaderboard") with the level, the game
    /// count and the showing's previous and new ranks.
    void Send(const std::string& eventName) const;

private:
    const LeaderboardRankLogic& _rankLogic;
};
