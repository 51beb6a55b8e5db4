/*
 * Projects a world anchor through the game camera into the units of one shared overlay canvas and
 * moves a text element there. Create fills the pointers the other methods rely on and does the
 * first placement; LateUpdate then repeats Place until the anchor's object is gone. Place converts
 * pixels with OverlayScale, pushes the point into a zone using the size from BoxHalfSize, and adds
 * the local offset last. New offsets and zones show at the next Place, while text, colour, scale
 * and rotation go straight to the element.
 */
#include "game/gameplay/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Holds a handle rather than a pointer, so OverlayCanvas can notice that the canvas is gone and
// build another.
engine::Handle<engine::Canvas>& SharedCanvas() {
    static engine::Handle<engine::Canvas> canvas;
    return canvas;
}

float OverlayScale() {
    // The scale straight from the overlay canvas's scaler: asking the canvas would lay out every canvas
    // again after each label moved.
    const engine::CanvasScaler* scaler =
        WorldLabel::OverlayCanvas().gameObject().GetComponent<engine::CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFactorFor(engine::Canvas::ScreenSize()) : 1.0f;
    // Callers divide by this value, so a scale of zero or less becomes 1.
    return scale > 0.0f ? scale : 1.0f;
}

// Half the size of a w x h box turned by `degrees`.
engine::Vector2 TurnedHalfSize(float w, float h, float degrees) {
    // Absolute values keep the size positive at any angle: a 100 x 20 box turned by 90 degrees has
    // a half size of 10 x 50.
    const float c = std::fabs(std::cos(glm::radians(degrees)));
    const float s = std::fabs(std::sin(glm::radians(degrees)));
    return {(w * c + h * s) * 0.5f, (w * s + h * c) * 0.5f};
}

// Pushes `centre` so that a box of half size `half` around it stays inside [lo, hi]; a box larger than
// the span is centred on it.
float Keep(float centre, float half, float lo, float hi) {
    // In a span of 0 to 100, a half size of 20 moves a centre of 5 to 20, while a half size of 60
    // gives 50. Returning early also keeps the lower bound of the clamp below its upper one.
    if (hi - lo <= 2.0f * half)
        return (lo + hi) * 0.5f;
    return std::clamp(centre, lo + half, hi - half);
}

engine::Camera* GameCamera() {
    if (GameManager::instance) {
        if (GameManager::instance->camera)
            return GameManager::instance->camera;
        if (engine::Camera* main = GameManager::instance->MainCamera())
            return main;
    }
    return engine::Camera::main();
}

} // namespace

engine::Canvas& WorldLabel::OverlayCanvas() {
    engine::Handle<engine::Canvas>& canvas = SharedCanvas();
    if (!canvas)
        canvas = UIFactory::RootCanvas("WorldLabels", kOverlaySortingOrder);
    return *canvas;
}

WorldLabel* WorldLabel::Create(engine::Transform& anchor, std::string_view text, float fontSize,
                               const engine::Color& color) {
    engine::Canvas& canvas = OverlayCanvas();
    // The element sits at the canvas's bottom-left corner, so its anchored position is canvas units
    // from there, the same origin as screen pixels.
    engine::RectTransform* rect = UIFactory::Rect("WorldLabel", &canvas.rectTransform(), {0.0f, 0.0f},
                                                  {0.0f, 0.0f}, {900.0f, fontSize * 1.6f});
    rect->SetPivot({0.5f, 0.5f});
    engine::Text* label = UIFactory::Label(rect, text, fontSize, color);

    auto* worldLabel = rect->gameObject().AddComponent<WorldLabel>();
    worldLabel->m_anchor = &anchor;
    worldLabel->m_anchorObject = &anchor.gameObject();
    worldLabel->m_rect = rect;
    worldLabel->m_text = label;
    // Without this the label would stay at the canvas corner until the first LateUpdate.
    worldLabel->Place();
    return worldLabel;
}

void WorldLabel::SetText(std::string_view text) {
    m_text->SetText(UIFactory::Upper(text));
}

void WorldLabel::SetColor(const engine::Color& color) {
    m_text->SetColor(color);
}

void WorldLabel::SetAlpha(float alpha) {
    m_text->SetAlpha(alpha);
}

void WorldLabel::SetFontSize(float size) {
    m_text->SetFontSize(size);
    // Outline and box height follow the font size, with the same 1.6 ratio as in Create: size 50
    // gives an outline of 5 and a height of 80. The width is kept.
    m_text->SetOutlineWidth(size * 0.1f);
    m_rect->SetSizeDelta({m_rect->sizeDelta().x, size * 1.6f});
}

void WorldLabel::SetScale(float scale) {
    m_rect->transform().SetLocalScale(engine::Vector3(scale));
}

void WorldLabel::SetRotation(float degrees) {
    m_rect->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void WorldLabel::Destroy() {
    if (m_destroying)
        return;
    // The object lives on until the end of the frame; the flag stops a second request and keeps
    // LateUpdate from placing the label meanwhile.
    m_destroying = true;
    engine::Runtime::Current().Destroy(&gameObject());
}

void WorldLabel::Place() {
    engine::Transform* anchor = this->anchor();
    engine::Camera* camera = GameCamera();
    bool visible = anchor && camera && anchor->gameObject().activeInHierarchy();
    if (visible) {
        engine::Vector3 screen = camera->WorldToScreenPoint(anchor->position() + m_worldOffset);
        // x and y alone can't tell a point behind the camera from one in front; the depth in z
        // does.
        visible = screen.z > 0.0f;
        if (visible) {
            engine::Vector2 at = engine::Vector2(screen.x, screen.y) / OverlayScale();
            // Keeping on screen takes precedence over a zone set by SetZone, and is worked out
            // afresh so that it follows changes of screen size.
            const engine::Rect zone = m_keepOnScreen ? SafeZone(kScreenMargin) : m_zone;
            if (!zone.IsEmpty()) {
                // With a box scale of 1.5 and a current scale of 0.5 the box is measured at 1.5;
                // once the label grows past 1.5, its real scale counts.
                const engine::Vector2 half = BoxHalfSize(std::max(m_zoneBoxScale, CurrentScale()));
                at.x = Keep(at.x, half.x, zone.x, zone.xMax());
                at.y = Keep(at.y, half.y, zone.y, zone.yMax());
            }
            m_rect->SetAnchoredPosition(at + m_localOffset);
        }
    }
    m_visible = visible;
    if (m_text->gameObject().activeSelf() != visible)
        m_text->gameObject().SetActive(visible);
}

engine::Rect WorldLabel::SafeZone(float margin) {
    const float scale = OverlayScale();
    const engine::Rect safe = engine::SafeAreaFitter::SafeArea();
    // Pixels are converted before the margin comes off, so the margin is in canvas units: a safe
    // width of 1080 at scale 2 with margin 24 leaves 540 - 48 = 492.
    return {safe.x / scale + margin, safe.y / scale + margin, safe.width / scale - 2.0f * margin,
            safe.height / scale - 2.0f * margin};
}

float WorldLabel::CurrentScale() const {
    // SetScale is uniform, so x stands for both axes; a negative scale still gives a positive
    // size.
    return std::fabs(m_rect->transform().localScale().x);
}

engine::Vector2 WorldLabel::BoxHalfSize(float scale) const {
    // Text wider than the rect, 900 units from Create, is measured at the rect's width before
    // scaling.
    const float width = std::min(m_text->preferredWidth(), m_rect->sizeDelta().x) * scale;
    const float height = m_text->fontSize() * kLineHeight * scale;
    return TurnedHalfSize(width, height, m_rect->transform().localEulerAngles().z);
}

// Measures at the current scale, not at the zone's minimum, and includes the local offset as of
// the last Place. The centred pivot makes the anchored position the middle of the box.
engine::Rect WorldLabel::Bounds() const {
    const engine::Vector2 half = BoxHalfSize(CurrentScale());
    const engine::Vector2 centre = m_rect->anchoredPosition();
    return {centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
}

void WorldLabel::LateUpdate() {
    if (m_destroying)
        return;
    // Checked before Place, which would only hide a label whose anchor is gone and leave the
    // object behind.
    if (!m_anchorObject) {
        Destroy();
        return;
    }
    Place();
}

} // namespace game
