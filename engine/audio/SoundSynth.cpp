#include "engine/audio/SoundSynth.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Building blocks shared by the recipes. Everything runs per sample at the clip's rate.

// Exponential glide from `from` to `to` over `seconds`, then holding `to`. Pitch and filter sweeps
// glide exponentially because the ear hears frequency ratios.
float Glide(float from, float to, float seconds, float t) {
    if (t >= seconds)
        return to;
    return from * std::pow(to / from, t / seconds);
}

// Attack (raised-cosine rise over `attack` seconds) then exponential decay with time constant `decay`.
float AttackDecay(float attack, float decay, float t) {
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
    return std::exp(-(t - attack) / decay);
}

// Raised-cosine rise over `attack`, flat, raised-cosine fall over the last `release` seconds of `length`.
float AttackRelease(float attack, float release, float length, float t) {
    if (t <= 0.0f || t >= length)
        return 0.0f;
    if (t < attack)
        return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
    if (t > length - release)
        return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * (length - t) / release);
    return 1.0f;
}

// A smooth hump: zero at 0 and `length`, one at `peak`.
float Hump(float peak, float length, float t) {
    if (t <= 0.0f || t >= length)
        return 0.0f;
    const float x = t < peak ? t / peak : (length - t) / (length - peak);
    return std::sin(0.5f * std::numbers::pi_v<float> * x) * std::sin(0.5f * std::numbers::pi_v<float> * x);
}

// Sine oscillator whose frequency may change every sample without a phase jump.
class Oscillator {
public:
    explicit Oscillator(int sampleRate) : m_inverseRate(1.0f / static_cast<float>(sampleRate)) {}
    // Returns the current value, then advances by one sample at `frequency` Hz.
    float Next(float frequency) {
        const float value = std::sin(m_phase);
        m_phase += kTwoPi * frequency * m_inverseRate;
        // Wrapped at a whole number of turns of every harmonic the recipes use (x1.5 included).
        if (m_phase > kTwoPi * 2.0f)
            m_phase -= kTwoPi * 2.0f;
        return value;
    }
    float phase() const { return m_phase; }

private:
    float m_inverseRate;
    float m_phase = 0.0f;
};

// State-variable filter (trapezoidal form), stable while its cutoff sweeps.
class Filter {
public:
    explicit Filter(int sampleRate) : m_rate(static_cast<float>(sampleRate)) {}
    void Process(float input, float cutoff, float q) {
        const float g = std::tan(std::numbers::pi_v<float> * std::min(cutoff, 0.45f * m_rate) / m_rate);
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = input - m_ic2;
        const float v1 = a1 * m_ic1 + a2 * v3;
        const float v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
        m_ic1 = 2.0f * v1 - m_ic1;
        m_ic2 = 2.0f * v2 - m_ic2;
        m_low = v2;
        m_band = v1;
        m_high = input - k * v1 - v2;
    }
    float low() const { return m_low; }
    float band() const { return m_band; }
    float high() const { return m_high; }

private:
    float m_rate;
    float m_ic1 = 0.0f;
    float m_ic2 = 0.0f;
    float m_low = 0.0f;
    float m_band = 0.0f;
    float m_high = 0.0f;
};

// Band-limited sawtooth from its harmonics up to `ceiling` Hz (no aliasing fizz). Harmonics fade in
// over the top fifth of the band, so a pitch slide does not switch one on with a tick.
float SoftSaw(float phase, float frequency, float ceiling) {
    float value = 0.0f;
    for (int k = 1; k <= 24 && frequency * static_cast<float>(k) < ceiling; ++k) {
        const float weight = std::min(1.0f, (ceiling - frequency * static_cast<float>(k)) / (0.2f * ceiling));
        value += weight * std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
    }
    return value * 0.6f;
}

struct Recipe {
    int sampleRate;
    std::vector<float> samples;
    Random noise;

    Recipe(int rate, float seconds, uint64_t seed)
        : sampleRate(rate), samples(static_cast<size_t>(seconds * static_cast<float>(rate))), noise(seed) {}

    size_t size() const { return samples.size(); }
    float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(sampleRate); }
    float White() { return noise.Range(-1.0f, 1.0f); }

    // Removes any DC offset, fades both ends to exactly zero, and scales the peak to -3 dBFS.
    AudioClip Finish() {
        double mean = 0.0;
        for (float s : samples)
            mean += s;
        mean /= static_cast<double>(std::max<size_t>(samples.size(), 1));
        for (float& s : samples)
            s -= static_cast<float>(mean);

        const size_t fadeIn = std::min(samples.size() / 4, static_cast<size_t>(sampleRate / 1000));
        const size_t fadeOut = std::min(samples.size() / 4, static_cast<size_t>(sampleRate / 100));
        for (size_t i = 0; i < fadeIn; ++i)
            samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        for (size_t i = 0; i < fadeOut; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(fadeOut);
            samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
        }

        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        if (peak > 0.0f) {
            const float scale = SoundSynth::kPeak / peak;
            for (float& s : samples)
                s *= scale;
        }
        AudioClip clip;
        clip.samples = std::move(samples);
        clip.sampleRate = sampleRate;
        return clip;
    }
};

// A rounded "tock": a short sine blip that drops in pitch, with a breath of filtered noise on top.
AudioClip MakeClick(int rate) {
    Recipe r(rate, 0.06f, 11);
    Oscillator tone(rate);
    Filter air(rate);
    Filter soften(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        air.Process(r.White(), 3000.0f, 0.9f);
        soften.Process(air.band(), 5000.0f, 0.7f);
        const float body = tone.Next(Glide(1400.0f, 800.0f, 0.03f, t)) * AttackDecay(0.001f, 0.009f, t);
        const float breath = soften.low() * AttackDecay(0.0005f, 0.003f, t) * 0.6f;
        r.samples[i] = body + breath;
    }
    return r.Finish();
}

// A bubble: a sine that rises quickly in pitch as it fades, with a soft octave above.
AudioClip MakePop(int rate) {
    Recipe r(rate, 0.18f, 12);
    Oscillator tone(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float frequency = Glide(320.0f, 1150.0f, 0.07f, t);
        const float base = tone.phase();
        tone.Next(frequency);
        const float value = std::sin(base) + 0.25f * std::sin(2.0f * base);
        r.samples[i] = value * AttackDecay(0.002f, 0.04f, t);
    }
    return r.Finish();
}

// Two slightly detuned soft saws sliding down, warm low-pass, gentle vibrato: a sad "bwoo".
AudioClip MakeBuzz(int rate) {
    const float length = 0.45f;
    Recipe r(rate, length, 13);
    Oscillator a(rate);
    Oscillator b(rate);
    Oscillator vibrato(rate);
    Filter warm(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float wobble = 1.0f + 0.015f * vibrato.Next(6.0f);
        const float frequency = Glide(160.0f, 105.0f, 0.35f, t) * wobble;
        const float pa = a.phase();
        const float pb = b.phase();
        a.Next(frequency);
        b.Next(frequency * 1.007f);
        const float raw = SoftSaw(pa, frequency, 3000.0f) + SoftSaw(pb, frequency * 1.007f, 3000.0f);
        warm.Process(raw, Glide(1100.0f, 500.0f, length, t), 0.8f);
        const float envelope = (1.0f - 0.3f * t / length) * AttackRelease(0.015f, 0.12f, length, t);
        r.samples[i] = warm.low() * envelope;
    }
    return r.Finish();
}

// Wet noise through a resonant band that slides down, wobbling, over a small low blob.
AudioClip MakeSquish(int rate) {
    const float length = 0.3f;
    Recipe r(rate, length, 14);
    Filter band(rate);
    Oscillator blob(rate);
    Oscillator wobble(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        band.Process(r.White(), Glide(1800.0f, 320.0f, 0.25f, t), 2.2f);
        const float wet = 0.75f + 0.25f * wobble.Next(17.0f);
        const float low = blob.Next(Glide(190.0f, 90.0f, 0.2f, t)) * 0.35f;
        r.samples[i] = (band.band() * wet + low) * Hump(0.03f, length, t);
    }
    return r.Finish();
}

// A thud: a sine that drops fast in pitch with a short dull knock of low-passed noise.
AudioClip MakeHit(int rate) {
    Recipe r(rate, 0.26f, 15);
    Oscillator body(rate);
    Filter knock(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        knock.Process(r.White(), 1200.0f, 0.7f);
        const float thump = body.Next(Glide(150.0f, 52.0f, 0.08f, t)) * AttackDecay(0.002f, 0.07f, t);
        const float tap = knock.low() * AttackDecay(0.0008f, 0.012f, t) * 1.4f;
        r.samples[i] = thump + tap;
    }
    return r.Finish();
}

// A small bell: a high partial with a fifth and an octave above that die away faster.
AudioClip MakeTick(int rate) {
    Recipe r(rate, 0.14f, 16);
    Oscillator bell(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float p = bell.phase();
        bell.Next(2637.0f);
        const float value = std::sin(p) * AttackDecay(0.0008f, 0.03f, t) +
                            0.4f * std::sin(1.5f * p) * AttackDecay(0.0008f, 0.018f, t) +
                            0.15f * std::sin(2.0f * p) * AttackDecay(0.0008f, 0.01f, t);
        r.samples[i] = value;
    }
    return r.Finish();
}

// Noise through a band that rises across the sound, swelling and fading like air rushing past.
AudioClip MakeWhoosh(int rate) {
    const float length = 0.8f;
    Recipe r(rate, length, 17);
    Filter band(rate);
    Filter body(rate);
    Filter soften(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float white = r.White();
        band.Process(white, Glide(260.0f, 3000.0f, length, t), 1.4f);
        body.Process(white, 500.0f, 0.6f);
        soften.Process(band.band() + 0.3f * body.low(), 6000.0f, 0.7f);
        r.samples[i] = soften.low() * Hump(0.5f, length, t);
    }
    return r.Finish();
}

// A cannon: a deep falling sine with a blast of noise whose brightness closes quickly, gently saturated.
AudioClip MakeBoom(int rate) {
    Recipe r(rate, 0.9f, 18);
    Oscillator body(rate);
    Filter blast(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        blast.Process(r.White(), Glide(2600.0f, 140.0f, 0.3f, t), 0.7f);
        const float low = body.Next(Glide(95.0f, 38.0f, 0.25f, t)) * AttackDecay(0.003f, 0.26f, t);
        const float noise = blast.low() * AttackDecay(0.001f, 0.12f, t) * 1.6f;
        r.samples[i] = std::tanh(1.6f * (low + noise));
    }
    return r.Finish();
}

// Up a major arpeggio (C E G C), each note left ringing, the top note held with a little vibrato.
AudioClip MakeFanfare(int rate) {
    constexpr std::array<float, 4> kNotes = {523.25f, 659.25f, 783.99f, 1046.5f};
    constexpr float kSpacing = 0.1f;
    const float length = 1.0f;
    Recipe r(rate, length, 19);
    std::array<Oscillator, 4> voices = {Oscillator(rate), Oscillator(rate), Oscillator(rate),
                                        Oscillator(rate)};
    Oscillator vibrato(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float shimmer = vibrato.Next(5.5f);
        float value = 0.0f;
        for (size_t n = 0; n < kNotes.size(); ++n) {
            const float start = kSpacing * static_cast<float>(n);
            const bool last = n + 1 == kNotes.size();
            const float local = t - start;
            const float depth = last ? 0.006f * std::clamp((local - 0.12f) / 0.2f, 0.0f, 1.0f) : 0.0f;
            const float p = voices[n].phase();
            voices[n].Next(kNotes[n] * (1.0f + depth * shimmer));
            if (local < 0.0f)
                continue;
            const float tone = std::sin(p) + 0.35f * std::sin(2.0f * p) + 0.15f * std::sin(3.0f * p) +
                               0.06f * std::sin(4.0f * p);
            value += tone * AttackDecay(0.006f, last ? 0.45f : 0.16f, local) * (last ? 1.0f : 0.8f);
        }
        r.samples[i] = value;
    }
    return r.Finish();
}

// Two quick airy flicks (the card lifting, then turning) and a light tap as it lands.
AudioClip MakeFlip(int rate) {
    const float length = 0.17f;
    Recipe r(rate, length, 20);
    Filter air(rate);
    Filter soften(rate);
    Oscillator tap(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        const float first = Hump(0.012f, 0.05f, t);
        const float second = 0.7f * Hump(0.012f, 0.045f, t - 0.06f);
        air.Process(r.White(), Glide(1500.0f, 4200.0f, 0.11f, t), 1.1f);
        soften.Process(air.band(), 7000.0f, 0.7f);
        const float land = tap.Next(320.0f) * AttackDecay(0.001f, 0.015f, t - 0.11f) * 0.5f;
        r.samples[i] = soften.low() * (first + second) + land;
    }
    return r.Finish();
}

// Bright noise in a high band with a quick bristly flutter, swelling and fading like a brush stroke.
AudioClip MakeSwish(int rate) {
    const float length = 0.35f;
    Recipe r(rate, length, 21);
    Filter band(rate);
    Filter soften(rate);
    Oscillator flutter(rate);
    for (size_t i = 0; i < r.size(); ++i) {
        const float t = r.Time(i);
        band.Process(r.White(), Glide(3000.0f, 5500.0f, length, t), 0.9f);
        soften.Process(band.band(), 8000.0f, 0.7f);
        const float bristles = 0.75f + 0.25f * flutter.Next(38.0f);
        r.samples[i] = soften.low() * bristles * Hump(0.12f, length, t);
    }
    return r.Finish();
}

const std::array<AudioClip, SoundSynth::kEffectCount>& SharedClips() {
    static const std::array<AudioClip, SoundSynth::kEffectCount> clips = [] {
        std::array<AudioClip, SoundSynth::kEffectCount> built;
        for (SoundEffect effect : SoundSynth::kAllEffects)
            built[static_cast<size_t>(effect)] = SoundSynth::Synthesize(effect);
        return built;
    }();
    return clips;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

AudioClip SoundSynth::Synthesize(SoundEffect effect, int sampleRate) {
    assert(sampleRate >= 8000 && "SoundSynth: sample rate too low for the effects");
    switch (effect) {
    case SoundEffect::Click:
        return MakeClick(sampleRate);
    case SoundEffect::Pop:
        return MakePop(sampleRate);
    case SoundEffect::Buzz:
        return MakeBuzz(sampleRate);
    case SoundEffect::Squish:
        return MakeSquish(sampleRate);
    case SoundEffect::Hit:
        return MakeHit(sampleRate);
    case SoundEffect::Tick:
        return MakeTick(sampleRate);
    case SoundEffect::Whoosh:
        return MakeWhoosh(sampleRate);
    case SoundEffect::Boom:
        return MakeBoom(sampleRate);
    case SoundEffect::Fanfare:
        return MakeFanfare(sampleRate);
    case SoundEffect::Flip:
        return MakeFlip(sampleRate);
    case SoundEffect::Swish:
        return MakeSwish(sampleRate);
    }
    assert(false && "SoundSynth: unknown effect");
    return {};
}

const AudioClip& SoundSynth::Get(SoundEffect effect) {
    const auto index = static_cast<size_t>(effect);
    assert(index < kEffectCount && "SoundSynth: unknown effect");
    return SharedClips()[index];
}

const AudioClip* SoundSynth::Find(std::string_view name) {
    for (SoundEffect effect : kAllEffects) {
        if (EqualsIgnoringCase(name, Name(effect)))
            return &Get(effect);
    }
    return nullptr;
}

std::string_view SoundSynth::Name(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::Click:
        return "click";
    case SoundEffect::Pop:
        return "pop";
    case SoundEffect::Buzz:
        return "buzz";
    case SoundEffect::Squish:
        return "squish";
    case SoundEffect::Hit:
        return "hit";
    case SoundEffect::Tick:
        return "tick";
    case SoundEffect::Whoosh:
        return "whoosh";
    case SoundEffect::Boom:
        return "boom";
    case SoundEffect::Fanfare:
        return "fanfare";
    case SoundEffect::Flip:
        return "flip";
    case SoundEffect::Swish:
        return "swish";
    }
    return "unknown";
}

void SoundSynth::GenerateAll() {
    SharedClips();
}

} // namespace engine
