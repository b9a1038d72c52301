/*
 * Turns a change of score into a change of rank. Initialize must run first: it stores the scores,
 * reads the saved rank and derives the step and the new rank, which the player's colour and medal
 * getters and SaveNewRank then use. A smaller rank number is better, so a rising score subtracts
 * ranks. SaveNewRank writes the preference that the next Initialize starts from.
 */
#include "leaderboard/leaderboard_rank_logic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_rank_data.h"
#include "util/saturating.h"

namespace {

// Equal scores give 1, in line with RankUp being false for them.
int Direction(int previousScore, int newScore) {
    return newScore > previousScore ? -1 : 1;
}

}  // namespace

LeaderboardRankLogic::LeaderboardRankLogic(const LeaderboardRankData& data) : _data(data) {}

void LeaderboardRankLogic::Initialize(int previousScore, int newScore) {
    RankUp = newScore > previousScore;
    PreviousScore = previousScore;
    NewScore = newScore;
    // Set before the two calls below, which both read PlayerRank.
    PlayerRank = PreviousRank = GetPlayerRank();
    RankStep = GetRankEarned(SaturatingSubtract(newScore, previousScore));
    NewRank = GetNextRankFromStep(previousScore, newScore, RankStep);
}

int LeaderboardRankLogic::GetPlayerRank() const {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    if (!prefs.HasKey(LeaderboardConst::playerRankLeaderboardKey)) return _data.playerStartRank;
    return prefs.GetInt(LeaderboardConst::playerRankLeaderboardKey);
}

int LeaderboardRankLogic::GetRankEarned(int newScore) const {
    int ranks = _data.GetRankForScore(newScore);
    if (_data.allowRankClamp) {
        ranks = std::clamp(ranks, _data.rankClampRange.x, _data.rankClampRange.y);
    }
    // Shortens a step that would pass the top: at rank 20 with 30 ranks earned the result is 19,
    // so a climb ends at rank 1. The subtraction is done in 64 bits so that an extreme stored rank
    // cannot overflow it.
    if (static_cast<int64_t>(PlayerRank) - ranks < LeaderboardConst::firstRank) {
        return SaturatingSubtract(PlayerRank, 1);
    }
    return ranks;
}

int LeaderboardRankLogic::GetNextRank(int previousScore, int newScore) const {
    return GetNextRankFromStep(previousScore, newScore, GetRankEarned(newScore));
}

// From rank 50, a step of 10 leads to 50 - 10 = 40 when the score rose and to 60 otherwise.
int LeaderboardRankLogic::GetNextRankFromStep(int previousScore, int newScore, int rankStep) const {
    // A stored rank at the integer limits stays there instead of wrapping round.
    return SaturatingAdd(PlayerRank,
                         SaturatingMultiply(rankStep, Direction(previousScore, newScore)));
}

LeaderboardBackgroundColors LeaderboardRankLogic::GetBackgroundColorsByRank(int rank,
                                                                            bool isPlayer) const {
    return _data.GetBackgroundColorsByRank(rank, isPlayer);
}

std::shared_ptr<const engine::Sprite> LeaderboardRankLogic::GetMedalByRank(int rank) const {
    return _data.GetMedalByRank(rank);
}

LeaderboardBackgroundColors LeaderboardRankLogic::GetPlayerBackgroundsColors() const {
    return GetBackgroundColorsByRank(NewRank, true);
}

std::shared_ptr<const engine::Sprite> LeaderboardRankLogic::GetPlayerMedal() const {
    return GetMedalByRank(NewRank);
}

// PlayerRank keeps the old rank until Initialize runs again and reads the stored one.
void LeaderboardRankLogic::SaveNewRank() const {
    engine::Engine::Get().GetPrefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, NewRank);
}
