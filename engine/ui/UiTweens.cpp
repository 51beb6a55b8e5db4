/*
 * Each shortcut passes Tweens::To the element to bind to, a getter, a setter, the end value and
 * the duration. The getter and setter capture the element by reference, so they are valid only
 * while it lives; binding the tween to that same element is what keeps them from being called
 * later. Every change goes through the element's own setter.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To(
        group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha,
        duration);
}

// Drives the whole colour, alpha included, so running it together with Fade on the same graphic
// makes both write the alpha.
Tween UiTweens::ToColor(Graphic& graphic, const Color& to, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.color(); }, [&graphic](const Color& c) { graphic.SetColor(c); },
        to, duration);
}

Tween UiTweens::Fill(Image& image, float fillAmount, float duration) {
    return Tweens::To(
        image, [&image] { return image.fillAmount(); }, [&image](float f) { image.SetFillAmount(f); },
        fillAmount, duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, const Vector2& to, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](const Vector2& p) { rect.SetAnchoredPosition(p); }, to, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition().x; },
        [&rect](float value) {
            // The y is read again at each step instead of being captured at the start, so
            // AnchorPosY can run on the same rect at the same time.
            rect.SetAnchoredPosition({value, rect.anchoredPosition().y});
        },
        x, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition().y; },
        [&rect](float value) {
            // Keeps the current x for the same reason as AnchorPosX keeps y.
            rect.SetAnchoredPosition({rect.anchoredPosition().x, value});
        },
        y, duration);
}

Tween UiTweens::Size(RectTransform& rect, const Vector2& sizeDelta, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.sizeDelta(); }, [&rect](const Vector2& s) { rect.SetSizeDelta(s); },
        sizeDelta, duration);
}

} // namespace engine
