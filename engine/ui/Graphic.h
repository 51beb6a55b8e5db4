// Base of everything an interface element draws (Image, Text, RawImage). One graphic per object.
//
// A graphic fills a UiMesh in its RectTransform's local space each time the canvas is drawn; the draw
// list moves it to the screen and multiplies in the CanvasGroup alpha. It is hit by the pointer inside
// its rect when raycastTarget is on. Its colour is multiplied by a tint that selectables use for their
// pressed and disabled looks.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTextureRef.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Local-space geometry for the current state.
    virtual void PopulateMesh(UiMesh& mesh) const = 0;
    virtual UiTextureRef mainTexture() const { return {}; }
    virtual UiTextureRef fontTexture() const { return {}; }
    // Natural size for layout groups, in canvas units (0 when the graphic has none).
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    // Whether a pointer at `screen` hits this graphic (its rect, by default).
    virtual bool IsRaycastHit(const Vector2& screen) const;

    void Awake() override;

protected:
    Color EffectiveColor() const;

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_raycastTarget = true;
};

} // namespace engine
