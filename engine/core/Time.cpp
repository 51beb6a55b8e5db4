/*
 * Answers time queries from the current runtime's shared state, and turns variable frame times
 * into whole fixed steps. During a fixed step the delta and game time queries switch to the fixed
 * values, so the same game code works in either kind of update.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& State() {
    return Runtime::Current().time();
}
} // namespace

float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::GameTime() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
uint64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f)
        State().fixedDeltaTime = seconds;
}

// Time short of a whole step carries over: with a step of 0.02, a frame of 0.05 runs 2 steps and
// leaves 0.01 for the next.
int FrameClock::Advance(float scaledDeltaTime, float fixedDeltaTime) {
    if (fixedDeltaTime <= 0.0f || scaledDeltaTime <= 0.0f)
        return 0;
    m_accumulator += scaledDeltaTime;
    // A small tolerance keeps a 60 Hz frame at exactly one 60 Hz step despite float rounding.
    const double step = fixedDeltaTime;
    const double tolerance = step * 1e-4;
    int steps = 0;
    while (m_accumulator + tolerance >= step) {
        m_accumulator -= step;
        ++steps;
    }
    // The tolerance can let a step run slightly early; the tiny debt is dropped here.
    if (m_accumulator < 0.0)
        m_accumulator = 0.0;
    return steps;
}

} // namespace engine
