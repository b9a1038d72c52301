/*
 * Joins the rank logic, the drawn rows, the climb and the analytics into one component. A showing
 * calls Initialize, then ShowAsync, and ends with Hide, which may come while the climb is still
 * running. IsAnimating is shared by the last two and decides which of them stores the new rank.
 */
#include "leaderboard/leaderboard_layout.h"

#include "engine/ui/rect_transform.h"
#include "leaderboard/leaderboard_analytics.h"
#include "leaderboard/leaderboard_layout_animation.h"
#include "leaderboard/leaderboard_layout_ui.h"
#include "leaderboard/leaderboard_rank_logic.h"

LeaderboardLayout::LeaderboardLayout(LeaderboardData data, const LeaderboardRankData& rankData,
                                     LeaderboardAnimationData animationData,
                                     engine::RectTransform& slotParent)
    : _slotParent(&slotParent),
      _leaderboardData(std::move(data)),
      _leaderboardRankData(rankData),
      _leaderboardAnimationData(animationData) {}

// Defined here because the header only forward-declares the types its unique pointers delete.
LeaderboardLayout::~LeaderboardLayout() = default;

// The order matters: the rows and the analytics take a reference to the rank logic, and the
// animation takes one to the rows. The animation's events are passed on through this component's
// own, so listeners need not know the animation.
void LeaderboardLayout::Awake() {
    _rankLogic = std::make_unique<LeaderboardRankLogic>(_leaderboardRankData);
    _layoutUI = std::make_unique<LeaderboardLayoutUI>(*this, _leaderboardData, *_slotParent.Get(),
                                                      *_rankLogic);
    _layoutAnimation = std::make_unique<LeaderboardLayoutAnimation>(
        *_layoutUI, _leaderboardAnimationData, _leaderboardData.spacing);
    _analytics = std::make_unique<LeaderboardAnalytics>(*_rankLogic);
    _layoutAnimation->rankUpdated.AddListener([this] { rankUpdated.Invoke(); });
    _layoutAnimation->rankProgressionProcessed.AddListener(
        [this](int step) { rankProgressionProcessed.Invoke(step); });
}

void LeaderboardLayout::Initialize(int previousScore, int newScore) {
    // Ranks are worked out before the rows are filled. Player info set after this call is not
    // passed on until the next showing.
    _rankLogic->Initialize(previousScore, newScore);
    _layoutUI->Fill(_playerInfo ? &*_playerInfo : nullptr);
}

engine::Routine LeaderboardLayout::ShowAsync() {
    _analytics->Send("show_leaderboard");
    IsAnimating = true;
    _animationCancelSource = engine::CancellationTokenSource();
    try {
        // Cancellation is a normal end of the climb, so it is absorbed here and the awaiting
        // routine carries on.
        co_await _layoutAnimation->Launch(_animationCancelSource.GetToken(), GetTransform());
    } catch (const engine::OperationCanceled&) {
    }
    // Hide clears the flag when it stores the rank, so a climb that resumes after its cancellation
    // does not store it again.
    if (IsAnimating) {
        _rankLogic->SaveNewRank();
        IsAnimating = false;
    }
}

void LeaderboardLayout::Hide() {
    _animationCancelSource.Cancel();
    // The showing's routine may be stopped before it resumes, so the rank is kept here.
    if (IsAnimating) {
        _rankLogic->SaveNewRank();
        IsAnimating = false;
    }
    _analytics->Send("hide_leaderboard");
    _layoutUI->Clear();
}

int LeaderboardLayout::GetPlayerRank() const {
    return _rankLogic->GetPlayerRank();
}

int LeaderboardLayout::GetRankEarned(int newScore) const {
    return _rankLogic->GetRankEarned(newScore);
}

int LeaderboardLayout::GetNextRank(int previousScore, int newScore) const {
    return _rankLogic->GetNextRank(previousScore, newScore);
}

int LeaderboardLayout::GetNextRankFromStep(int previousScore, int newScore, int rankStep) const {
    return _rankLogic->GetNextRankFromStep(previousScore, newScore, rankStep);
}
