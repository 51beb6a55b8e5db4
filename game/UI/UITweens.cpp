/*
 * Each shortcut gives Tweens::To the element to bind to, a getter, a setter, the end value and the
 * duration. Getter and setter capture the element by reference, so they must not run after it is
 * gone; binding the tween to that same element guards this.
 */
#include "game/UI/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Tweens;

engine::Tween UITweens::Fade(engine::CanvasGroup& group, float alpha, float duration) {
    return Tweens::To(
        group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

engine::Tween UITweens::Fade(engine::Graphic& graphic, float alpha, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha,
        duration);
}

engine::Tween UITweens::AnchorPos(engine::RectTransform& rect, const engine::Vector2& to, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](const engine::Vector2& p) { rect.SetAnchoredPosition(p); }, to, duration);
}

engine::Tween UITweens::AnchorPosX(engine::RectTransform& rect, float x, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition().x; },
        [&rect](float value) {
            // y is read afresh on each step, so vertical moves made during the tween are kept.
            rect.SetAnchoredPosition({value, rect.anchoredPosition().y});
        },
        x, duration);
}

} // namespace game
