/*
 * Drives the charge bar, its full-charge overlay and the tap burst. Each tween has a handle that
 * is killed before its replacement starts, so two tweens do not write the same value.
 */
#include "game/finisher/CannonGauge.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void CannonGauge::Awake() {
    if (m_gaugeRectTfm)
        m_sizeDelta = m_gaugeRectTfm->sizeDelta();
    if (m_fxEnd)
        m_fxSizeDelta = m_fxEnd->sizeDelta();
}

void CannonGauge::OnEnable() {
    ResetAll();
}

void CannonGauge::UpdateGauge(float ratio, bool animated) {
    m_fillTween.Kill();
    if (m_gaugeRectTfm) {
        m_sizeDelta = {ratio * kFullWidth, m_gaugeRectTfm->sizeDelta().y};
        m_gaugeRectTfm->SetSizeDelta(m_sizeDelta);
    }
    if (!m_maxCanvasGroup)
        return;

    float alpha = m_maxCanvasGroup->alpha();
    float target;
    float duration;
    // The overlay's current alpha decides whether a fade is due: while the bar stays full, a
    // fade-in under way has alpha above 0 and is left to finish.
    if (ratio >= 1.0f && alpha <= 0.0f) {
        target = 1.0f;
        duration = 1.0f;
    } else if (ratio < 1.0f && alpha > 0.0f) {
        target = 0.0f;
        duration = 0.5f;
    } else {
        return;
    }
    m_maxFadeTween.Kill();
    if (animated)
        m_maxFadeTween =
            engine::UiTweens::Fade(*m_maxCanvasGroup, target, duration).SetEase(engine::Ease::Linear);
    else
        m_maxCanvasGroup->SetAlpha(target);
}

void CannonGauge::OnTapFX() {
    m_tapFXSeq.Kill();
    if (!m_fxEnd)
        return;
    // Both array entries are heights; the width stays as it is.
    m_fxSizeDelta = {m_fxEnd->sizeDelta().x, m_fxSizeXArray[0]};
    m_fxEnd->SetSizeDelta(m_fxSizeDelta);
    if (m_fxImg)
        m_fxImg->SetAlpha(1.0f);
    m_tapFXSeq = engine::Tweens::CreateSequence().Append(
        engine::UiTweens::Size(*m_fxEnd, {m_fxSizeDelta.x, m_fxSizeXArray[1]}, 0.5f).SetEase(m_fxSizeCurve));
}

void CannonGauge::ResetAll() {
    m_maxFadeTween.Kill();
    // Cleared before UpdateGauge, which then finds alpha 0 with ratio 0 and starts no fade.
    if (m_maxCanvasGroup)
        m_maxCanvasGroup->SetAlpha(0.0f);
    UpdateGauge(0.0f, true);
    m_tapFXSeq.Kill();
    if (m_fxImg)
        m_fxImg->SetAlpha(0.0f);
}

} // namespace game
