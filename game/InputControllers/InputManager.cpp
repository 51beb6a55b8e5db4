/*
 * Update polls the touches and raises the press and release events, while the static accessors
 * forward to the slide area of the live instance. The two paths are separate: the events look at
 * the whole screen, the accessors only at the slide area.
 */
#include "game/InputControllers/InputManager.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/InputControllers/SlideArea.h"
#include "game/gameplay/GameManager.h"

namespace game {

void InputManager::Update() {
    // A duplicate has to stay silent, or one touch would be raised twice.
    if (IsDuplicate() || !GameManager::instance || GameManager::instance->gameState() != GameState::InGame)
        return;
    const engine::Input& input = engine::Runtime::Current().input();
    if (input.touchCount() == 1 && input.GetTouch(0).phase == engine::TouchPhase::Began)
        OnPlayerInput.Raise(EInputType::TouchBegin);
    if (input.touchCount() == 1 && input.GetTouch(0).phase == engine::TouchPhase::Ended)
        OnPlayerInput.Raise(EInputType::TouchEnd);
}

engine::Vector2 InputManager::moveDelta() {
    if (!singleton || !singleton->m_slideArea)
        return engine::Vector2(0.0f);
    return singleton->m_slideArea->delta * sensitivity();
}

// Uses the slide area's own count, so a touch elsewhere on the screen does not make this true.
bool InputManager::isTouching() {
    return singleton && singleton->m_slideArea && singleton->m_slideArea->TouchCount() > 0;
}

bool InputManager::isMoving() {
    return isTouching();
}

engine::Vector2 InputManager::touchPosRatio() {
    if (!singleton || !singleton->m_slideArea)
        return engine::Vector2(0.0f);
    return singleton->m_slideArea->touchPosRatio;
}

float InputManager::sensitivity() {
    return singleton ? singleton->m_sensitivity : 1.0f;
}

} // namespace game
