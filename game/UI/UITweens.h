// Tween shortcuts for interface elements, built on the engine's Tweens facade: each binds the element's
// object, so the tween dies silently with it. Durations in seconds of game time, positions in canvas
// units.
#pragma once

#include "engine/tween/Tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace engine

namespace game {

class UITweens {
public:
    static engine::Tween Fade(engine::CanvasGroup& group, float alpha, float duration);
    static engine::Tween Fade(engine::Graphic& graphic, float alpha, float duration);
    static engine::Tween AnchorPos(engine::RectTransform& rect, const engine::Vector2& to, float duration);
    static engine::Tween AnchorPosX(engine::RectTransform& rect, float x, float duration);
};

} // namespace game
