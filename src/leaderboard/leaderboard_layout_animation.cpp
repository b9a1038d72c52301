/*
 * Plays the climb as a chain of coroutines that share one cancellation token. The player's row is
 * lifted out of the container and enlarged, the opponents' rows scroll past it one rank at a time,
 * a gap is opened at the new rank, and the row shrinks back and takes that rank. A fixed set of
 * slots, kept in rank order from front to back, stands in for the long list by moving one slot
 * from end to end after each step. Every wait is followed by a token check that throws, which
 * unwinds the whole chain.
 */
#include "leaderboard/leaderboard_layout_animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_layout_ui.h"
#include "leaderboard/leaderboard_player_slot.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "leaderboard/leaderboard_settings.h"
#include "util/saturating.h"

LeaderboardLayoutAnimation::LeaderboardLayoutAnimation(
    LeaderboardLayoutUI& layoutUI, const LeaderboardAnimationData& animationData, float margin)
    : _layoutUI(layoutUI),
      _leaderboardAnimationData(animationData),
      _margin(margin),
      _playerSlot(layoutUI.PlayerSlot) {}

// The duration is per rank, up to the cap: 0.25 seconds over 8 ranks asks for 2 seconds.
float LeaderboardLayoutAnimation::TotalScrollSeconds(int rankStep, float duration) {
    return std::min(kMaxScrollSeconds, duration * static_cast<float>(rankStep));
}

// Shares out the time left, so each step makes up for earlier ones that ran long or short. On the
// last step the divisor is 1 and the step gets all that remains. The index must stay below
// rankStep to keep the base at 1 or more.
float LeaderboardLayoutAnimation::StepSeconds(float total, float elapsed, int rankStep, int i) {
    return (total - elapsed) / std::pow(static_cast<float>(rankStep - i), _rankStepPower);
}

engine::Routine LeaderboardLayoutAnimation::Launch(engine::CancellationToken token,
                                                   engine::Transform& playerArea) {
    const int rank = _playerSlot.Get()->_rank;
    // At rank 1 or 10000 there is only a pause: no row moves and rankUpdated is not raised.
    if (rank < 2 || rank > LeaderboardConst::lastRank - 1) {
        co_await WaitMilliseconds(_firstPlaceDuration, token);
        co_return;
    }
    co_await Climb(token, playerArea);
}

engine::Routine LeaderboardLayoutAnimation::Climb(engine::CancellationToken token,
                                                  engine::Transform& playerArea) {
    LeaderboardPlayerSlot* player = _playerSlot.Get();
    engine::RectTransform* row = player->_rectTransform.Get();
    if (engine::RectTransform* parent = _layoutUI._slotParent.Get()) {
        // The container scrolls; out of it the row keeps its place on screen.
        row->SetAnchoredPosition(row->GetAnchoredPosition() + parent->GetAnchoredPosition());
    }
    // Outside the container the row no longer scrolls with the others, and as last sibling it
    // comes after everything else in its new parent.
    player->GetTransform().SetParent(&playerArea, false);
    player->GetTransform().SetAsLastSibling();

    engine::Transform& transform = player->GetTransform();
    const float upFrom = transform.GetLocalScale().x;
    const float upTo = _leaderboardAnimationData.playerUpScaleFactor;
    // Scales evenly in the plane: going from 1 to 1.2, t = 0.5 gives 1.1.
    auto scaleTo = [&transform](float from, float to) {
        return [&transform, from, to](float t) {
            const float s = from + (to - from) * t;
            transform.SetLocalScale({s, s, 1.0f});
        };
    };
    co_await Over(_leaderboardAnimationData.playerUpScaleDuration, scaleTo(upFrom, upTo), token);
    co_await RowsAndScore(token);
    co_await WaitMilliseconds(_delayBetweenAnimPhase, token);
    // The rows part to free the new rank, and a frame later the slot at the far end is reused at
    // the other end.
    MoveLastRows();
    co_await engine::NextFrame();
    token.ThrowIfCancellationRequested();
    RecycleOneRow();
    co_await Over(_leaderboardAnimationData.playerDownScaleDuration,
                  scaleTo(transform.GetLocalScale().x, 1.0f), token);
    co_await WaitMilliseconds(_delayBetweenAnimPhase, token);

    // Listeners are told before the label changes, with no wait between, so the end sound and
    // vibration fall together with the new rank.
    rankUpdated.Invoke();
    LeaderboardRankLogic& logic = _layoutUI.RankLogic;
    player->SetRank(logic.NewRank);
    player->SetBackgroundColors(logic.GetPlayerBackgroundsColors());
    player->SetMedal(logic.GetPlayerMedal());
    player->ShowValidation();
    co_await WaitMilliseconds(_leaderboardAnimationData.WaitingTimeInMilliSeconds(), token);
}

engine::Routine LeaderboardLayoutAnimation::RowsAndScore(engine::CancellationToken token) {
    LeaderboardRankLogic& logic = _layoutUI.RankLogic;
    LeaderboardPlayerSlot* player = _playerSlot.Get();
    const int n = logic.RankStep;
    const float total = TotalScrollSeconds(n, _leaderboardAnimationData.duration);
    // Positions grow upwards, so when the player climbs the rows move down by one row per rank.
    // With no ranks to pass, the loop is skipped and only the final score is set.
    const float d = logic.RankUp ? -1.0f : 1.0f;
    float elapsed = 0.0f;
    float scheduled = 0.0f;
    for (int i = 0; i < n; ++i) {
        rankProgressionProcessed.Invoke(i);
        // The score eases out with the steps: from 100 to 200 in 4 steps, step 2 is at 0.5, which
        // eases to 0.75 and shows 175.
        const float e = EaseOutQuad(static_cast<float>(i) / static_cast<float>(n));
        player->SetScore(static_cast<int>(
            std::lround(logic.PreviousScore +
                        (logic.NewScore - logic.PreviousScore) * static_cast<double>(e))));
        const float step = StepSeconds(total, elapsed, n, i);
        scheduled += step;
        const float dy = _layoutUI.RowStep() * d;
        // Real time has overtaken the plan, so this row moves without waiting for a frame. If 10
        // steps should take 1 second in equal shares and the first takes 0.3 instead of 0.1, the
        // plan reads about 0.18 and 0.27 for the next two, which jump, and 0.37 for the fourth,
        // which is animated again.
        if (elapsed > scheduled) {
            JumpRows(dy);
        } else {
            // Each frame is set from the stored starting places rather than added to the last one,
            // so no error builds up and the rows end exactly one step away.
            std::vector<std::pair<engine::RectTransform*, engine::Vec2>> starts;
            for (const auto& slot : _layoutUI._slots) {
                engine::RectTransform* rect = slot.Get()->_rectTransform.Get();
                starts.emplace_back(rect, rect->GetAnchoredPosition());
            }
            const double before = engine::Engine::Get().GetTime().GetTimeAsDouble();
            co_await Over(
                step,
                [&starts, dy](float t) {
                    for (auto& [rect, start] : starts) {
                        rect->SetAnchoredPosition({start.x, start.y + dy * t});
                    }
                },
                token);
            // Measured time includes the overshoot of the last frame, which is what the catch-up
            // test compares with the plan.
            elapsed +=
                static_cast<float>(engine::Engine::Get().GetTime().GetTimeAsDouble() - before);
        }
        RecycleOneRow();
        token.ThrowIfCancellationRequested();
    }
    // The last step still eases from a fraction below 1, so the exact score is set here.
    player->SetScore(logic.NewScore);
}

// Calls set with progress from 0 to 1, always taking at least one frame. For 0.1 seconds at 0.04 a
// frame it gives 0, 0.4, 0.8 and then exactly 1; a duration of 0 gives 1 at once. Cancellation
// throws before the final call, leaving the last value in place.
engine::Routine LeaderboardLayoutAnimation::Over(float duration, std::function<void(float)> set,
                                                 engine::CancellationToken token) {
    float elapsed = 0.0f;
    do {
        set(duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f);
        co_await engine::NextFrame();
        elapsed += engine::Engine::Get().GetTime().GetDeltaTime();
        token.ThrowIfCancellationRequested();
    } while (elapsed < duration);
    set(1.0f);
}

engine::Routine LeaderboardLayoutAnimation::WaitMilliseconds(int milliseconds,
                                                             engine::CancellationToken token) {
    // The token is read only once the wait is over, so a cancelled climb may resume late; Hide
    // therefore stores the rank without waiting for it.
    co_await engine::WaitSeconds(milliseconds / 1000.0);
    token.ThrowIfCancellationRequested();
}

void LeaderboardLayoutAnimation::JumpRows(float dy) {
    for (const auto& slot : _layoutUI._slots) {
        engine::RectTransform* rect = slot.Get()->_rectTransform.Get();
        engine::Vec2 p = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + dy});
    }
}

// Frees the player's new rank among the drawn rows. Climbing to 40, rows 40, 41 and 42 become 41,
// 42 and 43 and move down; dropping to 40, rows 38, 39 and 40 become 37, 38 and 39 and move up.
// Colours and medal follow the changed rank.
void LeaderboardLayoutAnimation::MoveLastRows() {
    LeaderboardRankLogic& logic = _layoutUI.RankLogic;
    const float step = _layoutUI.RowStep();
    for (const auto& handle : _layoutUI._slots) {
        LeaderboardPlayerSlot* slot = handle.Get();
        const bool moves =
            logic.RankUp ? slot->_rank >= logic.NewRank : slot->_rank <= logic.NewRank;
        if (!moves) continue;
        const int rank = SaturatingAdd(slot->_rank, logic.RankUp ? 1 : -1);
        engine::RectTransform* rect = slot->_rectTransform.Get();
        engine::Vec2 p = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + (logic.RankUp ? -step : step)});
        slot->SetRank(rank);
        slot->SetBackgroundColors(logic.GetBackgroundColorsByRank(rank, false));
        slot->SetMedal(logic.GetMedalByRank(rank));
    }
}

// Reuses the slot that is furthest behind as the next opponent ahead. When climbing, slots 20 to
// 24 become 19 to 23, the one that showed 24 now showing 19 above the old front. The list is
// reordered to match, since the next call reads its ends. At rank 1, or 10000 when dropping, there
// is nobody further to draw and the slots stay as they are.
void LeaderboardLayoutAnimation::RecycleOneRow() {
    auto& slots = _layoutUI._slots;
    if (slots.empty()) return;
    const float step = _layoutUI.RowStep();
    if (_layoutUI.RankLogic.RankUp) {
        LeaderboardPlayerSlot* first = slots.front().Get();
        const int f = first->_rank;
        if (f <= LeaderboardConst::firstRank) return;
        const engine::Vec2 p = first->_rectTransform.Get()->GetAnchoredPosition();
        LeaderboardPlayerSlot* last = slots.back().Get();
        _layoutUI.DrawOpponent(*last, f - 1, {p.x, p.y + step});
        slots.insert(slots.begin(), slots.back());
        slots.pop_back();
    } else {
        LeaderboardPlayerSlot* last = slots.back().Get();
        const int l = last->_rank;
        if (l >= LeaderboardConst::lastRank) return;
        const engine::Vec2 p = last->_rectTransform.Get()->GetAnchoredPosition();
        LeaderboardPlayerSlot* first = slots.front().Get();
        _layoutUI.DrawOpponent(*first, l + 1, {p.x, p.y - step});
        slots.push_back(slots.front());
        slots.erase(slots.begin());
    }
}
