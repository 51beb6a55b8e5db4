/*
 * Tests the synthesised sound effects by measuring their samples. A parameterised test synthesises
 * each effect in SoundSynth::kAllEffects at two sample rates and checks length, level and edges. A
 * second test checks the shared clips: one object per effect, found again by its name.
 */
#include "engine/audio/SoundSynth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace engine;

namespace {

struct ClipCase {
    SoundEffect effect;
    int sampleRate;
};

class SoundSynthTest : public ::testing::TestWithParam<ClipCase> {};

// Every effect must be playable as is: finite, at the agreed peak, not silent, centred on zero, and
// starting and ending at zero so it does not click when a voice starts or finishes.
TEST_P(SoundSynthTest, ClipIsCleanAndAtTheAgreedPeak) {
    const ClipCase c = GetParam();
    const AudioClip clip = SoundSynth::Synthesize(c.effect, c.sampleRate);
    ASSERT_EQ(clip.sampleRate, c.sampleRate);
    EXPECT_GT(clip.durationSeconds(), 0.03f);
    EXPECT_LT(clip.durationSeconds(), 1.2f);

    float peak = 0.0f;
    // The sums are kept in double because a clip may add up to some 52,900 samples at 44100 Hz
    // (just under 1.2 s), where float sums would lose small terms.
    double sum = 0.0;
    double squares = 0.0;
    float largestStep = 0.0f;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = clip.samples[i];
        // Stops at the first bad sample. A NaN would otherwise slip past the peak, since std::max
        // keeps the old value when a comparison with NaN is false.
        ASSERT_TRUE(std::isfinite(s)) << "sample " << i;
        peak = std::max(peak, std::abs(s));
        sum += s;
        squares += static_cast<double>(s) * s;
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(s - clip.samples[i - 1]));
    }
    const auto frames = static_cast<double>(clip.samples.size());
    EXPECT_NEAR(peak, SoundSynth::kPeak, 1e-4f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::sqrt(squares / frames), 0.02) << "too quiet to hear over the game";
    EXPECT_LT(std::abs(sum / frames), 0.01) << "off-centre (DC)";
    EXPECT_EQ(clip.samples.front(), 0.0f);
    EXPECT_NEAR(clip.samples.back(), 0.0f, 1e-6f);
    // A jump of most of full scale between two samples is a click.
    EXPECT_LT(largestStep, 1.0f);
}

std::vector<ClipCase> AllClipCases() {
    std::vector<ClipCase> cases;
    for (SoundEffect effect : SoundSynth::kAllEffects) {
        cases.push_back({effect, AudioClip::kDefaultSampleRate});
        // This rate must differ from the default one, or two cases of an effect would get the same
        // test name, which gtest refuses.
        cases.push_back({effect, 44100});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SoundSynthTest, ::testing::ValuesIn(AllClipCases()),
                         [](const ::testing::TestParamInfo<ClipCase>& param) {
                             // Gives names such as the effect's name followed by _44100. Gtest
                             // takes only letters, digits and underscores here, so
                             // SoundSynth::Name must keep to them.
                             return std::string(SoundSynth::Name(param.param.effect)) + "_" +
                                    std::to_string(param.param.sampleRate);
                         });

TEST(SoundSynthLookupTest, SharedClipsAreBuiltOnceAndFoundByName) {
    std::set<std::string_view> names;
    for (SoundEffect effect : SoundSynth::kAllEffects) {
        const std::string_view name = SoundSynth::Name(effect);
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        const AudioClip& shared = SoundSynth::Get(effect);
        EXPECT_EQ(&shared, &SoundSynth::Get(effect)) << "the mixer plays clips by address";
        EXPECT_EQ(SoundSynth::Find(name), &shared);
        // Compares the floats exactly, so a new synthesis with the default rate must repeat the
        // shared clip sample for sample.
        EXPECT_EQ(shared.samples, SoundSynth::Synthesize(effect).samples) << name << " is not repeatable";
    }
    // The spelling in capitals must find this clip whatever case Name uses for it. Unknown and
    // empty names give null, not a fallback clip.
    EXPECT_EQ(SoundSynth::Find("POP"), &SoundSynth::Get(SoundEffect::Pop));
    EXPECT_EQ(SoundSynth::Find("kazoo"), nullptr);
    EXPECT_EQ(SoundSynth::Find(""), nullptr);
}

} // namespace
