// The second top bar: the settings button in the top-left corner of the safe area. Setting Visible
// moves the bar between its two stored places, [0] hidden above the screen and [1] shown, and
// activates or deactivates the overlay. The button opens the settings popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/UI/AUITopCanvas.h"

#include <array>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class PushButton;

class OptionsTopCanvas : public AUITopCanvas {
public:
    static OptionsTopCanvas* Create(engine::RectTransform& layer);

    void SetVisible(bool visible) override;

    PushButton* settingsBtn() const { return m_settingsBtn; }
    // The bar that moves, and its hidden [0] and shown [1] anchored positions (pixels).
    engine::RectTransform* bar() const { return m_bar; }
    const std::array<engine::Vector2, 2>& positions() const { return m_positions; }

    void Awake() override;

private:
    void OnSettingsBtnClick();
    void MoveTo(int index);

    PushButton* m_settingsBtn = nullptr;
    engine::RectTransform* m_bar = nullptr;
    std::array<engine::Vector2, 2> m_positions{};
    float m_moveDuration = 0.35f;
    engine::TweenHandle m_posLerp;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
