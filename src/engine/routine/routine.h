#pragma once

#include <exception>
#include <functional>
#include <utility>
#include "engine/routine/coroutine.h"

namespace engine {

struct RoutineState;

/// A resumable routine: a C++20 coroutine that co_awaits NextFrame, WaitFrames, WaitSeconds,
/// WaitRealSeconds, WaitUntil or another Routine. Nothing runs until it is started (by a
/// component or the scheduler) or awaited by a running routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// An awaited routine hands control back to its caller when it ends.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    /// Awaiting a routine runs it inside the caller, which resumes when it ends.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// What a suspended routine waits for.
enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Condition };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    int frames = 0;
    double seconds = 0.0;
    std::function<bool()> condition;
};

/// The shared state of one started routine and the chain of routines it awaits.
struct RoutineState {
    std::coroutine_handle<> leaf;  // the innermost suspended routine
    WaitRequest wait;
    bool resumedAsCanceled = false;
};

/// Base of the wait awaitables: records the request on the running routine's state.
struct WaitAwaitable {
    WaitRequest request;
    RoutineState* state = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        state = h.promise().state;
        state->leaf = h;
        state->wait = std::move(request);
    }
    /// Throws OperationCanceled when the routine's token was cancelled during the wait.
    void await_resume() const;
};

/// Resumes on the next frame, after the updates.
inline WaitAwaitable NextFrame() {
    return {{WaitKind::Frames, 1, 0.0, {}}, nullptr};
}
inline WaitAwaitable WaitFrames(int frames) {
    return {{WaitKind::Frames, frames, 0.0, {}}, nullptr};
}
/// Seconds of game time (scaled).
inline WaitAwaitable WaitSeconds(double seconds) {
    return {{WaitKind::GameSeconds, 0, seconds, {}}, nullptr};
}
/// Seconds of real time, unaffected by the time scale.
inline WaitAwaitable WaitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, 0, seconds, {}}, nullptr};
}
/// Checked once a frame after the updates. Pass a named condition, not a lambda written in
/// the co_await expression: g++ 12 can destroy that expression's temporaries twice, which
/// releases whatever the lambda captured (a token, a shared pointer) once too often.
inline WaitAwaitable WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Condition, 0, 0.0, std::move(condition)}, nullptr};
}

}  // namespace engine
