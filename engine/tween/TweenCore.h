// Engine-internal: the timing state machine shared by value tweens, punches, shakes and sequences.
// Game code uses the handles (Tween, TweenSequence) and the Tweens facade instead.
//
// A tween waits out its delay, then starts (captures its start value, OnStart), then plays `loops`
// loops of `duration` seconds each (-1: endless). A root tween is advanced by the TweenManager with
// Advance(dt); a tween nested in a sequence is placed by the sequence at a local time with SeekLocal.
// Killed tweens stay allocated (inert) until the manager frees them, so callbacks may kill anything.
#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace engine {

class TweenCore {
public:
    enum class Kind { Value, Offset, Sequence };

    struct Settings {
        float delay = 0.0f;
        float duration = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Easing::kDefault;
        float overshoot = Easing::kDefaultOvershoot;
        std::shared_ptr<const AnimationCurve> curve;
        bool unscaled = false;
        bool relative = false;
        bool autoKill = true;
        bool hasIntId = false;
        int64_t intId = 0;
        std::string stringId;
    };

    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    explicit TweenCore(Kind kind) : m_kind(kind) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Settings settings;
    Callbacks callbacks;

    Kind kind() const { return m_kind; }
    uint32_t slot() const { return m_slot; }
    void SetSlot(uint32_t slot) { m_slot = slot; }

    void SetTarget(Object* target);
    const Object* targetKey() const { return m_targetKey; }
    // The tween had a target and it has been destroyed.
    bool TargetLost() const { return m_target.WasSet() && !m_target.Get(); }

    bool started() const { return m_started; }
    bool paused() const { return m_paused; }
    bool completed() const { return m_completed; }
    bool killed() const { return m_killed; }
    bool nested() const { return m_nested; }
    void MarkNested() { m_nested = true; }
    int completedLoops() const { return m_completedLoops; }
    // Seconds played after the delay, loops included.
    float Elapsed() const { return static_cast<float>(m_completedLoops) * settings.duration + m_position; }
    // Delay plus every loop; an endless tween counts one loop (as it does inside a sequence).
    float FullDuration() const;

    // Root tweens: moves time on by dt seconds.
    void Advance(float dt);
    // Nested tweens: places the tween at `localTime` seconds since its place in the sequence (negative:
    // before it). Callbacks fire only when `fire` is set and only for forward moves, OnUpdate excepted.
    void SeekLocal(float localTime, bool fire);
    // Nested tweens: back to before their start, showing the start value (when started).
    void Rewind();
    // Jumps to the end of the last loop (the current one, when endless) and completes.
    void CompleteNow();
    // Stops where it is. `silent` skips OnKill (target destroyed).
    void Kill(bool silent);
    // Back to the start value and playing again, with or without the delay.
    void Restart(bool includeDelay);
    void SetPaused(bool paused) { m_paused = paused; }

protected:
    // Captures the start value (and the end value of a relative tween).
    virtual void Begin() = 0;
    // Shows the state at `position` seconds into loop number `loop` (0-based).
    virtual void Evaluate(int loop, float position) = 0;
    // Shows the start state again (value tweens: the start value; sequences: every item rewound).
    virtual void ResetToStart() { Evaluate(0, 0.0f); }
    virtual void OnKilled(bool /*silent*/) {}

    // Normalised time in the loop, mirrored on the way back of a yoyo.
    float LoopFraction(int loop, float position) const;
    // The ease (or curve) applied to a normalised time.
    float Progress(float fraction) const;
    void Fire(const std::function<void()>& callback) {
        if (callback && !m_killed)
            callback();
    }

private:
    void Start(bool fire);
    void Finish(bool fire);
    bool Endless() const { return settings.loops < 0; }

    static constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();

    Kind m_kind;
    uint32_t m_slot = 0;
    Handle<Object> m_target;
    const Object* m_targetKey = nullptr;
    float m_delayElapsed = 0.0f;
    float m_position = 0.0f;
    float m_localTime = kBeforeStart;
    int m_completedLoops = 0;
    bool m_started = false;
    bool m_paused = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_nested = false;
};

} // namespace engine
