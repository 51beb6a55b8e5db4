/*
 * Carries queries, controls and options from a handle to the tween it names, looked up anew on
 * each call so that no pointer is held in between. Queries and options that leave timing alone go
 * through Core, which gives null once the tween is gone, killed or without its target. Options and
 * controls that affect time or lifetime go through RootCore, which also refuses nested tweens;
 * Kill is the exception and accepts them. On null, queries return false or 0 and the rest change
 * nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <memory>

namespace engine {

TweenCore* TweenHandle::Core() const {
    TweenManager* manager = TweenManager::Current();
    TweenCore* core = manager ? manager->Find(m_ref) : nullptr;
    // A lost target is tested here because the tween itself is killed only at its next Advance or
    // SeekLocal; until then its killed flag is still clear.
    if (!core || core->killed() || core->TargetLost())
        return nullptr;
    return core;
}

TweenCore* TweenHandle::RootCore(const char* what) const {
    TweenCore* core = Core();
    // The warning is for nested tweens only; a tween that has ended gives null silently.
    if (core && core->nested()) {
        Log::Warning("Tween: {} has no effect on a tween inside a sequence", what);
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* core = Core();
    return core && !core->paused() && !core->completed();
}

bool TweenHandle::IsComplete() const {
    const TweenCore* core = Core();
    return core && core->completed();
}

float TweenHandle::Elapsed() const {
    const TweenCore* core = Core();
    return core ? core->Elapsed() : 0.0f;
}

float TweenHandle::Duration() const {
    const TweenCore* core = Core();
    return core ? core->settings.duration : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    return core ? core->completedLoops() : 0;
}

void TweenHandle::Pause() {
    if (TweenCore* core = RootCore("Pause"))
        core->SetPaused(true);
}

void TweenHandle::Play() {
    if (TweenCore* core = RootCore("Play"))
        core->SetPaused(false);
}

void TweenHandle::Kill(bool complete) {
    TweenCore* core = Core();
    if (!core)
        return;
    // A nested tween is stopped without the jump, since its place in time belongs to the sequence.
    if (complete && !core->nested())
        core->CompleteNow();
    // With auto-kill on, CompleteNow has already killed a root tween and this call returns at
    // once; with it off, this is what ends the tween.
    core->Kill(false);
}

void TweenHandle::Complete() {
    if (TweenCore* core = RootCore("Complete"))
        core->CompleteNow();
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenCore* core = RootCore("Restart"))
        core->Restart(includeDelay);
}

void TweenHandle::ApplyEase(Ease ease, float overshoot) {
    if (TweenCore* core = Core()) {
        core->settings.ease = ease;
        core->settings.overshoot = overshoot;
        // Progress prefers a curve over the ease, so a curve left in place would hide the new
        // ease.
        core->settings.curve.reset();
    }
}

void TweenHandle::ApplyCurve(const AnimationCurve& curve) {
    if (TweenCore* core = Core())
        core->settings.curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenHandle::ApplyDelay(float seconds) {
    // Written as a greater-than test so that NaN becomes 0 along with negative delays.
    if (TweenCore* core = RootCore("SetDelay"))
        core->settings.delay = seconds > 0.0f ? seconds : 0.0f;
}

void TweenHandle::ApplyLoops(int count, LoopType type) {
    TweenCore* core = RootCore("SetLoops");
    if (!core)
        return;
    // TweenCore treats any negative count as endless, so only -1 is let through; -5 becomes 1.
    if (count == 0 || count < -1) {
        Log::Warning("Tween: SetLoops({}) is not a loop count (1 or more, or -1 for endless); using 1",
                     count);
        count = 1;
    }
    core->settings.loops = count;
    core->settings.loopType = type;
}

void TweenHandle::ApplyUnscaled(bool unscaled) {
    if (TweenCore* core = RootCore("SetUpdate"))
        core->settings.unscaled = unscaled;
}

void TweenHandle::ApplyRelative(bool relative) {
    TweenCore* core = Core();
    if (!core)
        return;
    // A relative tween works out its end value once, in Begin, so a change after that would come
    // too late.
    if (core->started()) {
        Log::Warning("Tween: SetRelative after the tween started has no effect");
        return;
    }
    core->settings.relative = relative;
}

void TweenHandle::ApplyAutoKill(bool autoKill) {
    if (TweenCore* core = RootCore("SetAutoKill"))
        core->settings.autoKill = autoKill;
}

void TweenHandle::ApplyId(int64_t id) {
    if (TweenCore* core = Core()) {
        // The flag tells an id of 0 from no id. Number and text ids are stored apart, so a tween
        // can carry both.
        core->settings.hasIntId = true;
        core->settings.intId = id;
    }
}

void TweenHandle::ApplyId(std::string_view id) {
    if (TweenCore* core = Core())
        core->settings.stringId = std::string(id);
}

void TweenHandle::ApplyTarget(Object& target) {
    if (TweenCore* core = Core())
        core->SetTarget(&target);
}

void TweenHandle::ApplyCallback(CallbackKind kind, std::function<void()> callback) {
    TweenCore* core = Core();
    if (!core)
        return;
    // Each kind holds one callback, so setting it again replaces the earlier one, and an empty
    // function removes it.
    TweenCore::Callbacks& callbacks = core->callbacks;
    switch (kind) {
    case CallbackKind::Start:
        callbacks.onStart = std::move(callback);
        break;
    case CallbackKind::Update:
        callbacks.onUpdate = std::move(callback);
        break;
    case CallbackKind::StepComplete:
        callbacks.onStepComplete = std::move(callback);
        break;
    case CallbackKind::Complete:
        callbacks.onComplete = std::move(callback);
        break;
    case CallbackKind::Kill:
        callbacks.onKill = std::move(callback);
        break;
    }
}

} // namespace engine
