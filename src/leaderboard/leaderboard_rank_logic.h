#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "leaderboard/leaderboard_background_colors.h"

struct LeaderboardRankData;

/// The ranks of one leaderboard showing: where the player stands, how many ranks the score
/// gain is worth and where the player ends. The player's rank is the only stored state.
class LeaderboardRankLogic {
public:
    /// `data` must outlive the logic.
    explicit LeaderboardRankLogic(const LeaderboardRankData& data);

    /// Overwrites every field for a showing whose cumulated score goes from `previousScore` to
    /// `newScore`; reads the stored rank.
    void Initialize(int previousScore, int newScore);

    /// The stored rank, or the data's start rank when none is stored.
    int GetPlayerRank() const;
    /// Ranks that `newScore` is worth from `PlayerRank`, clamped when the data says so and never
    /// past rank 1.
    int GetRankEarned(int newScore) const;
    /// `PlayerRank` moved by the ranks earned at `newScore` itself (not the gain): up when the
    /// score grows, down otherwise.
    int GetNextRank(int previousScore, int newScore) const;
    int GetNextRankFromStep(int previousScore, int newScore, int rankStep) const;

    LeaderboardBackgroundColors GetBackgroundColorsByRank(int rank, bool isPlayer) const;
    std::shared_ptr<const engine::Sprite> GetMedalByRank(int rank) const;
    LeaderboardBackgroundColors GetPlayerBackgroundsColors() const;
    std::shared_ptr<const engine::Sprite> GetPlayerMedal() const;

    /// Stores `NewRank` as the player's rank.
    void SaveNewRank() const;

    int PlayerRank = 0;
    int PreviousRank = 0;
    int NewRank = 0;
    int RankStep = 0;
    int PreviousScore = 0;
    int NewScore = 0;
    bool RankUp = false;

private:
    const LeaderboardRankData& _data;
};
