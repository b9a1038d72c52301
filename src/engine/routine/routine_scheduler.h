#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"

namespace engine {

/// Runs started routines and delayed calls once a frame, after the updates. A routine bound to
/// an owner stops when the owner's life token expires or StopOwner is called for it; a routine
/// bound to a token is resumed with OperationCanceled at its wait point once the token is
/// cancelled.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    struct Binding {
        const void* owner = nullptr;
        std::weak_ptr<const void> life;  // an empty token means unbound
        std::string tag;
        CancellationToken token;
    };

    /// Runs routine at once up to its first wait, then on later ticks.
    void Start(Routine routine, Binding binding);
    /// Calls action once game time reaches now + delay, unless life expires first.
    void Delay(const void* owner, std::weak_ptr<const void> life, double delay,
               std::function<void()> action);

    void StopOwner(const void* owner);
    void StopTag(const void* owner, const std::string& tag);
    void CancelDelays(const void* owner);
    void StopAll();

    /// Sets the clocks the waits are measured on; the engine calls it at the start of a frame.
    void SetClock(int frame, double gameTime, double realTime);
    /// Resumes what is due.
    void Tick();

    int GetRunningCount() const;

private:
    struct Entry {
        Routine routine;
        RoutineState state;
        Binding binding;
        bool bound = false;
        bool stopped = false;
        int resumeFrame = 0;
        double resumeGameTime = 0.0;
        double resumeRealTime = 0.0;
    };
    struct DelayedCall {
        const void* owner;
        std::weak_ptr<const void> life;
        double time;
        std::function<void()> action;
        bool cancelled = false;
    };

    void Resume(Entry& entry, bool canceled);
    bool IsDue(const Entry& entry) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<DelayedCall> delayed_;
    int frame_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    bool ticking_ = false;
};

}  // namespace engine
