#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/handle.h"
#include "leaderboard/leaderboard_player_info.h"

class LeaderboardLayout;
class LeaderboardPlayerSlot;
class LeaderboardRankLogic;
struct LeaderboardData;
namespace engine {
class RectTransform;
}

/// The rows of the leaderboard: the player's row and the opponents around it, each opponent
/// drawn with a fresh random pseudonym and flag.
class LeaderboardLayoutUI {
public:
    /// Creates the rows under `slotParent` and grows it to hold them.
    LeaderboardLayoutUI(LeaderboardLayout& leaderboard, const LeaderboardData& data,
                        engine::RectTransform& slotParent, LeaderboardRankLogic& rankLogic);

    /// Names the player's row (the stored name when `playerInfo` is absent or unnamed; a given
    /// name is stored) and draws the rows around the rank logic's `PlayerRank`.
    void Fill(const LeaderboardPlayerInfo* playerInfo);
    void UpdateSlots();
    /// Scrolls the container so that row `k` is at the top.
    void FocusOnSlotIndex(int k);
    /// Scrolls back and puts the player's row into the container again, drawn last.
    void Clear();
    /// Redraws `slot` as a new opponent of `rank` at `position`.
    void DrawOpponent(LeaderboardPlayerSlot& slot, int rank, engine::Vec2 position) const;
    /// One row's height plus the spacing.
    float RowStep() const;

    /// Stores an edited name of the player's row.
    void OnNameChanged(const std::string& name);

    LeaderboardLayout& _leaderboard;
    const LeaderboardData& _leaderboardData;
    engine::Handle<engine::RectTransform> _slotParent;
    /// The opponents' rows, top to bottom.
    std::vector<engine::Handle<LeaderboardPlayerSlot>> _slots;
    LeaderboardPlayerInfo _playerInfo;
    engine::Handle<LeaderboardPlayerSlot> PlayerSlot;
    LeaderboardRankLogic& RankLogic;
};
