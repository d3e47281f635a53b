#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//     Routine Door::IEOpen() {
//         co_await Wait::Seconds(0.5f);
//         co_await IESlide();          // nested: runs at once, no frame if it never waits
//         co_await Wait::Until([this] { return opened; });
//     }
//
// A wait never resumes in the pass in which it began. Routines resume in start
// order. A routine dies, without completing, when its object is deactivated or
// destroyed, even from inside its own step (it stops at its next wait). An error
// thrown inside is logged and ends the routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace clackrun {

class Component;
class RoutineState;
class Routine;

// Refers to a running routine; reads as none once it has ended or died.
using RoutineHandle = Ref<RoutineState>;

namespace detail {

struct RoutinePromise {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;  // the routine awaiting this one, if nested

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Nested };
    Kind kind = Kind::None;
    double until = 0;            // clock value at which seconds waits end
    std::function<bool()> done;  // for Until; true ends the wait
    uint64_t pass = 0;           // the pass in which the wait began
    uint64_t frame = 0;          // the frame in which it began
};

// The record of one started routine. Owned by the runtime.
class RoutineState final : public Object {
public:
    Component* owner = nullptr;
    uint64_t sequence = 0;
    std::coroutine_handle<detail::RoutinePromise> top;
    std::coroutine_handle<> current;  // the innermost frame to resume
    RoutineWait wait;
    bool finished = false;
    bool dead = false;     // killed; frames are freed once not running
    bool running = false;  // inside a resume
};

// The awaitables a routine can wait on.
namespace Wait {

// Trivially destructible on purpose: g++ 12 may destroy a co_await operand
// twice, so the condition travels as a pointer that await_suspend takes over.
struct Awaiter {
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    double until = 0;
    std::function<bool()>* condition = nullptr;  // owned until await_suspend
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h);
    void await_resume() const noexcept {}
};

Awaiter NextFrame();
Awaiter EndOfFrame();
// Game seconds: stretched by the time scale, stopped at scale 0.
Awaiter Seconds(float seconds);
// Real seconds: go on at time scale 0.
Awaiter RealSeconds(float seconds);
Awaiter UntilFunction(std::function<bool()> condition);

// Checked once a frame, from the frame after the wait began.
//
// g++ 12 destroys the temporaries of a co_await expression twice. A condition
// that owns something (captures a Ref, a shared_ptr, a string) must therefore
// be a named local, `auto ready = [ref] {...}; co_await Wait::Until(ready);`;
// one that captures only references and plain values may be written in place.
template <class F>
Awaiter Until(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "name a condition that owns its captures before co_await (g++ 12 destroys it twice)");
    return UntilFunction(std::function<bool()>(std::forward<F>(condition)));
}
template <class F>
Awaiter While(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "name a condition that owns its captures before co_await (g++ 12 destroys it twice)");
    return UntilFunction([c = std::function<bool()>(std::forward<F>(condition))] { return !c(); });
}

}  // namespace Wait

}  // namespace clackrun
