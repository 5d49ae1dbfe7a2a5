// Timed routines: C++20 coroutines that wait on game time or for the end of the frame.
// A routine runs at once up to its first wait; the engine resumes it between frames,
// and it ends with the component that started it.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

enum class WaitKind { None, Seconds, EndOfFrame };

struct RoutineState {
    WaitKind wait = WaitKind::None;
    double seconds = 0;  // length of a seconds wait
    // When the wait began, in game time and frames (a wait never ends in its own frame),
    // stamped from the clock of the engine that runs the routine once it has suspended.
    double waitStart = 0;
    long long waitFrame = 0;
    bool waitStamped = false;
    bool done = false;
};

class Routine {
  public:
    struct promise_type {
        RoutineState state;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state.done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.promise().state.done; }
    RoutineState& State() { return handle_.promise().state; }
    void Resume() {
        handle_.promise().state.wait = WaitKind::None;
        handle_.resume();
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& s = h.promise().state;
        s.wait = WaitKind::Seconds;
        s.seconds = seconds;
        s.waitStamped = false;
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& s = h.promise().state;
        s.wait = WaitKind::EndOfFrame;
        s.waitStamped = false;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
