// The game's sound effects, synthesised in code so the game ships no sound files. Each effect is built
// once (on the first Get, or up front with GenerateAll at start-up) into a mono clip at 48 kHz and kept
// for the life of the process, so the mixer can play it by pointer. Every clip starts and ends at zero
// (faded) and peaks at about -3 dBFS. Building all of them takes a few milliseconds.
#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <string_view>

namespace engine {

enum class SoundEffect {
    Click,   // short soft interface click
    Pop,     // happy bubbly pop
    Buzz,    // sad low buzz
    Squish,  // toothpaste squish
    Hit,     // bar hit thud
    Tick,    // bright gem tick
    Whoosh,  // fever noise sweep
    Boom,    // cannon shot
    Fanfare, // short win arpeggio
    Flip,    // card flip
    Swish,   // brush swish
};

class SoundSynth {
public:
    static constexpr int kEffectCount = 11;
    static constexpr std::array<SoundEffect, kEffectCount> kAllEffects = {
        SoundEffect::Click,   SoundEffect::Pop,  SoundEffect::Buzz,   SoundEffect::Squish,
        SoundEffect::Hit,     SoundEffect::Tick, SoundEffect::Whoosh, SoundEffect::Boom,
        SoundEffect::Fanfare, SoundEffect::Flip, SoundEffect::Swish};
    // Peak level of every effect: -3 dBFS.
    static constexpr float kPeak = 0.70794578f;

    // The shared clip for `effect`, built on first use.
    static const AudioClip& Get(SoundEffect effect);
    // By lower-case name ("click", "pop", ...; case is ignored); null for an unknown name.
    static const AudioClip* Find(std::string_view name);
    static std::string_view Name(SoundEffect effect);
    // Builds every shared clip now, so the first play does not pay for it.
    static void GenerateAll();
    // A freshly built clip (same recipe and noise seed as the shared one) at `sampleRate`.
    static AudioClip Synthesize(SoundEffect effect, int sampleRate = AudioClip::kDefaultSampleRate);
};

} // namespace engine
