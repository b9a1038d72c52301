#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
namespace detail {
struct TweenSlot;
}

/// How a tween with several loops plays each one after the first.
enum class LoopType : uint8_t {
    Restart,      ///< from the start value again
    Yoyo,         ///< backwards and forwards in turn
    Incremental,  ///< on from where the last loop ended, by the same change each time
};

/// A handle to a tween of a `TweenManager`. Handles are cheap to copy; a handle to a tween that
/// has finished or was killed, like a default-constructed one, reads inactive and ignores every
/// call, even after the manager has reused the tween's storage. A handle must not be used after
/// its manager is destroyed.
///
/// Setters return the handle, so that a tween is configured in one expression:
/// `manager.To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete(done);`
class Tween {
public:
    Tween() = default;

    /// True from creation until the tween completes or is killed. From its own completion
    /// action on, a finished tween reads inactive.
    bool IsActive() const;

    /// The easing curve; value tweens default to out-quad, shakes and sequences to linear.
    Tween SetEase(Ease ease);
    /// Seconds to wait before starting; a value tween reads its start value when they are over.
    Tween SetDelay(float seconds);
    /// Plays `loops` times (-1: forever). Inside a sequence, an endless tween plays once.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    /// With `unscaled` the tween follows real time, ignoring the game's time scale.
    Tween SetUpdate(bool unscaled);
    /// Tags the tween with `key` for `TweenManager::KillTarget`. When `life` is given, the tween
    /// is killed without completion as soon as it expires (the object it animates is gone).
    Tween SetTarget(const void* key, std::weak_ptr<const void> life = {});
    /// Runs once when the tween reaches its end (each time, inside a looping sequence).
    Tween OnComplete(std::function<void()> action);
    /// Runs after every step that writes the tween's value.
    Tween OnUpdate(std::function<void()> action);

    /// Stops the tween. With `complete` it first jumps to its end and runs its completion
    /// action, as `Complete` does; without, it stays where it is and nothing more runs.
    /// A tween inside a sequence is dropped from it; the sequence goes on with the rest.
    void Kill(bool complete = false);
    /// Jumps to the end state (all loops played), runs the completion action, then kills the
    /// tween. An endless tween has no end: it is killed where it is, without completion.
    void Complete();

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    /// The tween's storage while it is active, else null.
    detail::TweenSlot* Slot() const;

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
