// Shows and hides an element by sliding it between its shown place and that place plus hiddenOffset
// (canvas units), fading a CanvasGroup on the same object with it (when useFade is on).
//
// The shown place is the anchoredPosition at Awake (SetShownPosition changes it). Show and Hide start
// from wherever the element is now and ease out (quadratic) over `duration` seconds of game time (or
// real time with useUnscaledTime); duration 0, or an inactive object, applies the end at once. While
// hidden or hiding, the group neither blocks raycasts nor is interactable; showing restores both at
// once. The element starts shown. The slide is a tween bound to this component.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class RectTransform;

class MoveFadeElement : public Behaviour {
public:
    const Vector2& hiddenOffset() const { return m_hiddenOffset; }
    void SetHiddenOffset(const Vector2& offset) { m_hiddenOffset = offset; }
    bool useFade() const { return m_useFade; }
    void SetUseFade(bool fade) { m_useFade = fade; }
    bool useUnscaledTime() const { return m_unscaled; }
    void SetUseUnscaledTime(bool unscaled) { m_unscaled = unscaled; }
    const Vector2& shownPosition() const { return m_shownPosition; }
    void SetShownPosition(const Vector2& position);

    void Show(float duration = 0.3f) { SetShown(true, duration); }
    void Hide(float duration = 0.3f) { SetShown(false, duration); }
    void SetShown(bool shown, float duration);
    bool isShown() const { return m_shown; }
    bool isAnimating() const { return m_tween.IsActive(); }

    void Awake() override;
    // A slide freezes while the element is disabled and goes on when it is enabled again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float progress);
    CanvasGroup* Group();

    Vector2 m_hiddenOffset{0.0f, 0.0f};
    bool m_useFade = true;
    bool m_unscaled = false;
    bool m_shown = true;
    bool m_hasShownPosition = false;
    Vector2 m_shownPosition{0.0f};

    // Progress 0..1 of the slide under way, driven linearly by a tween; Apply eases it.
    TweenHandle m_tween;
    float m_progress = 1.0f;
    Vector2 m_fromPosition{0.0f};
    float m_fromAlpha = 1.0f;
    Handle<CanvasGroup> m_group;
};

} // namespace engine
