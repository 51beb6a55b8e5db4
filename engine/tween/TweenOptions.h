// The fluent options shared by Tween and TweenSequence. Each returns the handle, so options chain:
//
//     Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// Set options right after creating the tween, before it starts (its first frame); timing options
// (delay, loops, unscaled time) of a tween inside a sequence belong to the sequence and are ignored there.
//
//   SetEase(kind [, overshoot])  ease of each loop (default OutQuad; sequences Linear); overshoot is Back's
//   SetEase(curve)               an AnimationCurve mapping elapsed / duration to progress
//   SetDelay(seconds)            wait before starting; the start value is read when the delay is over
//   SetLoops(count, type)        count >= 1, or -1 for endless; Restart, Yoyo or Incremental
//   SetUpdate(unscaled)          true: count real time, ignoring the time scale
//   SetRelative()                the end value is a change added to the start value
//   SetAutoKill(false)           keep the tween alive at its end, so it can be restarted
//   SetId(number or text)        for TweenManager::KillById
//   SetTarget(object)            bind to an object: the tween dies silently (no callbacks) when it is
//                                destroyed, and TweenManager::KillTarget finds it
// Callbacks (each replaces the previous one of its kind; never replace a callback from inside itself):
//   OnStart         once, when the tween starts after its delay
//   OnUpdate        after every frame in which it moved, the final one included
//   OnStepComplete  at the end of every loop
//   OnComplete      once, after the last loop (or on Complete)
//   OnKill          when it ends for any reason but the destruction of its target
// At the end of the last loop they come in the order OnUpdate, OnStepComplete, OnComplete, OnKill.
#pragma once

#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

template <typename Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        ApplyEase(ease, overshoot);
        return Me();
    }
    Self SetEase(const AnimationCurve& curve) {
        ApplyCurve(curve);
        return Me();
    }
    Self SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    Self SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return Me();
    }
    Self SetUpdate(bool unscaledTime) {
        ApplyUnscaled(unscaledTime);
        return Me();
    }
    Self SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return Me();
    }
    Self SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return Me();
    }
    Self SetId(int64_t id) {
        ApplyId(id);
        return Me();
    }
    Self SetId(std::string_view id) {
        ApplyId(id);
        return Me();
    }
    Self SetTarget(Object& target) {
        ApplyTarget(target);
        return Me();
    }
    Self OnStart(std::function<void()> callback) {
        ApplyCallback(CallbackKind::Start, std::move(callback));
        return Me();
    }
    Self OnUpdate(std::function<void()> callback) {
        ApplyCallback(CallbackKind::Update, std::move(callback));
        return Me();
    }
    Self OnStepComplete(std::function<void()> callback) {
        ApplyCallback(CallbackKind::StepComplete, std::move(callback));
        return Me();
    }
    Self OnComplete(std::function<void()> callback) {
        ApplyCallback(CallbackKind::Complete, std::move(callback));
        return Me();
    }
    Self OnKill(std::function<void()> callback) {
        ApplyCallback(CallbackKind::Kill, std::move(callback));
        return Me();
    }

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

} // namespace engine
