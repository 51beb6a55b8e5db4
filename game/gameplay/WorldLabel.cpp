#include "game/gameplay/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/gameplay/GameManager.h"

namespace game {

namespace {

engine::Handle<engine::Canvas>& SharedCanvas() {
    static engine::Handle<engine::Canvas> canvas;
    return canvas;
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
    m_destroying = true;
    engine::Runtime::Current().Destroy(&gameObject());
}

void WorldLabel::Place() {
    engine::Transform* anchor = this->anchor();
    engine::Camera* camera = GameCamera();
    bool visible = anchor && camera && anchor->gameObject().activeInHierarchy();
    if (visible) {
        engine::Vector3 screen = camera->WorldToScreenPoint(anchor->position() + m_worldOffset);
        visible = screen.z > 0.0f;
        if (visible) {
            // The scale straight from the overlay canvas's scaler: asking the canvas would lay out
            // every canvas again after each label moved.
            const engine::CanvasScaler* scaler =
                OverlayCanvas().gameObject().GetComponent<engine::CanvasScaler>();
            float scale = scaler ? scaler->ScaleFactorFor(engine::Canvas::ScreenSize()) : 1.0f;
            if (scale <= 0.0f)
                scale = 1.0f;
            m_rect->SetAnchoredPosition(engine::Vector2(screen.x, screen.y) / scale + m_localOffset);
        }
    }
    m_visible = visible;
    if (m_text->gameObject().activeSelf() != visible)
        m_text->gameObject().SetActive(visible);
}

void WorldLabel::LateUpdate() {
    if (m_destroying)
        return;
    if (!m_anchorObject) {
        Destroy();
        return;
    }
    Place();
}

} // namespace game
