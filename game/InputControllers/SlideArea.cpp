/*
 * The pointer callbacks store the latest slide in pointerDelta, and Update hands it on as `delta`
 * and clears it, so readers see each slide for one frame. The press count and the touch position
 * are kept apart from this and change only in the callbacks, apart from the count's reset in
 * OnEnable.
 */
#include "game/InputControllers/SlideArea.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game {

namespace {

engine::Vector2 ScreenSize() {
    const engine::Input& input = engine::Runtime::Current().input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

} // namespace

SlideArea* SlideArea::Create(std::string name, engine::Transform* parent) {
    engine::Runtime::ConstructionScope scope;
    engine::RectTransform* rect = engine::RectTransform::Create(std::move(name), parent);
    rect->StretchToParent();
    // Invisible, but a raycast target, so the event system delivers the pointer here.
    engine::Image* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    image->SetRaycastTarget(true);
    SlideArea* area = rect->gameObject().AddComponent<SlideArea>();
    area->m_rectTransform = rect;
    return area;
}

float SlideArea::VisibleHalfHeight(const engine::Camera& camera, float distance) {
    // fieldOfView is the full vertical angle in degrees, hence the half: 60 degrees at distance 10
    // gives 10 x tan(30°), about 5.77.
    return distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
}

bool SlideArea::moved() const {
    // Compares squared lengths, so the limit corresponds to a slide of 1e-5 units.
    return delta.x * delta.x + delta.y * delta.y >= 1e-10f;
}

void SlideArea::OnEnable() {
    // A press still held when the area was switched off must not keep isMoving() true after it is
    // enabled again.
    m_touchCount = 0;
}

void SlideArea::Start() {
    pointerDelta = engine::Vector2(0.0f);
    delta = engine::Vector2(0.0f);
}

void SlideArea::Update() {
    const engine::Input& input = engine::Runtime::Current().input();
    const float vertical = input.GetAxisRaw("Vertical");
    const float horizontal = input.GetAxisRaw("Horizontal");
    if (vertical == 0.0f && horizontal == 0.0f) {
        if (pointerDelta != engine::Vector2(0.0f)) {
            delta = horizontalOnly ? engine::Vector2(pointerDelta.x, 0.0f) : pointerDelta;
            pointerDelta = engine::Vector2(0.0f);
        } else {
            // With no drag since the last frame the slide is over, even if the finger is still
            // down.
            delta = engine::Vector2(0.0f);
        }
        return;
    }
    // Frame time makes the axes a speed: a fully held axis adds up to 2 units per second at any
    // frame rate.
    delta = engine::Vector2(horizontal, horizontalOnly ? 0.0f : vertical) * engine::Time::DeltaTime() * 2.0f;
}

bool SlideArea::UpdateTouchPosition(const engine::Vector2& screen) {
    // The search covers an area that was set up without Create and has no rect assigned.
    engine::RectTransform* rect =
        m_rectTransform ? m_rectTransform : engine::RectTransform::Find(transform());
    engine::Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screen, local))
        return false;
    const engine::Vector2 size = ScreenSize();
    touchPosition = local;
    // On a screen 1080 pixels wide a local x of 270 gives 0.5. A screen size of zero gives 0
    // instead of a division by zero.
    touchPosRatio = engine::Vector2(size.x > 0.0f ? local.x / size.x * 2.0f : 0.0f,
                                    size.y > 0.0f ? local.y / size.y * 2.0f : 0.0f);
    return true;
}

void SlideArea::OnPointerDown(engine::PointerEventData& eventData) {
    // Counted even when the point does not convert, so that each press pairs with its release.
    ++m_touchCount;
    if (UpdateTouchPosition(eventData.position)) {
        pointerDelta = engine::Vector2(0.0f);
        if (onPointerDownAction)
            onPointerDownAction();
    }
}

void SlideArea::OnDrag(engine::PointerEventData& eventData) {
    const float screenHeight = ScreenSize().y;
    // With the default size of 5, a drag of 192 pixels on a screen 1920 high gives 192 / 1920 x 2
    // x 5 = 1 unit.
    pointerDelta = screenHeight > 0.0f ? eventData.delta / screenHeight * 2.0f * orthographicSize
                                       : engine::Vector2(0.0f);
    // The position update comes first in the condition, so it also happens for purely vertical
    // drags and the action already sees the new position.
    if (UpdateTouchPosition(eventData.position) && pointerDelta.x != 0.0f && onHorizontalSlideAction)
        onHorizontalSlideAction();
}

void SlideArea::OnPointerUp(engine::PointerEventData&) {
    // OnEnable may have reset the count between a press and its release, hence the guard.
    if (m_touchCount > 0)
        --m_touchCount;
    // Also drops a drag that Update has not published yet.
    pointerDelta = engine::Vector2(0.0f);
    touchPosRatio = engine::Vector2(0.0f);
    touchPosition = engine::Vector2(0.0f);
}

} // namespace game
