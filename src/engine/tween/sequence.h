#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

/// A tween made of other tweens and callbacks placed on one timeline. The sequence drives its
/// tweens (the manager no longer does); each reads its start value when the timeline reaches
/// it, so a step starts from where the step before it ended. A sequence is built before its
/// first update: later additions, and tweens that have already run or belong elsewhere, are
/// refused with a warning in the log. Its ease (linear by default) shapes the whole timeline;
/// incremental loops play as restarts, and a sequence inside another plays once.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence Append(Tween tween);
    /// Adds `tween` at the start time of the tween added last, to play alongside it.
    Sequence Join(Tween tween);
    /// Adds `tween` at `time` seconds of the timeline.
    Sequence Insert(float time, Tween tween);
    /// Adds `seconds` of waiting at the end of the timeline.
    Sequence AppendInterval(float seconds);
    /// Runs `action` when the timeline reaches its current end.
    Sequence AppendCallback(std::function<void()> action);
    /// Runs `action` when the timeline reaches `time` seconds.
    Sequence InsertCallback(float time, std::function<void()> action);

    // The settings of `Tween`, handing back the sequence so that building can go on.
    Sequence SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence SetUpdate(bool unscaled) {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    Sequence SetTarget(const void* key, std::weak_ptr<const void> life = {}) {
        Tween::SetTarget(key, std::move(life));
        return *this;
    }
    Sequence OnComplete(std::function<void()> action) {
        Tween::OnComplete(std::move(action));
        return *this;
    }
    Sequence OnUpdate(std::function<void()> action) {
        Tween::OnUpdate(std::move(action));
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : Tween(manager, index, generation) {}
};

}  // namespace engine
