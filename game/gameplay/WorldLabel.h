// A text label drawn in screen space that follows a point of the 3D world: praise words over the
// heads, multipliers over the finisher's teeth. The engine has no world-space canvas, so each label is
// an element of one shared overlay canvas ("WorldLabels", drawn under the screens) and is placed every
// LateUpdate where the game camera sees its anchor.
//
//     WorldLabel* label = WorldLabel::Create(tooth.transform(), "X3");
//     label->SetColor(engine::Color::FromHex(0xFFC93C));
//     label->SetWorldOffset({0.0f, 1.2f, 0.0f});   // world units above the anchor
//     label->SetScale(1.5f);
//     ...
//     label->Destroy();                             // or let the anchor's destruction take it
//
// Contract
// - The label follows anchor.position + worldOffset, projected through GameManager's camera (its
//   `camera`, else MainCamera(), else engine::Camera::main()); then localOffset (canvas units, x right,
//   y up) is added on screen. Rotation about the view axis (SetRotation, degrees) and a uniform scale
//   apply to the label's own rect.
// - It is hidden while the point is behind the camera, while the anchor is inactive in the hierarchy, or
//   when no camera exists; shown again when that ends.
// - It is destroyed (its whole object, at the end of the frame) in the LateUpdate after its anchor has
//   been destroyed, or by Destroy(). The caller holds it by raw pointer only while the anchor lives, or
//   by engine::Handle<WorldLabel> otherwise.
// - Tweens on the label's rect or text bind the label's object, so they die with it.
// - With a zone (SetZone, or SetKeepOnScreen for the whole safe area) the point the anchor projects to
//   is pushed so that the label's box (its text's width and height, scaled and turned) lies inside the
//   zone, so it is never cut by a screen edge; localOffset is added after that, so a label that rises
//   by its offset needs that much room kept free at the top of its zone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <string_view>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class WorldLabel : public engine::Behaviour {
public:
    // Sorting order of the overlay canvas: above the 3D view, under every screen.
    static constexpr int kOverlaySortingOrder = -10;

    // A label reading `text` (upper-cased, bold, outlined), font size in canvas units, placed at once.
    static WorldLabel* Create(engine::Transform& anchor, std::string_view text, float fontSize = 90.0f,
                              const engine::Color& color = {1.0f, 1.0f, 1.0f, 1.0f});
    // The shared overlay canvas, created on first use.
    static engine::Canvas& OverlayCanvas();

    void SetText(std::string_view text);
    void SetColor(const engine::Color& color);
    void SetAlpha(float alpha);
    void SetFontSize(float size);
    void SetScale(float scale);
    // Degrees about the view axis, counter-clockwise.
    void SetRotation(float degrees);
    void SetWorldOffset(const engine::Vector3& offset) { m_worldOffset = offset; }
    void SetLocalOffset(const engine::Vector2& offset) { m_localOffset = offset; }
    const engine::Vector3& worldOffset() const { return m_worldOffset; }
    const engine::Vector2& localOffset() const { return m_localOffset; }
    // Keeps the label's box inside `zone` (canvas units from the overlay canvas's bottom-left corner);
    // an empty zone lets it go anywhere.
    // The box is measured at `boxScale` at least, so a label that grows does not slide as it grows.
    void SetZone(const engine::Rect& zone, float boxScale = 0.0f) {
        m_zone = zone;
        m_zoneBoxScale = boxScale;
    }
    // Keeps it inside the screen's safe area, less kScreenMargin, wherever the screen's size goes.
    void SetKeepOnScreen(bool keep) { m_keepOnScreen = keep; }
    const engine::Rect& zone() const { return m_zone; }
    // The safe area of the screen in the overlay canvas's units, less `margin` on each side.
    static engine::Rect SafeZone(float margin);
    // The box the label covers now on the overlay canvas (its text, scaled and turned).
    engine::Rect Bounds() const;
    // Destroys the label's object at the end of the frame.
    void Destroy();

    static constexpr float kScreenMargin = 24.0f;
    // Height of a line of text as a share of its font size (the box the zone keeps in).
    static constexpr float kLineHeight = 1.2f;

    engine::Text& text() const { return *m_text; }
    engine::RectTransform& rect() const { return *m_rect; }
    // The anchor, null once destroyed.
    engine::Transform* anchor() const { return m_anchorObject ? m_anchor : nullptr; }
    // Whether the last placement put the label on screen.
    bool isVisible() const { return m_visible; }

    // Places the label now (Create and LateUpdate call it).
    void Place();
    void LateUpdate() override;

private:
    // The anchor's object tells whether the anchor still lives.
    engine::Handle<engine::GameObject> m_anchorObject;
    engine::Transform* m_anchor = nullptr;
    engine::Text* m_text = nullptr;
    engine::RectTransform* m_rect = nullptr;
    engine::Vector3 m_worldOffset{0.0f};
    engine::Vector2 m_localOffset{0.0f};
    float CurrentScale() const;
    engine::Vector2 BoxHalfSize(float scale) const;

    engine::Rect m_zone;
    float m_zoneBoxScale = 0.0f;
    bool m_keepOnScreen = false;
    bool m_visible = false;
    bool m_destroying = false;
};

} // namespace game
