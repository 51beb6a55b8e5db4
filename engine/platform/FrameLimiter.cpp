#include "engine/platform/FrameLimiter.h"

namespace engine {

void FrameLimiter::SetFrameRate(int framesPerSecond) {
    m_interval = framesPerSecond > 0 ? 1.0 / static_cast<double>(framesPerSecond) : 0.0;
}

double FrameLimiter::SleepBeforeNextFrame(double now) {
    if (!m_started) {
        // The first frame's start is not known: it counts from now.
        m_started = true;
        m_frameBegan = now;
        return 0.0;
    }
    double sleep = m_frameBegan + m_interval - now;
    // A clock that went back, or a frame rate raised since, never sleeps longer than one interval.
    if (sleep > m_interval)
        sleep = m_interval;
    if (sleep < kSlackSeconds)
        sleep = 0.0;
    m_frameBegan = now + sleep;
    return sleep;
}

} // namespace engine
