#pragma once
// Timed routines on C++20 coroutines, stepped by the frame loop after Update:
//   Routine Blink(float delay) { co_await WaitForSeconds(delay); ... }
//   StartCoroutine(Blink(0.5f));
#include <coroutine>
#include <functional>

class Component;

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Realtime, Frame, Until, Child };
        Wait wait = Wait::None;
        double remaining = 0;
        long long frame = -1;  // frame in which the wait began; it is not counted against the wait
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

    // `co_await Other()` runs Other to its end, then resumes the caller.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle m_handle;
};

// Waits of scaled game time: held while the time scale is 0.
// The constructors let both WaitForSeconds{t} and WaitForSeconds(t) compile with clang 14 (the
// fuzz build), which lacks C++20's parenthesised aggregate initialisation.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// The scheduler's record of a started routine. Pointers to it stay valid for comparisons only.
class Coroutine;

namespace Routines {
// Runs the routine up to its first wait at once, then with the frame loop. With an owner it
// stops when the owner is destroyed or its object deactivated.
Coroutine* Start(Routine routine, Component* owner = nullptr);
void Stop(Coroutine* c);
void StopAllOf(const Component* owner);
void StopAll();
bool IsRunning(const Coroutine* c);
size_t Count();
// Frame loop only.
void Tick(float scaledDelta, float unscaledDelta);
}  // namespace Routines
