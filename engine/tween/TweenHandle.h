// What every tween handle can do: ask about its tween and control it. A handle is a small value (a pool
// slot and a serial number); copy it freely. Once its tween has ended (completed, killed, or its target
// destroyed) every query reads false / 0 and every control does nothing, so keeping a handle past its
// tween's life is always safe. A default-constructed handle names no tween.
//
// Controls:
//   Pause / Play       hold and resume (a paused tween keeps its value and its place in time)
//   Kill(complete)     stops where it is and fires OnKill; with complete = true it first jumps to the end
//                      (final value, OnComplete), as Complete does
//   Complete           jumps to the end of the last loop (the current one when endless), fires OnUpdate,
//                      OnStepComplete and OnComplete, then the tween ends (OnKill) unless auto-kill is off
//   Restart            back to the start value and playing, delay included unless told otherwise; the
//                      start value is kept, not read again
// Tweens inside a sequence play as part of it: Kill stops just that tween, the other controls are the
// sequence's (used on a nested tween they log and do nothing).
#pragma once

#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class AnimationCurve;
class TweenCore;

class TweenHandle {
public:
    TweenHandle() = default;
    // Engine-internal: handles are made by the Tweens facade.
    explicit TweenHandle(TweenManager::Ref ref) : m_ref(ref) {}

    // Alive: not completed-and-ended, not killed, target (if any) not destroyed.
    bool IsActive() const;
    // Alive, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Reached its end and kept alive (auto-kill off), or nested and finished in its sequence.
    bool IsComplete() const;
    // Seconds played after the delay, loops included.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    int CompletedLoops() const;

    void Pause();
    void Play();
    void Kill(bool complete = false);
    void Complete();
    void Restart(bool includeDelay = true);

    TweenManager::Ref ref() const { return m_ref; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.m_ref.slot == b.m_ref.slot && a.m_ref.serial == b.m_ref.serial;
    }

protected:
    enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };

    // The live tween, or null (ended, or its target destroyed).
    TweenCore* Core() const;
    // The live tween when it may still be configured: root, or nested options that do not move time.
    TweenCore* RootCore(const char* what) const;

    void ApplyEase(Ease ease, float overshoot);
    void ApplyCurve(const AnimationCurve& curve);
    void ApplyDelay(float seconds);
    void ApplyLoops(int count, LoopType type);
    void ApplyUnscaled(bool unscaled);
    void ApplyRelative(bool relative);
    void ApplyAutoKill(bool autoKill);
    void ApplyId(int64_t id);
    void ApplyId(std::string_view id);
    void ApplyTarget(Object& target);
    void ApplyCallback(CallbackKind kind, std::function<void()> callback);

private:
    TweenManager::Ref m_ref;
};

} // namespace engine
