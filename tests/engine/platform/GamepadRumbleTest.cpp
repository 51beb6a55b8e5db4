/*
 * Plays haptic presets through a rumble object whose output goes into a list instead of to a
 * controller. Play starts the first step at once when nothing is playing, and Update moves time
 * forward, so the tests drive the clock themselves with fixed frames or one long step. They then
 * inspect the recorded motor levels and durations, the playing flag and the number of queued
 * presets.
 */
#include "engine/platform/GamepadRumble.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

struct Motors {
    float low;
    float high;
    int milliseconds;
};

// Records what would reach the controllers.
class GamepadRumbleTest : public ::testing::Test {
protected:
    std::vector<Motors> sent;
    // The callback holds this and appends to sent, so sent has to be declared first: it is then
    // built before rumble and destroyed after it.
    GamepadRumble rumble{[this](float low, float high, int ms) { sent.push_back({low, high, ms}); }};

    // Advances in 60 Hz frames for `seconds`.
    void Run(float seconds) {
        // Time moves in whole frames, so the last one may end a little past the requested length.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            rumble.Update(1.0f / 60.0f);
    }
    // Counts the sends that switch on at least one motor. Sends with both motors at zero are left
    // out, so the number matches a preset's pulses only while a step is sent once and not repeated
    // in later frames.
    int Pulses() const {
        int count = 0;
        for (const Motors& m : sent)
            count += (m.low > 0.0f || m.high > 0.0f) ? 1 : 0;
        return count;
    }
};

struct PresetCase {
    HapticPreset preset;
    int pulses;
};

TEST_F(GamepadRumbleTest, EachPresetPlaysItsPulsesThenStopsTheMotors) {
    const PresetCase cases[] = {
        {HapticPreset::Selection, 1},   {HapticPreset::Success, 2},      {HapticPreset::Failure, 3},
        {HapticPreset::LightImpact, 1}, {HapticPreset::MediumImpact, 1}, {HapticPreset::RigidImpact, 1},
        {HapticPreset::HeavyImpact, 1},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(std::string(HapticPresetName(c.preset)));
        // The fixture lives through the whole loop, so the record of the previous preset has to go
        // before the next one is counted.
        sent.clear();
        rumble.Play(c.preset);
        ASSERT_FALSE(sent.empty()) << "the first step starts at once, not a frame later";
        EXPECT_TRUE(rumble.isPlaying());
        Run(2.0f);
        EXPECT_FALSE(rumble.isPlaying());
        EXPECT_EQ(Pulses(), c.pulses);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().low, 0.0f);
        EXPECT_EQ(sent.back().high, 0.0f);
        for (const Motors& m : sent) {
            EXPECT_GE(m.low, 0.0f);
            EXPECT_LE(m.low, 1.0f);
            EXPECT_GE(m.high, 0.0f);
            EXPECT_LE(m.high, 1.0f);
        }
    }
}

TEST_F(GamepadRumbleTest, HeavyImpactIsTheStrongestAndLongestSinglePulse) {
    const auto heavy = GamepadRumble::Pattern(HapticPreset::HeavyImpact);
    ASSERT_EQ(heavy.size(), 1u);
    for (HapticPreset other : {HapticPreset::Selection, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                               HapticPreset::RigidImpact}) {
        for (const RumbleStep& step : GamepadRumble::Pattern(other)) {
            // Strength is judged by the low motor alone; the high motor's level is not compared.
            EXPECT_LT(step.low, heavy[0].low) << HapticPresetName(other);
            EXPECT_LT(step.seconds, heavy[0].seconds) << HapticPresetName(other);
        }
    }
}

TEST_F(GamepadRumbleTest, PresetsPlayInTurnAndTheQueueKeepsTheNewest) {
    rumble.Play(HapticPreset::HeavyImpact);
    // Far more presets are asked for than the queue holds. The older selections give way, so the
    // failure requested last still gets its place.
    for (int i = 0; i < 10; ++i)
        rumble.Play(HapticPreset::Selection);
    rumble.Play(HapticPreset::Failure);
    EXPECT_EQ(rumble.queuedCount(), GamepadRumble::kQueueCapacity);
    // Play has already sent the heavy pulse, so clearing here leaves it out of the count below.
    // What remains is three selections with one pulse each and a failure with three, six in all.
    sent.clear();
    Run(3.0f);
    // The heavy pulse finishes, then the three selections kept, then the failure's three buzzes.
    EXPECT_EQ(Pulses(), 3 + 3);
    EXPECT_FALSE(rumble.isPlaying());
    EXPECT_EQ(rumble.queuedCount(), 0u);
}

TEST_F(GamepadRumbleTest, ALongFrameSkipsStepsAndStopClearsEverything) {
    rumble.Play(HapticPreset::Failure);
    sent.clear();
    rumble.Update(0.2f); // past the first buzz and its gap, into the second buzz
    // One update that crosses several steps sends only the step it lands in, not the ones it
    // passed over.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GT(sent[0].low, 0.0f);
    EXPECT_LE(sent[0].milliseconds, 90 + 60) << "the time already spent in the step is taken off";

    // With the failure still playing, this preset waits in the queue, so Stop has both a running
    // pattern and a queued one to clear.
    rumble.Play(HapticPreset::Success);
    rumble.Stop();
    EXPECT_FALSE(rumble.isPlaying());
    EXPECT_EQ(rumble.queuedCount(), 0u);
    EXPECT_EQ(sent.back().low, 0.0f);
    sent.clear();
    Run(1.0f);
    // Once stopped, further updates stay silent and do not send zero levels again.
    EXPECT_TRUE(sent.empty());
}

// Without any controller (and without SDL's controller support started) presets are simply felt by nobody.
TEST(GamepadRumbleNoControllerTest, PlaysIntoNothing) {
    GamepadRumble rumble;
    rumble.Play(HapticPreset::HeavyImpact);
    rumble.Play(HapticPreset::Success);
    for (int i = 0; i < 120; ++i)
        rumble.Update(1.0f / 60.0f);
    EXPECT_FALSE(rumble.isPlaying());
}

} // namespace
