/*
 * Turns the rub progress a caller stores in cleaningValue into feedback on one tooth.
 * ProgressiveToothClean is to be called after cleaningValue changes: it drops dirt pieces and
 * thins the overlay until the last piece goes, then setToothCleaned raises the event and
 * AnimCleanTooth plays the effects and shows the multiplier. From then on SetLabelScale is the one
 * path for the label's size, driven first by a short tween and later, for a winning tooth, by an
 * endless coroutine. Awake must run first, since it computes the share between two thresholds.
 */
#include "game/finisher/FinisherTooth.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Vibration.h"
#include "game/finisher/FinisherHaptics.h"
#include "game/gameplay/WorldLabel.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kDirtShrinkDuration = 0.2f;
constexpr float kOverlayFadeDuration = 1.0f;
constexpr float kLabelScaleDuration = 0.2f;
constexpr float kBounceAmplitude = 0.2f;

// Builds a fresh engine curve from the configuration's plain keyframes on every call, so the
// pulse, which calls this each frame, copies the keys each time.
float EvaluateCurve(const CurveData& curve, float time) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(curve.keys.size());
    for (const CurveData::Keyframe& k : curve.keys)
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(std::move(keys)).Evaluate(time);
}

constexpr float kPopStrength = 0.18f;
constexpr float kPopDuration = 0.35f;

void ShrinkToZero(engine::Transform* piece) {
    if (piece)
        engine::Tweens::Scale(*piece, 0.0f, kDirtShrinkDuration);
}

} // namespace

float FinisherTooth::ScratchValueNeeded() const {
    return ApplicationManager::gameSettings().finisherScratchValueNeeded;
}

void FinisherTooth::Awake() {
    // Each dirt piece stands for an equal share of the value needed; a tooth without pieces counts as
    // one piece so the share stays finite.
    size_t pieces = std::max<size_t>(m_dirts.size(), 1);
    m_percentToCleanByDirts = ScratchValueNeeded() / static_cast<float>(pieces);
    // Only the anchor's x is read, as a uniform scale. Without an anchor the label grows from 0.
    m_labelScale = m_texpMultiplier ? m_texpMultiplier->localScale().x : 0.0f;
}

// Keeps three values equal: m_labelScale, the anchor's scale and the label's scale. The tween
// reads its current value back from m_labelScale, so a scale written past this method would be
// lost at the next step.
void FinisherTooth::SetLabelScale(float scale) {
    m_labelScale = scale;
    if (m_texpMultiplier)
        m_texpMultiplier->SetLocalScale(engine::Vector3(scale));
    if (WorldLabel* label = m_label.Get())
        label->SetScale(scale);
}

void FinisherTooth::SetOverlay(float opacity) {
    if (m_toothMeshRend && m_toothMeshRend->materialCount() > 0)
        m_toothMeshRend->materials()[0]->SetFloat("_Opacity", opacity);
}

void FinisherTooth::ProgressiveToothClean() {
    if (toothIsCleaned)
        return;
    // The first threshold is 0, so the test against 0 keeps an untouched tooth from losing a
    // piece. With 1.0 needed and four pieces the share is 0.25 and pieces go at any positive
    // value, then at 0.25, 0.5 and 0.75. A jump from 0 to 0.6 removes three in one call and leaves
    // the overlay at 0.4.
    if (cleaningValue != 0.0f && cleaningValue >= m_cleaneValueUpgrade) {
        FinisherHaptics::LevelCooldownHaptic(*this, engine::HapticPreset::MediumImpact);
        m_cleaneValueUpgrade += m_percentToCleanByDirts;
        if (m_dirtRemoveIndex < static_cast<int>(m_dirts.size())) {
            engine::Transform* piece = m_dirts[static_cast<size_t>(m_dirtRemoveIndex)];
            ShrinkToZero(piece);
            if (piece && m_dirtOffFX) {
                // One effect serves all pieces, so it is moved to the piece before it emits.
                m_dirtOffFX->transform().SetPosition(piece->position());
                m_dirtOffFX->Emit(8);
            }
        }
        // The index advances even for a null piece or an empty list. That bounds the recursion
        // below: it ends once the index reaches the piece count, even when the share is 0.
        ++m_dirtRemoveIndex;
        if (m_dirtRemoveIndex >= static_cast<int>(m_dirts.size())) {
            setToothCleaned();
            toothIsCleaned = true;
        }
        // One large rub may pass several thresholds; a clean tooth ends the repetition.
        ProgressiveToothClean();
    }
    // Writing the overlay here would fight the fade that AnimCleanTooth has just started on the
    // same "_Opacity".
    if (toothIsCleaned)
        return; // the clean feedback fades the overlay
    // A needed value of 0 counts as fully rubbed, which avoids the division and clears the
    // overlay.
    float ratio = ScratchValueNeeded() > 0.0f ? cleaningValue / ScratchValueNeeded() : 1.0f;
    SetOverlay(ratio < 0.0f ? 1.0f : 1.0f - engine::math::Clamp01(ratio));
}

void FinisherTooth::setToothCleaned() {
    if (toothIsCleaned)
        return;
    // Set before the event is raised, so a listener that calls back into this tooth returns at
    // once and the event is raised only once.
    toothIsCleaned = true;
    m_cleaneValueUpgrade = ScratchValueNeeded();
    OnToothCleanedAction.Raise(this);
    AnimCleanTooth();
}

void FinisherTooth::ShowMultiplierAndSetValue() {
    const std::vector<engine::Color>& colors = ApplicationManager::gameSettings().colorMultiplier;
    m_labelText = "X" + std::to_string(multiplierValue);
    // Multipliers count from 1 and colours from 0: X3 takes colors[2]. Values below 1 or past the
    // list fall back to white with a warning.
    if (multiplierValue >= 1 && static_cast<size_t>(multiplierValue) <= colors.size()) {
        m_labelColor = colors[static_cast<size_t>(multiplierValue - 1)];
    } else {
        engine::Log::Warning("FinisherTooth: no colorMultiplier entry for multiplier {}", multiplierValue);
        m_labelColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    WorldLabel* label = m_label.Get();
    if (showMultiplierLabel) {
        showMultiplierLabel(m_labelText, m_labelColor);
    } else if (!label) {
        // Also reached when an earlier label has been destroyed, because the handle then yields
        // null.
        label = WorldLabel::Create(m_texpMultiplier ? *m_texpMultiplier : transform(), m_labelText,
                                   m_multiplierFontSize, m_labelColor);
        m_label = engine::Handle<WorldLabel>(label);
    } else {
        label->SetText(m_labelText);
        label->SetColor(m_labelColor);
    }
    // Gives a newly created label the starting scale at once, so it does not appear at another
    // size before the tween's first step.
    SetLabelScale(m_labelScale);
    m_labelTween.Kill();
    m_labelTween = engine::Tweens::To(
                       *this, [this] { return m_labelScale; }, [this](float s) { SetLabelScale(s); }, 1.0f,
                       kLabelScaleDuration)
                       .SetEase(engine::Ease::InBounce);
}

void FinisherTooth::AnimCleanTooth() {
    if (m_toothMeshRend && m_toothMeshRend->materialCount() > 0)
        engine::MaterialTweens::Float(*m_toothMeshRend, "_Opacity", 0.0f, kOverlayFadeDuration);
    ShowMultiplierAndSetValue();
    // In the pressure-washer form no piece came off by rubbing: they all go now.
    if (ApplicationManager::gameSettings().finisherVersion == 0) {
        for (engine::Transform* piece : m_dirts)
            ShrinkToZero(piece);
    }
    Vibration::Haptic(engine::HapticPreset::Success);
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Tick);
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Pop);
    // Skipped when the mesh sits on the tooth's own node, whose scale the winning pulse overwrites
    // every frame.
    if (m_toothMeshRend && &m_toothMeshRend->transform() != &transform())
        engine::Tweens::PunchScale(m_toothMeshRend->transform(), engine::Vector3(kPopStrength), kPopDuration,
                                   6, 0.5f);
    if (m_shinyFX)
        m_shinyFX->Play();
    if (m_gemDropFX) {
        // Under the tooth's parent the effect is no longer scaled by the tooth's pulse.
        m_gemDropFX->transform().SetParent(transform().parent());
        m_gemDropFX->Play();
    }
}

void FinisherTooth::SetAnimBounceMultiplier() {
    // An inactive tooth leaves m_bouncing false, so a later call can still start the pulse.
    if (m_bouncing || !isActiveAndEnabled())
        return;
    m_bouncing = true;
    // The growth tween and the pulse both write the label's scale, so the tween has to stop first.
    m_labelTween.Kill();
    StartSequence(BounceMultiplier());
}

engine::Sequence FinisherTooth::BounceMultiplier() {
    float cycleStart = engine::Time::GameTime();
    auto setScale = [this](float s) {
        SetLabelScale(s);
        transform().SetLocalScale(engine::Vector3(s));
    };
    for (;;) {
        float elapsed = engine::Time::GameTime() - cycleStart;
        if (elapsed >= kBounceCycle) {
            setScale(1.0f);
            cycleStart = engine::Time::GameTime();
            elapsed = 0.0f;
        }
        // The factor 2 maps the 0.5 s cycle onto curve times 0 to 1: 0.25 s in, the curve is read
        // at 0.5. A curve value of 1 gives scale 1.2, and the clamp keeps the scale from leaving 1
        // to 1.2.
        float curve = engine::math::Clamp01(
            EvaluateCurve(ApplicationManager::gameSettings().animCurvePreviewTeeth, 2.0f * elapsed));
        setScale(1.0f + kBounceAmplitude * curve);
        co_await engine::NextFrame();
    }
}

void FinisherTooth::SetValueMatPreview(float value) {
    // The preview uses the third slot, so a mesh with fewer than three materials ignores the call.
    if (m_toothMeshRend && m_toothMeshRend->materialCount() > 2)
        m_toothMeshRend->materials()[2]->SetFloat("_Opacity", value);
}

} // namespace game
