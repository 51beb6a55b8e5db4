#include "engine/platform/FrameLimiter.h"

#include <gtest/gtest.h>
#include <vector>

using engine::FrameLimiter;

namespace {

struct Pacing {
    const char* what;
    int framesPerSecond;
    // When each frame is over, in seconds, and how long the limiter should have it sleep.
    std::vector<double> frameEnds;
    std::vector<double> sleeps;
};

} // namespace

TEST(FrameLimiterTest, SleepsOnlyWhatIsLeftOfTheIntervalSinceTheFrameBegan) {
    const double tick = 1.0 / 60.0;
    const Pacing cases[] = {
        // Frames of 4 ms without vsync: each sleeps the rest of its sixtieth, and they start a tick apart.
        {"short frames fill their interval",
         60,
         {0.0, 0.004, tick + 0.004, 2 * tick + 0.004},
         {0.0, tick - 0.004, tick - 0.004, tick - 0.004}},
        // A swap that waits for vsync ends each frame on the tick: no sleep on top of it, and nothing
        // builds up when the display runs a hair faster than the limiter.
        {"vsync sets the pace", 60, {0.0, tick, 2 * tick - 0.0002, 3 * tick - 0.0004}, {0.0, 0.0, 0.0, 0.0}},
        // A 50 ms hitch: no sleep, and no rush afterwards; the count starts again from the late frame.
        {"a late frame starts afresh", 60, {0.0, 0.05, 0.054}, {0.0, 0.0, tick - 0.004}},
        // Less than a millisecond early is not worth a sleep.
        {"a sliver is not slept", 60, {0.0, tick - 0.0005}, {0.0, 0.0}},
        {"a clock that went back sleeps at most one interval", 60, {1.0, 0.5}, {0.0, tick}},
        {"30 fps", 30, {0.0, 0.010}, {0.0, 1.0 / 30.0 - 0.010}},
        {"no frame rate paces nothing", 0, {0.0, 0.001, 0.002}, {0.0, 0.0, 0.0}},
    };
    for (const Pacing& pacing : cases) {
        FrameLimiter limiter(pacing.framesPerSecond);
        ASSERT_EQ(pacing.frameEnds.size(), pacing.sleeps.size()) << pacing.what;
        for (size_t i = 0; i < pacing.frameEnds.size(); ++i)
            EXPECT_NEAR(limiter.SleepBeforeNextFrame(pacing.frameEnds[i]), pacing.sleeps[i], 1e-9)
                << pacing.what << ", frame " << i;
    }
}
