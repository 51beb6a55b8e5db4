// A coloured rectangle, optionally textured with a sprite, optionally with rounded corners, an outline and
// a darker bottom edge (the chunky button look), optionally filled only in part (progress bars, radial
// timers).
//
// Types:
//   Simple   the sprite (or plain colour) stretched over the rect
//   Sliced   9-slice: the sprite's borders keep their size (divided by pixelsPerUnitMultiplier), the middle
//            stretches; without a sprite or borders it draws as Simple
//   Filled   only part of the rect, fillAmount 0..1 of it:
//              Horizontal  from fillOrigin Left or Right
//              Vertical    from fillOrigin Bottom or Top
//              Radial360   a sweep around the centre starting at fillOrigin (Top = twelve o'clock),
//                          clockwise unless fillClockwise is false
// The rounded shape (cornerRadius, outlineWidth, softness) is evaluated per pixel in the shader, so it is
// smooth at any size and under any scale; a fill cuts it along straight lines. bottomEdge draws a band of
// that height under the face in bottomEdgeColor (default: the colour darkened), and topHighlight lightens
// the face toward its top. All sizes are in canvas units.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <optional>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Left, Right, Bottom, Top };

    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    float cornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius > 0.0f ? radius : 0.0f; }
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float width) { m_outlineWidth = width > 0.0f ? width : 0.0f; }
    const Color& outlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Color& color) { m_outlineColor = color; }
    float softness() const { return m_softness; }
    void SetSoftness(float softness) { m_softness = softness > 0.0f ? softness : 0.0f; }
    float bottomEdge() const { return m_bottomEdge; }
    void SetBottomEdge(float height) { m_bottomEdge = height > 0.0f ? height : 0.0f; }
    Color bottomEdgeColor() const;
    void SetBottomEdgeColor(const Color& color) { m_bottomEdgeColor = color; }
    float topHighlight() const { return m_topHighlight; }
    void SetTopHighlight(float amount) { m_topHighlight = amount; }

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::shared_ptr<const Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    FillOrigin m_fillOrigin = FillOrigin::Top;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    float m_pixelsPerUnit = 1.0f;
    float m_cornerRadius = 0.0f;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor{0.1f, 0.08f, 0.2f, 1.0f};
    float m_softness = 0.0f;
    float m_bottomEdge = 0.0f;
    std::optional<Color> m_bottomEdgeColor;
    float m_topHighlight = 0.0f;
};

} // namespace engine
