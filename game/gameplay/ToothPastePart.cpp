/*
 * Turns one trigger contact into a paste load on the brush, feedback and a vanishing animation.
 * OnTriggerEnter drives it all: it shuts the collider off, looks for the brush above the entering
 * collider, then hands the visual to Squeeze, which runs on tweens, or to Sink, a coroutine that
 * advances frame by frame. Both get their time from HideDuration, which must read the part's scale
 * before the animation changes it. The smell cloud shrinks on its own timing, taken from the
 * level's speed.
 */
#include "game/gameplay/ToothPastePart.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/Vibration.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrush.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kSquashedHeight = 0.3f;
constexpr float kSqueezedXY = 0.8f;

float HideSpeed() {
    return ApplicationManager::gameSettings().toothPasteHideSpeed;
}

} // namespace

// The squeezed part wins over the blended one, and with neither the scale counts as 1. An x scale
// of 1.5 at a hide speed of 3 gives 0.5 s; a speed of zero or less gives 0 instead of a division
// by zero.
float ToothPastePart::HideDuration() const {
    float hideSpeed = HideSpeed();
    float scaleX = 1.0f;
    if (m_partToHide)
        scaleX = m_partToHide->localScale().x;
    else if (m_partToBlend)
        scaleX = m_partToBlend->transform().localScale().x;
    return hideSpeed > 0.0f ? scaleX / hideSpeed : 0.0f;
}

void ToothPastePart::OnTriggerEnter(engine::Collider& other) {
    if (m_collider)
        m_collider->SetEnabled(false);
    // The collider may sit on a child of the brush, hence the search up the hierarchy.
    ToothBrush* brush = other.gameObject().GetComponentInParent<ToothBrush>();
    if (!brush) {
        engine::Log::Error("[ToothPastePart] {}", other.gameObject().name());
        return;
    }

    Level* level = GameManager::LiveLevel();
    // The two flags are raised only while level progression is 0; isInitialized is tested before
    // datas() is read.
    if (level && ApplicationManager::isInitialized() && ApplicationManager::datas().levelProgression() == 0) {
        if (m_isWhiteToothPaste)
            level->isTakeFirstToothPast = true;
        else
            level->isTakeFirstShit = true;
    }

    brush->AddToothPaste(m_isWhiteToothPaste, kPasteAmount);
    Vibration::Haptic(engine::HapticPreset::LightImpact);
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Squish);

    if (m_partToHide)
        Squeeze(HideDuration());
    else if (m_partToBlend)
        StartSequence(Sink(HideDuration()));

    if (m_stinkyCloud) {
        float speed = level ? level->CurrentSpeed() : 0.0f;
        // A cloud of x scale 2 at level speed 4 shrinks in 0.5 s; with no level or no speed the
        // duration is 0.
        float duration = speed > 0.0f ? m_stinkyCloud->localScale().x / speed : 0.0f;
        engine::Transform* cloud = m_stinkyCloud;
        engine::Tweens::Scale(*cloud, engine::Vector3(0.0f), duration).OnComplete([cloud] {
            cloud->gameObject().SetActive(false);
        });
    }
    if (m_afterFx)
        m_afterFx->Play();
}

void ToothPastePart::Squeeze(float duration) {
    engine::Transform* part = m_partToHide;
    // The z squeeze and the x/y shrink start together; the part goes when the longer one ends.
    engine::Tween squeeze = engine::Tweens::To(
        part->gameObject(), [part] { return part->localScale().z; },
        [part](float z) {
            // The scale is read afresh at each step because the shrink tween changes x and y
            // meanwhile; a captured copy would undo its work.
            engine::Vector3 s = part->localScale();
            s.z = z;
            part->SetLocalScale(s);
        },
        0.0f, duration);
    engine::Tween shrink = engine::Tweens::To(
        part->gameObject(), [part] { return engine::Vector2(part->localScale().x, part->localScale().y); },
        [part](const engine::Vector2& xy) {
            part->SetLocalScale(engine::Vector3(xy.x, xy.y, part->localScale().z));
        },
        engine::Vector2(kSqueezedXY), kShrinkXYDuration);
    engine::Tweens::CreateSequence()
        .Append(squeeze)
        .Join(shrink)
        .SetTarget(part->gameObject())
        .OnComplete([part] { part->gameObject().SetActive(false); });
}

engine::Sequence ToothPastePart::Sink(float duration) {
    engine::SkinnedMeshRenderer* blend = m_partToBlend;
    engine::Transform& part = blend->transform();
    const engine::Vector3 start = part.localScale();
    const engine::Vector3 end(start.x, kSquashedHeight, start.z);
    const float startTime = engine::Time::GameTime();
    // A duration of 0 skips the loop, so nothing is divided by it and the part goes straight to
    // its end pose.
    while (engine::Time::GameTime() - startTime < duration) {
        float a = std::clamp((engine::Time::GameTime() - startTime) / duration, 0.0f, 1.0f);
        // Half way through, the weight is 50 and a y scale that began at 1 stands at 0.65.
        blend->SetBlendShapeWeight(0, a * 100.0f);
        part.SetLocalScale(start + (end - start) * a);
        co_await engine::NextFrame();
    }
    // The loop ends without a step at exactly a = 1, so the end pose is set here. Unlike in
    // Squeeze, the part stays active.
    blend->SetBlendShapeWeight(0, 100.0f);
    part.SetLocalScale(end);
}

} // namespace game
