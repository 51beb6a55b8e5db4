// Tween shortcuts for interface elements, built on the Tweens facade: each binds the element's object,
// so the tween dies silently with it. Durations in seconds of game time unless the returned tween is
// set to unscaled time; positions and sizes in canvas units.
#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween ToColor(Graphic& graphic, const Color& to, float duration);
    static Tween Fill(Image& image, float fillAmount, float duration);
    static Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    static Tween Size(RectTransform& rect, const Vector2& sizeDelta, float duration);
};

} // namespace engine
