/*
 * Drives coroutines and delayed calls from the clocks given to SetClock. Starting a routine runs
 * it to its first wait; each Tick then resumes the entries that are due or cancelled, and
 * afterwards runs the delayed calls whose time has come. Stopping marks entries, and Tick sweeps
 * the marked ones out after its loops.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

// An exception_ptr can be told apart by type only by rethrowing and catching it.
void ReportFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceled&) {
        // A cancelled task ends quietly.
    } catch (const std::exception& e) {
        log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        log::Error("routine failed with an unknown exception");
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

void RoutineScheduler::Start(Routine routine, Binding binding) {
    if (!routine.IsValid() || routine.IsDone()) return;
    auto entry = std::make_unique<Entry>();
    // An empty life token also reads as expired, so whether a live one was given is noted here,
    // before the binding is moved.
    entry->bound = !binding.life.expired();
    entry->binding = std::move(binding);
    entry->routine = std::move(routine);
    // Must be set before the first resume, because waits write through this pointer. The entry
    // lives on the heap, so its address holds when `entries_` grows.
    entry->routine.GetHandle().promise().state = &entry->state;
    entry->state.leaf = entry->routine.GetHandle();
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started, false);
}

void RoutineScheduler::Delay(const void* owner, std::weak_ptr<const void> life, double delay,
                             std::function<void()> action) {
    delayed_.push_back({owner, std::move(life), gameTime_ + delay, std::move(action)});
}

void RoutineScheduler::StopOwner(const void* owner) {
    // Marks without erasing: a routine may call this while Tick is walking the list by index, or
    // while its own frame is running.
    for (auto& entry : entries_) {
        if (entry->binding.owner == owner) entry->stopped = true;
    }
}

void RoutineScheduler::StopTag(const void* owner, const std::string& tag) {
    for (auto& entry : entries_) {
        if (entry->binding.owner == owner && entry->binding.tag == tag) entry->stopped = true;
    }
}

void RoutineScheduler::CancelDelays(const void* owner) {
    for (auto& call : delayed_) {
        if (call.owner == owner) call.cancelled = true;
    }
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries_)
        entry->stopped = true;
    for (auto& call : delayed_)
        call.cancelled = true;
    // Inside Tick a routine may be running: its frame goes when Tick sweeps.
    if (ticking_) return;
    entries_.clear();
    delayed_.clear();
}

void RoutineScheduler::SetClock(int frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    const WaitRequest& wait = entry.state.wait;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::Frames:
            return frame_ >= entry.resumeFrame;
        case WaitKind::GameSeconds:
            return gameTime_ >= entry.resumeGameTime;
        case WaitKind::RealSeconds:
            return realTime_ >= entry.resumeRealTime;
        case WaitKind::Condition:
            // An empty condition counts as met.
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Resume(Entry& entry, bool canceled) {
    // Drops the finished wait, so the routine's next request starts from a blank one.
    entry.state.wait = {};
    entry.state.resumedAsCanceled = canceled;
    // The innermost routine is the one suspended at a wait; its callers continue from it as it
    // ends.
    entry.state.leaf.resume();
    if (entry.routine.IsDone()) {
        entry.stopped = true;
        if (auto failure = entry.routine.GetHandle().promise().exception) ReportFailure(failure);
        return;
    }
    const WaitRequest& wait = entry.state.wait;
    // At least one frame passes: at frame 10, WaitFrames(0) is due at 11 and WaitFrames(3) at 13.
    // All three deadlines are set, and IsDue reads the one matching the wait's kind.
    entry.resumeFrame = frame_ + std::max(1, wait.frames);
    entry.resumeGameTime = gameTime_ + wait.seconds;
    entry.resumeRealTime = realTime_ + wait.seconds;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // Routines started during the loop already ran to their first wait, so they are left for the
    // next Tick.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        if (entry.bound && entry.binding.life.expired()) {
            entry.stopped = true;
            continue;
        }
        // Cancellation does not wait for the deadline. A routine that catches the exception and
        // waits again is cancelled again on the next Tick.
        if (entry.binding.token.IsCancellationRequested()) {
            Resume(entry, true);
        } else if (IsDue(entry)) {
            Resume(entry, false);
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped; });

    // Counted after the routines ran, so a zero delay they add runs in this Tick, while one added
    // by an action waits for the next.
    size_t callCount = delayed_.size();
    for (size_t i = 0; i < callCount; ++i) {
        DelayedCall& call = delayed_[i];
        if (call.cancelled || call.time > gameTime_) continue;
        call.cancelled = true;
        if (call.life.expired()) continue;
        // Moved to a local because an action that adds calls can reallocate `delayed_` while it
        // runs.
        std::function<void()> action = std::move(call.action);
        action();  // may add calls: `call` is not used after this
    }
    std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
    ticking_ = false;
}

// Stopped entries can linger until the sweep, so they are left out of the count.
int RoutineScheduler::GetRunningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
