/*
 * Plays the showcase's motion with tweens and one coroutine. Start sets off two endless tweens and
 * BounceHeads, which then run side by side, while Burst and Spin are called from outside at any
 * moment and add their own punches on top. The single pointers may be null, and the step that
 * needs one is then skipped; they have to be set before Start, which reads them once for the
 * endless tweens.
 */
#include "app/ShowcaseDirector.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

using namespace engine;

namespace app {

void ShowcaseDirector::Start() {
    // A full turn ends where it began, so with linear easing the restart shows no jump.
    if (ring)
        Tweens::LocalRotate(*ring, {0, 360, 0}, 3.0f, RotateMode::Euler)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    // The target is relative to where the brush stands: from z 0.6 it glides to -3.4 and back.
    if (brush)
        Tweens::LocalMoveZ(*brush, brush->localPosition().z - 4.0f, 1.6f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    StartSequence(BounceHeads());
    ShowCount();
}

// Each head in turn squashes with a punch and a pop, then the brush hops.
Sequence ShowcaseDirector::BounceHeads() {
    for (;;) {
        for (size_t i = 0; i < heads.size(); ++i) {
            co_await Seconds(0.7f);
            Tweens::PunchScale(*heads[i], {0.25f, -0.2f, 0.25f}, 0.45f, 6, 0.6f);
            // The pitch cycles through 0.9, 1.0 and 1.1, so a fourth head sounds like the first.
            float pitch = 0.9f + 0.1f * static_cast<float>(i % 3);
            AudioMixer::Shared().PlayOneShot(SoundSynth::Get(SoundEffect::Pop), 0.6f, pitch);
        }
        if (brush)
            Tweens::PunchPosition(*brush, {0, 0.6f, 0}, 0.5f, 2, 0.3f);
    }
}

void ShowcaseDirector::Burst() {
    if (confetti)
        confetti->Emit(60);
    ++m_bursts;
    ShowCount();
    AudioMixer::Shared().PlayOneShot(SoundSynth::Get(SoundEffect::Fanfare), 0.7f);
    Haptics::Play(HapticPreset::Success);
}

void ShowcaseDirector::Spin() {
    if (brush)
        Tweens::PunchRotation(*brush, {0, 0, 180}, 0.8f, 4, 0.5f);
    AudioMixer::Shared().PlayOneShot(SoundSynth::Get(SoundEffect::Whoosh), 0.8f);
    Haptics::Play(HapticPreset::MediumImpact);
}

// Start calls this too, so the counter shows 0 and pops once before any burst.
void ShowcaseDirector::ShowCount() {
    if (!counter)
        return;
    counter->SetText(std::to_string(m_bursts));
    Tweens::PunchScale(counter->transform(), {0.35f, 0.35f, 0}, 0.35f, 5, 0.5f);
}

} // namespace app
