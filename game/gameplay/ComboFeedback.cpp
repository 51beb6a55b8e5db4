/*
 * Shows a multiplier and scales its effects with the threshold step it has reached. UpdateCombo
 * does the work on each new value: it sets the text and style, restarts the bounce and flash,
 * plays the bursts and picks a scroll speed. Update then only moves the striped back at that
 * speed, and OnEnable hides everything until the next value.
 */
#include "game/gameplay/ComboFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/DecimalText.h"
#include "game/UI/UIParticleBurst.h"

#include <algorithm>

namespace game {

// Counts the thresholds at or below the value: with 1, 1.5 and 2, a value of 1.7 gives 2 and a
// value of 2 gives 3. The result can equal the list size, so UpdateCombo limits it before
// indexing.
int32_t ComboFeedback::StepIndexFor(const std::vector<float>& thresholds, float value) {
    return static_cast<int32_t>(
        std::count_if(thresholds.begin(), thresholds.end(), [value](float step) { return step <= value; }));
}

void ComboFeedback::Awake() {}

void ComboFeedback::OnEnable() {
    m_currentLevelIndex = 0;
    m_backScrollSpeed = 0.0f;
    if (m_tmpArray[1])
        m_tmpArray[1]->SetAlpha(0.0f);
    if (m_tmpArray[0])
        m_tmpArray[0]->gameObject().SetActive(false);
    if (m_backScroll)
        m_backScroll->gameObject().SetActive(false);
}

void ComboFeedback::Update() {
    if (!m_backScroll || m_backScrollSpeed == 0.0f)
        return;
    engine::Rect uv = m_backScroll->uvRect();
    // Wrapping keeps the offset between 0 and 1, so it does not grow and lose precision: 0.01 -
    // 0.025 = -0.015 becomes 0.985.
    uv.y = engine::math::Repeat(uv.y + m_backScrollSpeed * engine::Time::DeltaTime(), 1.0f);
    m_backScroll->SetUvRect(uv);
}

void ComboFeedback::UpdateCombo(float value) {
    m_currentLevelIndex = StepIndexFor(m_valueStepArray, value);
    engine::Text* label = m_tmpArray[0];
    engine::Text* flash = m_tmpArray[1];
    if (label)
        label->gameObject().SetActive(true);
    if (m_backScroll)
        m_backScroll->gameObject().SetActive(true);

    const std::string text = "BONUS X" + DecimalText::Of(value);
    for (engine::Text* t : m_tmpArray) {
        if (t)
            t->SetText(text);
    }
    if (!m_fontAssetArray.empty()) {
        // Steps past the last style reuse it: step 3 with three styles picks index 2.
        const FontStyle& style = m_fontAssetArray[static_cast<size_t>(
            std::min<int32_t>(m_currentLevelIndex, static_cast<int32_t>(m_fontAssetArray.size()) - 1))];
        if (label) {
            label->SetColor(style.color);
            label->SetOutlineColor(style.outline);
        }
        if (flash)
            flash->SetOutlineColor(style.outline);
    }

    // The bounce restarts from the scale the last one headed for.
    const float fromScale = m_newScale;
    // Grows linearly up to a multiplier of 2, then stays: with a maximum of 1.3, a value of 1
    // gives 0.65, and 2 or 5 gives 1.3.
    const float newScale = m_minMaxScaleSize[1] * std::clamp(value / 2.0f, 0.0f, 1.0f);
    m_labelTween.Kill();
    m_backTween.Kill();
    m_flashSeq.Kill();
    engine::Transform* labelTransform =
        m_tmpRectArray[0] ? &m_tmpRectArray[0]->transform() : (label ? &label->transform() : nullptr);
    engine::Transform* backParent = m_backScroll ? m_backScroll->transform().parent() : nullptr;
    if (labelTransform) {
        labelTransform->SetLocalScale(engine::Vector3(fromScale));
        m_labelTween = engine::Tweens::Scale(*labelTransform, newScale, 0.7f).SetEase(m_bounceScaleCurve);
    }
    if (backParent) {
        backParent->SetLocalScale(engine::Vector3(fromScale));
        m_backTween = engine::Tweens::Scale(*backParent, 0.8f * newScale, 0.7f).SetEase(m_bounceScaleCurve);
    }
    m_newScale = newScale;

    engine::Transform* flashTransform =
        m_tmpRectArray[1] ? &m_tmpRectArray[1]->transform() : (flash ? &flash->transform() : nullptr);
    if (flash && flashTransform) {
        flashTransform->SetLocalScale(engine::Vector3(fromScale));
        flash->SetAlpha(1.0f);
        m_flashSeq = engine::Tweens::CreateSequence()
                         .Join(engine::Tweens::Scale(*flashTransform, newScale + 1.0f, 0.5f)
                                   .SetEase(engine::Ease::OutQuad))
                         .Join(engine::UiTweens::Fade(*flash, 0.0f, 0.5f).SetEase(engine::Ease::Linear));
    }

    // Bursts 0 up to the step play together, so step 2 fires three. The size is made signed before
    // 1 is taken off, so an empty list gives -1 and the loop does not run.
    const int32_t last =
        std::min<int32_t>(m_currentLevelIndex, static_cast<int32_t>(m_particleSystemArray.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        if (UIParticleBurst* burst = m_particleSystemArray[static_cast<size_t>(i)]) {
            burst->Stop();
            burst->Play();
        }
    }
    // The back speeds up by 0.5 per step: -0.5 at step 0, -1.5 at step 2.
    m_backScrollSpeed = static_cast<float>(m_currentLevelIndex + 1) * -0.5f;
}

} // namespace game
