/*
 * Finds the rect and the canvas through the object's RectTransform on every call, and multiplies
 * colour by tint channel by channel: alpha 0.8 under a tint alpha of 0.5 gives 0.4.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return rectTransform().rootCanvas();
}

bool Graphic::IsRaycastHit(const Vector2& screen) const {
    return rectTransform().ContainsScreenPoint(screen);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

Color Graphic::EffectiveColor() const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
}

} // namespace engine
