// Timed sequences: C++20 coroutines owned by a Behaviour.
//
//     Sequence Blink() {
//         co_await Seconds(0.5f);        // scaled game time
//         co_await NextFrame();
//         co_await Until([&] { return ready; });
//         co_await FadeOut();            // another sequence: runs now, resumes us when it ends
//     }
//     StartSequence(Blink());
//
// Waits and when they resume (frame phases in Runtime.h):
//   NextFrame()        after the frame update of the next frame
//   Seconds(t)         after update, in the first later frame where game time since the wait >= t
//   RealSeconds(t)     the same on the unscaled clock (real time since start)
//   Until(pred) / While(pred)   after update, in the first later frame where pred() holds / fails
//   EndOfFrame()       after rendering of the same frame
//   FixedStep()        after the next fixed update
//   co_await seq       when that sequence ends
// A Sequence does nothing until it is started or awaited.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SequenceRunner;

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        int waitSlot = -1;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a sequence starts it in the awaiting sequence's context.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return {m_handle}; }

private:
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

enum class WaitKind { NextFrame, Seconds, RealSeconds, Condition, EndOfFrame, FixedStep };

// One wait; co_await it inside a Sequence.
struct Wait {
    WaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

inline Wait NextFrame() {
    return {WaitKind::NextFrame, 0.0f, {}};
}
inline Wait Seconds(float seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
inline Wait RealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
inline Wait Until(std::function<bool()> predicate) {
    return {WaitKind::Condition, 0.0f, std::move(predicate)};
}
inline Wait While(std::function<bool()> predicate) {
    return {WaitKind::Condition, 0.0f, [p = std::move(predicate)] { return !p(); }};
}
inline Wait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0f, {}};
}
inline Wait FixedStep() {
    return {WaitKind::FixedStep, 0.0f, {}};
}

} // namespace engine
