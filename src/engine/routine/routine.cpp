/*
 * Links awaited routines into one chain by passing control and exceptions between child and
 * caller.
 */
#include "engine/routine/routine.h"

#include "engine/routine/cancellation.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    std::coroutine_handle<> next = h.promise().continuation;
    // An outermost routine has no continuation; the no-op handle returns control to whoever
    // resumed it.
    return next ? next : std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> caller) noexcept {
    promise_type& child = handle_.promise();
    // Sharing the state lets a wait deep in the chain record itself where the scheduler looks.
    child.state = caller.promise().state;
    child.continuation = caller;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitAwaitable::await_resume() const {
    if (state && state->resumedAsCanceled) {
        state->resumedAsCanceled = false;
        throw OperationCanceled();
    }
}

}  // namespace engine
