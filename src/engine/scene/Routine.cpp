/*
 * Passes control between nested routines and records what a suspended one waits for, so that the
 * runtime knows when and where to resume it. Awaiting a child gives it the parent's state and
 * makes it current; when the child ends, its final awaiter makes the parent current again.
 */
#include "Routine.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace clackrun {
namespace detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    // A dead routine doesn't go on in its parent: control returns to Runtime::Resume, which frees
    // the whole chain.
    if (p.parent && p.state && !p.state->dead) {
        p.state->current = p.parent;
        return p.parent;  // the awaiting routine goes on in the same pass
    }
    if (p.state && !p.parent) p.state->finished = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    ReportHandlerError("routine");
    if (state) state->dead = true;
}

}  // namespace detail

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    detail::RoutinePromise& child_promise = child.promise();
    child_promise.state = parent.promise().state;
    child_promise.parent = parent;
    if (child_promise.state) child_promise.state->current = child;
    return child;
}

namespace Wait {

void Awaiter::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
    // Taken over before the early return, so the condition is freed on that path too.
    std::unique_ptr<std::function<bool()>> owned(condition);
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->wait = RoutineWait{};
    state->wait.kind = kind;
    state->wait.until = until;
    if (owned) state->wait.done = std::move(*owned);
    state->wait.pass = Runtime::Current().Pass();
    state->wait.frame = Time::Frame();
    state->current = h;
}

Awaiter NextFrame() {
    return Awaiter{RoutineWait::Kind::NextFrame};
}

Awaiter EndOfFrame() {
    return Awaiter{RoutineWait::Kind::EndOfFrame};
}

// The end is fixed here: 0.5 asked at game time 10 is ready in the first later frame whose game
// time is at least 10.5.
Awaiter Seconds(float seconds) {
    return Awaiter{RoutineWait::Kind::GameSeconds, Time::GameTime() + seconds};
}

Awaiter RealSeconds(float seconds) {
    return Awaiter{RoutineWait::Kind::RealSeconds, Time::RealTime() + seconds};
}

Awaiter UntilFunction(std::function<bool()> condition) {
    return Awaiter{RoutineWait::Kind::Until, 0, new std::function<bool()>(std::move(condition))};
}

}  // namespace Wait
}  // namespace clackrun
