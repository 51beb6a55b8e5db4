/*
 * Passes control between coroutines. Awaiting a child gives it the parent's runner and jumps into
 * it; a finished child jumps back to its parent, and a finished root marks its runner finished. A
 * wait instead parks the coroutine in the scheduler and keeps the slot number in the promise, so
 * destroying the coroutine can cancel the wait.
 */
#include "engine/sequence/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the handle resumes the parent by symmetric transfer, so long chains of awaits do
    // not deepen the stack.
    if (p.continuation)
        return p.continuation;
    if (p.runner)
        p.runner->MarkFinished();
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // The coroutine still reaches its final suspend, so an awaiting parent resumes and runs on to
    // its next Wait, which registers nothing once the stop is requested.
    Log::Error("A sequence threw an exception; it is stopped");
    if (runner)
        runner->RequestStop();
}

Sequence::promise_type::~promise_type() {
    if (waitSlot >= 0 && Runtime::HasCurrent())
        Runtime::Current().sequences().Cancel(waitSlot);
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().runner = parent.promise().runner;
    child.promise().continuation = parent;
    return child;
}

void Wait::await_suspend(Sequence::Handle h) {
    SequenceRunner* runner = h.promise().runner;
    // A stopped sequence registers nothing; its runner destroys it once it is off the stack.
    if (runner && runner->stopRequested())
        return;
    h.promise().waitSlot = Runtime::Current().sequences().Register(h, *this);
}

} // namespace engine
