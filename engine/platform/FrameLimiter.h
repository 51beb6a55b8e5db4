// Paces the window loop to a frame rate when nothing else does: a frame that is over early sleeps the
// rest of its interval, so a driver without vsync (or one that accepts a swap interval and does not wait)
// does not spin a core on frames nobody sees.
//
// Frames are timed from the start of one to the start of the next. A frame that comes within a
// millisecond of its interval, or later, does not sleep: a swap that waits for vsync already sets the
// pace, and sleeping the last fraction of a millisecond would only risk missing the display's refresh. A
// late frame starts the count afresh, so the loop never rushes to catch up. Pure arithmetic on the
// times it is given; the caller sleeps.
#pragma once

namespace engine {

class FrameLimiter {
public:
    // Early by less than this, a frame does not sleep.
    static constexpr double kSlackSeconds = 0.001;

    // `framesPerSecond` <= 0 paces nothing.
    explicit FrameLimiter(int framesPerSecond = 60) { SetFrameRate(framesPerSecond); }
    void SetFrameRate(int framesPerSecond);

    // Called when a frame is over, `now` in seconds on a steady clock: how long to sleep before the next
    // one begins (0 for none). The next frame is taken to begin once that sleep is over.
    double SleepBeforeNextFrame(double now);

private:
    double m_interval = 0.0;
    bool m_started = false;
    double m_frameBegan = 0.0;
};

} // namespace engine
