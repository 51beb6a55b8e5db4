// An invisible interface surface that counts the pointers pressed on it and measures how far the
// finger slides, in world units. It needs a raycast-target Graphic on its object (Create builds one:
// an Image with zero alpha), which the event system hits; the pointer callbacks arrive during the
// frame's input step, before Update.
//
// Press: TouchCount + 1; the press point in the area's local space goes to touchPosition, its ratio to
// the screen size (x 2) to touchPosRatio, pointerDelta is cleared, onPointerDownAction is called.
// Drag: pointerDelta = pixel delta / screen height x 2 x orthographicSize (so a slide over the whole
// screen height is the camera's visible height); the position is updated and, when the delta has a
// horizontal part, onHorizontalSlideAction is called. A later drag in the same frame replaces the
// earlier delta. Release: TouchCount - 1 (never below 0), pointerDelta / touch position cleared.
// Update publishes the pending pointerDelta as `delta` for exactly one frame (y dropped when
// horizontalOnly); while the keyboard / gamepad axes "Horizontal" / "Vertical" are in use, delta is
// the axes x frame time x 2 instead.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Camera;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

class SlideArea : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    // A full-size area under `parent`: RectTransform stretched over it, an invisible raycast target,
    // and the SlideArea with m_rectTransform set.
    static SlideArea* Create(std::string name, engine::Transform* parent);

    // Our cameras are perspective: this stands for an orthographic camera's half height, that is half
    // the height the camera sees at the distance where the play happens (the run camera frames about
    // 10 world units of height at the toothbrush). Authored; VisibleHalfHeight computes it for a camera.
    static constexpr float kDefaultOrthographicSize = 5.0f;
    static float VisibleHalfHeight(const engine::Camera& camera, float distance);

    std::function<void()> onPointerDownAction;
    std::function<void()> onHorizontalSlideAction;

    // Authored.
    engine::RectTransform* m_rectTransform = nullptr;
    bool horizontalOnly = true;
    float orthographicSize = kDefaultOrthographicSize;

    // Run state (public as in the interface: readers take it directly).
    engine::Vector2 pointerDelta{0.0f};
    engine::Vector2 delta{0.0f};
    engine::Vector2 touchPosition{0.0f};
    engine::Vector2 touchPosRatio{0.0f};

    int32_t TouchCount() const { return m_touchCount; }
    bool isMoving() const { return m_touchCount > 0; }
    // delta differs from (0, 0) (squared length at least 1e-10).
    bool moved() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    // Converts a screen point and stores touchPosition / touchPosRatio; false when it does not convert.
    bool UpdateTouchPosition(const engine::Vector2& screen);

    int32_t m_touchCount = 0;
};

} // namespace game
