#include "engine/audio/AudioMixer.h"

#include "engine/audio/SoundSynth.h"
#include "support/MissingOnThisMachine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

AudioClip ConstantClip(float value, size_t frames, int sampleRate = AudioClip::kDefaultSampleRate) {
    AudioClip clip;
    clip.samples.assign(frames, value);
    clip.sampleRate = sampleRate;
    return clip;
}

// A mixer that is never opened: the test drives the mixing itself.
class MixerTest : public ::testing::Test {
protected:
    // Mixes `frames` and returns the left channel, checking the right one matches.
    std::vector<float> Mix(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * AudioMixer::kChannels, -2.0f);
        mixer.MixInto(stereo.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            left[i] = stereo[i * 2];
            EXPECT_EQ(stereo[i * 2], stereo[i * 2 + 1]) << "channels differ at frame " << i;
        }
        return left;
    }

    AudioMixer mixer;
};

struct LevelCase {
    const char* name;
    float set;
    bool accepted;
    float stored;
    float gain;
};

TEST_F(MixerTest, LevelsAreClampedDecibelsWithMinus80Silent) {
    const LevelCase cases[] = {
        {"Master", -80.0f, true, -80.0f, 0.0f},
        {"Music", -6.0206f, true, -6.0206f, 0.5f},
        {"Sfx", 0.0f, true, 0.0f, 1.0f},
        {"Sfx", 6.0206f, true, 6.0206f, 2.0f},
        {"Master", 26.0f, true, 20.0f, 10.0f},
        {"Music", -100.0f, true, -80.0f, 0.0f},
        {"Sfx", -79.0f, true, -79.0f, 1.1220185e-4f},
        {"Sfx", -INFINITY, true, -80.0f, 0.0f},
        {"master", 0.0f, false, 0.0f, 0.0f},
        {"Voice", 0.0f, false, 0.0f, 0.0f},
        {"", 0.0f, false, 0.0f, 0.0f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.set));
        AudioMixer fresh;
        EXPECT_EQ(fresh.SetFloat(c.name, c.set), c.accepted);
        float stored = 123.0f;
        EXPECT_EQ(fresh.GetFloat(c.name, stored), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(stored, 123.0f) << "an unknown name must leave the output alone";
            continue;
        }
        EXPECT_FLOAT_EQ(stored, c.stored);
        EXPECT_NEAR(AudioMixer::DecibelsToGain(stored), c.gain, c.gain * 1e-4f);
    }
}

TEST_F(MixerTest, NotANumberIsRejectedAndKeepsTheLevel) {
    ASSERT_TRUE(mixer.SetFloat("Music", -12.0f));
    EXPECT_FALSE(mixer.SetFloat("Music", NAN));
    float stored = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("Music", stored));
    EXPECT_FLOAT_EQ(stored, -12.0f);
}

struct RoutingCase {
    float master;
    float music;
    float sfx;
};

// An effect (0.2) on Sfx and a tune (0.1) on Music: every output frame is the exact bus sum.
TEST_F(MixerTest, BusesScaleTheirVoicesAndFeedMaster) {
    const AudioClip effect = ConstantClip(0.2f, 1000);
    const AudioClip tune = ConstantClip(0.1f, 1000);
    const RoutingCase cases[] = {
        {0.0f, 0.0f, 0.0f},    {0.0f, 0.0f, -80.0f}, {0.0f, -80.0f, 0.0f},   {-80.0f, 0.0f, 0.0f},
        {-6.0f, 0.0f, -12.0f}, {0.0f, -20.0f, 6.0f}, {-80.0f, 20.0f, 20.0f}, {3.0f, -3.0f, -40.0f},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " music " << c.music << " sfx " << c.sfx);
        AudioMixer fresh;
        fresh.SetFloat("Master", c.master);
        fresh.SetFloat("Music", c.music);
        fresh.SetFloat("Sfx", c.sfx);
        fresh.PlayOneShot(effect, 1.0f, 1.0f, AudioBus::Sfx);
        fresh.PlayMusic(tune);
        std::vector<float> out(2 * 600);
        fresh.MixInto(out.data(), 600);
        const float expected =
            (0.2f * AudioMixer::DecibelsToGain(c.sfx) + 0.1f * AudioMixer::DecibelsToGain(c.music)) *
            AudioMixer::DecibelsToGain(c.master);
        // The music fades in over its first 10 ms; from then on the sum is exact.
        for (int i = 480; i < 600; ++i)
            ASSERT_FLOAT_EQ(out[i * 2], expected) << "frame " << i;
        if (c.master == -80.0f || (c.sfx == -80.0f && c.music == -80.0f)) {
            for (float sample : out)
                ASSERT_EQ(sample, 0.0f);
        }
    }
}

TEST_F(MixerTest, VolumeScalesAOneShotExactly) {
    const AudioClip clip = ConstantClip(0.8f, 100);
    mixer.SetFloat("Sfx", -6.0206f);
    mixer.PlayOneShot(clip, 0.25f);
    const std::vector<float> out = Mix(100);
    const float expected = 0.8f * 0.25f * AudioMixer::DecibelsToGain(-6.0206f);
    for (int i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(out[i], expected) << "frame " << i;
}

// A level change under a sounding bus glides over one block instead of jumping (a jump clicks).
TEST_F(MixerTest, LevelChangeOnASoundingBusRampsOverOneBlock) {
    const AudioClip clip = ConstantClip(0.5f, 4000);
    mixer.PlayOneShot(clip);
    Mix(AudioMixer::kBlockFrames);
    mixer.SetFloat("Sfx", -80.0f);
    const std::vector<float> ramp = Mix(AudioMixer::kBlockFrames);
    EXPECT_GT(ramp.front(), 0.49f);
    for (int i = 1; i < AudioMixer::kBlockFrames; ++i)
        ASSERT_LE(ramp[i], ramp[i - 1]) << "frame " << i;
    EXPECT_NEAR(ramp.back(), 0.0f, 1e-6f);
    for (float sample : Mix(AudioMixer::kBlockFrames))
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(MixerTest, OutputIsClampedToFullScale) {
    const AudioClip loud = ConstantClip(0.9f, 100);
    mixer.SetFloat("Sfx", 20.0f);
    mixer.PlayOneShot(loud);
    mixer.PlayOneShot(loud);
    for (float sample : Mix(100))
        ASSERT_EQ(sample, 1.0f);
}

// The pool is full with one loud voice (started first) and quiet ones; the next play must take the
// loud one's place, and its sound must fade out over a short tail rather than cut.
TEST_F(MixerTest, FullPoolStealsTheOldestVoiceWithoutAClick) {
    const AudioClip clip = ConstantClip(1.0f, 4000);
    mixer.PlayOneShot(clip, 0.5f);
    for (int i = 1; i < AudioMixer::kVoiceCount; ++i)
        mixer.PlayOneShot(clip, 0.01f);
    const std::vector<float> before = Mix(64);
    const float full = 0.5f + 0.01f * (AudioMixer::kVoiceCount - 1);
    EXPECT_FLOAT_EQ(before.back(), full);
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);

    mixer.PlayOneShot(clip, 0.02f);
    const std::vector<float> after = Mix(512);
    const float stolen = 0.01f * (AudioMixer::kVoiceCount - 1) + 0.02f;
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);
    EXPECT_NEAR(after.front(), full + 0.02f, 0.01f) << "the stolen voice must not cut off at once";
    for (int i = 1; i < 512; ++i)
        ASSERT_LE(after[i], after[i - 1] + 1e-6f) << "frame " << i;
    for (int i = 200; i < 512; ++i)
        ASSERT_NEAR(after[i], stolen, 1e-5f) << "frame " << i;
}

struct PitchCase {
    int clipRate;
    float pitch;
    int soundingFrames;
};

// A 480-frame clip lasts 480 output frames at pitch 1 and the same rate; pitch and the clip's own rate
// both scale that.
TEST_F(MixerTest, PitchAndClipRateSetHowLongAClipLasts) {
    const PitchCase cases[] = {
        {48000, 1.0f, 480}, {48000, 2.0f, 240}, {48000, 0.5f, 960}, {48000, 4.0f, 120},
        {24000, 1.0f, 960}, {24000, 2.0f, 480}, {96000, 1.0f, 240},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip rate " << c.clipRate << " pitch " << c.pitch);
        AudioMixer fresh;
        const AudioClip clip = ConstantClip(1.0f, 480, c.clipRate);
        fresh.PlayOneShot(clip, 1.0f, c.pitch);
        std::vector<float> out(2 * 2048);
        fresh.MixInto(out.data(), 2048);
        int sounding = 0;
        for (int i = 0; i < 2048; ++i)
            sounding += out[i * 2] != 0.0f ? 1 : 0;
        EXPECT_EQ(sounding, c.soundingFrames);
        EXPECT_EQ(fresh.activeVoiceCount(), 0);
    }
}

TEST_F(MixerTest, MusicLoopsUntilStoppedThenFadesOut) {
    const AudioClip tune = ConstantClip(0.4f, 300);
    mixer.PlayMusic(tune);
    const std::vector<float> playing = Mix(3000);
    for (int i = 480; i < 3000; ++i)
        ASSERT_FLOAT_EQ(playing[i], 0.4f) << "frame " << i;
    EXPECT_EQ(mixer.activeVoiceCount(), 1);

    mixer.StopMusic(0.01f);
    const std::vector<float> fading = Mix(1000);
    EXPECT_GT(fading[0], 0.39f);
    for (int i = 1; i < 1000; ++i)
        ASSERT_LE(fading[i], fading[i - 1]) << "frame " << i;
    for (int i = 480; i < 1000; ++i)
        ASSERT_EQ(fading[i], 0.0f) << "frame " << i;
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST_F(MixerTest, StopAllSilencesEverythingAfterAShortTail) {
    const AudioClip clip = ConstantClip(0.3f, 48000);
    mixer.PlayOneShot(clip);
    mixer.PlayOneShot(clip, 1.0f, 1.0f, AudioBus::Music);
    mixer.PlayMusic(clip);
    Mix(1000);
    mixer.StopAll();
    const std::vector<float> out = Mix(1000);
    EXPECT_GT(out[0], 0.5f);
    for (int i = 300; i < 1000; ++i)
        ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

// The background fade: music and effects go down together to silence over the fade time and come back
// where they were; the mix stays silent in between.
TEST_F(MixerTest, BackgroundFadeSilencesMusicAndEffectsAndBringsThemBack) {
    const AudioClip tune = ConstantClip(0.2f, 300);
    const AudioClip effect = ConstantClip(0.3f, 48000);
    mixer.PlayMusic(tune);
    mixer.PlayOneShot(effect);
    ASSERT_FLOAT_EQ(Mix(1000).back(), 0.5f);
    EXPECT_FALSE(mixer.fadedOut());

    // 0.01 s at 48 kHz: 480 frames down.
    mixer.FadeOutAndPause(0.01f);
    const std::vector<float> fading = Mix(1000);
    EXPECT_GT(fading[0], 0.49f);
    for (int i = 1; i < 1000; ++i)
        ASSERT_LE(fading[i], fading[i - 1]) << "frame " << i;
    EXPECT_NEAR(fading[239], 0.25f, 0.01f) << "half way down half way through";
    for (int i = 480; i < 1000; ++i)
        ASSERT_EQ(fading[i], 0.0f) << "frame " << i;
    EXPECT_TRUE(mixer.fadedOut());
    for (float sample : Mix(2000))
        ASSERT_EQ(sample, 0.0f);
    mixer.Update();
    EXPECT_EQ(mixer.activeVoiceCount(), 2) << "the voices wait, they are not stopped";

    mixer.ResumeAndFadeIn(0.01f);
    EXPECT_FALSE(mixer.fadedOut());
    const std::vector<float> back = Mix(1000);
    for (int i = 1; i < 1000; ++i)
        ASSERT_GE(back[i], back[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(back.back(), 0.5f);
}

// Headless: no device is ever opened, yet every call is accepted and nothing is pulled or dropped, even
// far more commands than the queue holds.
TEST_F(MixerTest, WithoutADeviceEverythingIsAcceptedAndNothingPlays) {
    const AudioClip& pop = SoundSynth::Get(SoundEffect::Pop);
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(mixer.sampleRate(), AudioClip::kDefaultSampleRate);
    mixer.SetPaused(true);
    for (int i = 0; i < 5000; ++i) {
        mixer.PlayOneShot(pop, 0.5f, 1.0f + 0.001f * static_cast<float>(i % 100));
        if (i % 100 == 0)
            mixer.PlayMusic(pop);
        if (i % 250 == 0)
            mixer.StopMusic();
        if (i % 1000 == 0)
            mixer.StopAll();
    }
    EXPECT_TRUE(mixer.SetFloat("Sfx", -10.0f));
    mixer.SetPaused(false);
    mixer.Close();
    EXPECT_EQ(mixer.mixedFrames(), 0u);
    EXPECT_EQ(mixer.droppedCommands(), 0u);

    // An empty clip or a nonsense pitch is ignored or tamed, never a crash.
    mixer.PlayOneShot(AudioClip{});
    mixer.PlayOneShot(pop, NAN, NAN);
    mixer.PlayOneShot(pop, 5.0f, -3.0f);
    for (float sample : Mix(4800))
        ASSERT_TRUE(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
}

// CTest selects SDL's dummy audio driver; where no driver can open, the game runs silent.
TEST(AudioDeviceTest, OpensPullsAudioAndReopens) {
    // Asks for the dummy driver when nothing else was chosen, so the test needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioMixer mixer;
    std::string error;
    if (!mixer.Open(error))
        FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no audio device here: ") + error);
    EXPECT_TRUE(mixer.isOpen());
    EXPECT_GT(mixer.sampleRate(), 0);
    mixer.SetFloat("Sfx", -6.0f);
    mixer.PlayOneShot(SoundSynth::Get(SoundEffect::Tick));

    // The device thread pulls audio on its own; wait for it (generously) rather than time it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.mixedFrames() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mixer.mixedFrames(), 0u);

    // While paused nothing drains the queue; one-shots must not pile up in it and burst out on resume.
    mixer.SetPaused(true);
    for (int i = 0; i < 1000; ++i)
        mixer.PlayOneShot(SoundSynth::Get(SoundEffect::Click));
    mixer.SetPaused(false);
    EXPECT_EQ(mixer.droppedCommands(), 0u);

    // The background fade is mixed by the device thread; the device pauses once it is silent, and
    // one-shots played meanwhile are dropped before they reach the queue.
    mixer.FadeOutAndPause(0.01f);
    const auto fadeDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!mixer.fadedOut() && std::chrono::steady_clock::now() < fadeDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(mixer.fadedOut());
    mixer.Update();
    for (int i = 0; i < 1000; ++i)
        mixer.PlayOneShot(SoundSynth::Get(SoundEffect::Click));
    mixer.ResumeAndFadeIn(0.01f);
    EXPECT_EQ(mixer.droppedCommands(), 0u);

    mixer.Close();
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(mixer.sampleRate(), AudioClip::kDefaultSampleRate);
    ASSERT_TRUE(mixer.Open(error)) << error;
    EXPECT_TRUE(mixer.isOpen());

    // A close begun in the background counts as closed at once; Open waits for it and opens again, and
    // Close finishes one.
    mixer.BeginClose();
    EXPECT_FALSE(mixer.isOpen());
    ASSERT_TRUE(mixer.Open(error)) << error;
    EXPECT_TRUE(mixer.isOpen());
    mixer.PlayOneShot(SoundSynth::Get(SoundEffect::Tick));
    mixer.BeginClose();
    mixer.Close();
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(mixer.sampleRate(), AudioClip::kDefaultSampleRate);
}

} // namespace
