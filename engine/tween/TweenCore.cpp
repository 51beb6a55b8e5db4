/*
 * Keeps the clock of a tween and turns time into calls of Begin, Evaluate and the callbacks.
 * Advance adds frame time to the position in the current loop, while SeekLocal works out loop and
 * position afresh from an absolute local time and can also go backwards. Both start the tween when
 * first needed and end it through Finish, which CompleteNow shares. Callbacks may kill the tween
 * that fires them, so the flags are tested again before more is shown.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenCore::SetTarget(Object* target) {
    // The raw address isn't cleared when the object dies, so it is fit for comparing, not for
    // dereferencing.
    m_target = Handle<Object>(target);
    m_targetKey = target;
}

float TweenCore::FullDuration() const {
    int loops = Endless() ? 1 : settings.loops;
    return settings.delay + settings.duration * static_cast<float>(loops);
}

float TweenCore::LoopFraction(int loop, float position) const {
    float t = settings.duration > 0.0f ? std::clamp(position / settings.duration, 0.0f, 1.0f) : 1.0f;
    // Mirroring comes before the ease, so the way back retraces the way out: 0.25 into an odd loop
    // is eased at 0.75.
    if (settings.loopType == LoopType::Yoyo && loop % 2 == 1)
        t = 1.0f - t;
    return t;
}

float TweenCore::Progress(float fraction) const {
    if (settings.curve)
        return settings.curve->Evaluate(fraction);
    return Easing::Evaluate(settings.ease, fraction, settings.overshoot);
}

void TweenCore::Start(bool fire) {
    m_started = true;
    Begin();
    if (fire)
        Fire(callbacks.onStart);
}

void TweenCore::Finish(bool fire) {
    m_completed = true;
    if (fire) {
        Fire(callbacks.onUpdate);
        Fire(callbacks.onStepComplete);
        Fire(callbacks.onComplete);
    }
    // A nested tween stays alive whatever auto-kill says, because its sequence may rewind it and
    // play it again.
    if (settings.autoKill && !m_nested)
        Kill(false);
}

void TweenCore::Advance(float dt) {
    if (m_killed || m_paused || m_completed)
        return;
    if (TargetLost()) {
        Kill(true);
        return;
    }
    if (m_delayElapsed < settings.delay) {
        m_delayElapsed += dt;
        if (m_delayElapsed < settings.delay)
            return;
        // Only time beyond the delay is played: delay 0.5 with 0.4 elapsed and dt 0.3 leaves 0.2.
        dt = m_delayElapsed - settings.delay;
        m_delayElapsed = settings.delay;
    }
    if (!m_started) {
        Start(true);
        if (m_killed || m_paused)
            return;
    } else if (dt <= 0.0f) {
        // Paused game time: nothing moves, so nothing is shown again or reported.
        return;
    }

    const float duration = settings.duration;
    m_position += dt;
    // One pass per loop boundary crossed this frame, so every loop end is shown and reported in order.
    while (duration <= 0.0f || m_position >= duration) {
        Evaluate(m_completedLoops, duration);
        ++m_completedLoops;
        // The surplus carries into the next loop: position 1.2 with duration 1 becomes 0.2.
        m_position = duration > 0.0f ? m_position - duration : 0.0f;
        if (!Endless() && m_completedLoops >= settings.loops) {
            m_position = 0.0f;
            Finish(true);
            return;
        }
        Fire(callbacks.onStepComplete);
        if (m_killed || m_paused || m_completed)
            return;
        if (duration <= 0.0f) {
            // An endless loop of no length ends one loop per frame rather than spinning here.
            Fire(callbacks.onUpdate);
            return;
        }
    }
    Evaluate(m_completedLoops, m_position);
    Fire(callbacks.onUpdate);
}

void TweenCore::SeekLocal(float localTime, bool fire) {
    if (m_killed || localTime == m_localTime)
        return;
    if (TargetLost()) {
        Kill(true);
        return;
    }
    // Before the first seek and after Rewind the local time is minus infinity, so the next seek
    // counts as forward.
    const bool forward = localTime > m_localTime;
    m_localTime = localTime;
    float played = localTime - settings.delay;
    if (played < 0.0f) {
        if (m_started && (m_completedLoops > 0 || m_position > 0.0f || m_completed))
            ResetToStart();
        m_completedLoops = 0;
        m_position = 0.0f;
        m_completed = false;
        return;
    }
    if (!m_started) {
        Start(fire);
        if (m_killed)
            return;
    }

    const float duration = settings.duration;
    const int lastLoop = Endless() ? 0 : std::max(0, settings.loops - 1);
    int loop = lastLoop;
    float position = duration;
    // At or past the full length is exactly the end: (start + length) - start need not give back length.
    if (duration > 0.0f && localTime < FullDuration()) {
        // With duration 1 and 3 loops, 2.5 seconds played is loop 2 at position 0.5.
        loop = std::min(static_cast<int>(std::floor(played / duration)), lastLoop);
        position = std::min(played - static_cast<float>(loop) * duration, duration);
    }
    if (forward && fire) {
        for (int passed = m_completedLoops; passed < loop; ++passed) {
            Evaluate(passed, duration);
            Fire(callbacks.onStepComplete);
            if (m_killed)
                return;
        }
    }
    Evaluate(loop, position);
    m_completedLoops = loop;
    m_position = position;
    if (m_killed)
        return;

    bool atEnd = loop == lastLoop && position >= duration;
    if (atEnd && forward && !m_completed) {
        // Counting the last loop as done, with position 0, keeps Elapsed at the full played time:
        // 3 loops of 2 seconds read 6.
        m_completedLoops = lastLoop + 1;
        m_position = 0.0f;
        Finish(fire);
        return;
    }
    // Moving back off the end clears completion, so a later forward move can complete the tween
    // again.
    if (!atEnd)
        m_completed = false;
    if (fire)
        Fire(callbacks.onUpdate);
}

void TweenCore::Rewind() {
    if (m_killed)
        return;
    if (m_started)
        ResetToStart();
    // m_started stays set, so the next pass keeps the start value already captured and doesn't
    // fire OnStart again.
    m_completedLoops = 0;
    m_position = 0.0f;
    m_completed = false;
    m_localTime = kBeforeStart;
}

void TweenCore::CompleteNow() {
    if (m_killed || m_completed)
        return;
    if (!m_started) {
        m_delayElapsed = settings.delay;
        Start(true);
        if (m_killed)
            return;
    }
    int lastLoop = Endless() ? m_completedLoops : std::max(0, settings.loops - 1);
    Evaluate(lastLoop, settings.duration);
    m_completedLoops = lastLoop + 1;
    m_position = 0.0f;
    Finish(true);
}

void TweenCore::Kill(bool silent) {
    if (m_killed)
        return;
    // The flag is set before anything is called, so a Kill from within OnKill returns at once.
    // OnKill is called directly because Fire does nothing on a killed tween.
    m_killed = true;
    OnKilled(silent);
    if (!silent && callbacks.onKill)
        callbacks.onKill();
}

void TweenCore::Restart(bool includeDelay) {
    if (m_killed)
        return;
    if (m_started)
        ResetToStart();
    m_completedLoops = 0;
    m_position = 0.0f;
    m_completed = false;
    m_paused = false;
    // Counting the whole delay as elapsed makes the next Advance skip the wait.
    m_delayElapsed = includeDelay ? 0.0f : settings.delay;
}

} // namespace engine
