#pragma once

#include <memory>
#include <optional>

#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_event.h"
#include "leaderboard/leaderboard_player_info.h"
#include "leaderboard/leaderboard_settings.h"

class LeaderboardAnalytics;
class LeaderboardLayoutAnimation;
class LeaderboardLayoutUI;
class LeaderboardRankLogic;
struct LeaderboardRankData;
namespace engine {
class RectTransform;
}

/// The column of rows with its rank logic and climb; the player's row climbs in this
/// component's own area, above the container of rows.
class LeaderboardLayout : public engine::Component {
public:
    /// `rankData` must outlive the component; `slotParent` is the container of rows.
    LeaderboardLayout(LeaderboardData data, const LeaderboardRankData& rankData,
                      LeaderboardAnimationData animationData, engine::RectTransform& slotParent);
    ~LeaderboardLayout() override;

    engine::UIEvent<int> rankProgressionProcessed;
    engine::UIEvent<> rankUpdated;

    void Awake() override;

    /// Prepares the ranks of a showing and draws the rows.
    void Initialize(int previousScore, int newScore);
    /// Sends "show_leaderboard" and runs the climb; the new rank is stored whether the climb
    /// completes or is cancelled.
    engine::Routine ShowAsync();
    /// Cancels a running climb (storing its new rank), sends "hide_leaderboard" and puts the
    /// rows back.
    void Hide();
    void SetPlayerInfo(LeaderboardPlayerInfo info) { _playerInfo = std::move(info); }

    int GetPlayerRank() const;
    int GetRankEarned(int newScore) const;
    int GetNextRank(int previousScore, int newScore) const;
    int GetNextRankFromStep(int previousScore, int newScore, int rankStep) const;

    LeaderboardRankLogic& RankLogic() { return *_rankLogic; }
    LeaderboardLayoutUI& LayoutUI() { return *_layoutUI; }
    bool IsAnimating = false;

private:
    engine::Handle<engine::RectTransform> _slotParent;
    LeaderboardData _leaderboardData;
    const LeaderboardRankData& _leaderboardRankData;
    LeaderboardAnimationData _leaderboardAnimationData;
    std::unique_ptr<LeaderboardAnalytics> _analytics;
    engine::CancellationTokenSource _animationCancelSource;
    std::unique_ptr<LeaderboardLayoutAnimation> _layoutAnimation;
    std::unique_ptr<LeaderboardLayoutUI> _layoutUI;
    std::optional<LeaderboardPlayerInfo> _playerInfo;
    std::unique_ptr<LeaderboardRankLogic> _rankLogic;
};
