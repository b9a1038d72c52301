#pragma once

#include <functional>

#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_event.h"

class LeaderboardLayoutUI;
class LeaderboardPlayerSlot;
struct LeaderboardAnimationData;
namespace engine {
class Transform;
}

/// The climb of the player's row: the opponents scroll past while the score counts up, then the
/// row settles on its new rank. Every wait observes the token.
class LeaderboardLayoutAnimation {
public:
    static constexpr int _firstPlaceDuration = 1500;
    static constexpr int _delayBetweenAnimPhase = 300;
    static constexpr float _rankStepPower = 1.3f;
    /// Longest scroll of one showing, in seconds.
    static constexpr float kMaxScrollSeconds = 4.0f;

    LeaderboardLayoutAnimation(LeaderboardLayoutUI& layoutUI,
                               const LeaderboardAnimationData& animationData, float margin);

    /// The whole showing's animation; `playerArea` is where the player's row is drawn above the
    /// others while it climbs. Throws OperationCanceled when the token is cancelled.
    engine::Routine Launch(engine::CancellationToken token, engine::Transform& playerArea);

    /// Seconds the scroll of `rankStep` ranks may take: `duration` per rank, at most 4 s.
    static float TotalScrollSeconds(int rankStep, float duration);
    /// The scheduled length of step `i` of `rankStep` when `elapsed` seconds are spent: the rest
    /// spread over (rankStep - i)^1.3, so steps lengthen towards the end.
    static float StepSeconds(float total, float elapsed, int rankStep, int i);
    /// out-quad easing of the score count.
    static float EaseOutQuad(float t) { return t * (2.0f - t); }

    engine::UIEvent<int> rankProgressionProcessed;
    engine::UIEvent<> rankUpdated;

private:
    engine::Routine Climb(engine::CancellationToken token, engine::Transform& playerArea);
    engine::Routine RowsAndScore(engine::CancellationToken token);
    engine::Routine Over(float duration, std::function<void(float)> set,
                         engine::CancellationToken token);
    engine::Routine WaitMilliseconds(int milliseconds, engine::CancellationToken token);
    void MoveLastRows();
    void RecycleOneRow();
    /// Offsets every opponent row by `dy` at once.
    void JumpRows(float dy);

    LeaderboardLayoutUI& _layoutUI;
    const LeaderboardAnimationData& _leaderboardAnimationData;
    float _margin;
    engine::Handle<LeaderboardPlayerSlot> _playerSlot;
};
