/*
 * Slides an element between its shown position and an offset from it, optionally fading it through
 * a CanvasGroup. SetShown records the current position and alpha as the start, then one tween runs
 * m_progress from 0 to 1 and Apply turns that into position and alpha. Disabling the component
 * pauses the tween and enabling it resumes.
 */
#include "engine/ui/MoveFadeElement.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void MoveFadeElement::Awake() {
    // A position given through SetShownPosition beforehand is kept.
    if (!m_hasShownPosition) {
        m_shownPosition = RectTransform::Of(gameObject()).anchoredPosition();
        m_hasShownPosition = true;
    }
}

void MoveFadeElement::SetShownPosition(const Vector2& position) {
    m_shownPosition = position;
    m_hasShownPosition = true;
}

CanvasGroup* MoveFadeElement::Group() {
    if (!m_group) {
        // An existing group is used even with fading off, so input still follows the shown state;
        // one is added only for fading.
        CanvasGroup* group = GetComponent<CanvasGroup>();
        if (!group && m_useFade)
            group = gameObject().AddComponent<CanvasGroup>();
        m_group = group;
    }
    return m_group.Get();
}

void MoveFadeElement::SetShown(bool shown, float duration) {
    // The resting position must be captured before the first move, even if SetShown runs ahead of
    // Awake.
    if (!m_hasShownPosition)
        Awake();
    m_shown = shown;
    // Starting from the current values lets a reversal halfway continue without a jump.
    m_fromPosition = RectTransform::Of(gameObject()).anchoredPosition();
    CanvasGroup* group = Group();
    m_fromAlpha = group ? group->alpha() : 1.0f;
    // Input switches at once, so a hiding element stops responding before its fade ends.
    if (group) {
        group->SetBlocksRaycasts(shown);
        group->SetInteractable(shown);
    }
    // The old tween must stop first, or it would keep writing m_progress.
    m_tween.Kill();
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        m_progress = 1.0f;
        Apply(1.0f);
        return;
    }
    m_progress = 0.0f;
    m_tween = Tweens::To(
                  *this, [this] { return m_progress; },
                  [this](float progress) {
                      m_progress = progress;
                      Apply(progress);
                  },
                  1.0f, duration)
                  .SetEase(Ease::Linear)
                  .SetUpdate(m_unscaled);
}

void MoveFadeElement::OnEnable() {
    m_tween.Play();
}

void MoveFadeElement::OnDisable() {
    m_tween.Pause();
}

void MoveFadeElement::Apply(float progress) {
    // Quadratic ease-out: progress 0.5 gives 0.75. The tween itself is linear, so easing is
    // applied only once.
    float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    Vector2 target = m_shown ? m_shownPosition : m_shownPosition + m_hiddenOffset;
    RectTransform::Of(gameObject()).SetAnchoredPosition(m_fromPosition + (target - m_fromPosition) * eased);
    if (m_useFade)
        if (CanvasGroup* group = Group()) {
            float targetAlpha = m_shown ? 1.0f : 0.0f;
            group->SetAlpha(m_fromAlpha + (targetAlpha - m_fromAlpha) * eased);
        }
}

} // namespace engine
