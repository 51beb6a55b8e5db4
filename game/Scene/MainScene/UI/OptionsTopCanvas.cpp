/*
 * Builds the settings bar hidden and inactive, then slides it between two anchored places.
 * SetVisible passes the state to the base class and the overlay, picks the starting place and
 * hands an index to MoveTo, which keeps the handle of the current move. A click on the button goes
 * to the interface manager, which opens the popup.
 */
#include "game/Scene/MainScene/UI/OptionsTopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

namespace game {

namespace {
// Both places share x = 36, so the bar moves straight up or down, 290 pixels between -30 and 260.
constexpr engine::Vector2 kShown{36.0f, -30.0f};
// Above the top edge, out of view.
constexpr engine::Vector2 kHidden{36.0f, 260.0f};
} // namespace

OptionsTopCanvas* OptionsTopCanvas::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = UIFactory::Stretch("OptionsTopCanvas", &layer);
    engine::RectTransform* safe = UIFactory::Stretch("SafeArea", screen);
    safe->gameObject().AddComponent<engine::SafeAreaFitter>();
    engine::RectTransform* bar = UIFactory::Rect("Bar", safe, {0.0f, 1.0f}, kHidden, {170.0f, 170.0f});

    PushButton::Look look;
    look.size = {150.0f, 150.0f};
    look.iconOnly = true;
    look.icon = engine::Icon::Gear;
    look.color = UIFactory::kPurple;
    PushButton* settings =
        PushButton::Create("OptionsTopCanvas_settingsBtn", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, look);

    auto* canvas = screen->gameObject().AddComponent<OptionsTopCanvas>();
    canvas->m_settingsBtn = settings;
    canvas->m_bar = bar;
    canvas->m_positions = {kHidden, kShown};
    screen->gameObject().SetActive(false);
    return canvas;
}

// m_settingsBtn is dereferenced here, so Create must have stored it before this runs.
void OptionsTopCanvas::Awake() {
    m_subscriptions += m_settingsBtn->onClick.Connect<&OptionsTopCanvas::OnSettingsBtnClick>(this);
}

void OptionsTopCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    // Read before ShowSelf, which may change it. A bar coming from inactive first jumps to the
    // hidden place; one still active slides on from where it stands.
    const bool wasActive = gameObject().activeSelf();
    ShowSelf(visible);
    if (visible && !wasActive)
        m_bar->SetAnchoredPosition(m_positions[0]);
    MoveTo(visible ? 1 : 0);
}

void OptionsTopCanvas::MoveTo(int index) {
    // Ends the earlier move, so a quick show and hide do not leave two tweens writing the same
    // position.
    m_posLerp.Kill();
    m_posLerp = engine::UiTweens::AnchorPos(*m_bar, m_positions[static_cast<size_t>(index)], m_moveDuration)
                    .SetEase(index == 1 ? engine::Ease::OutBack : engine::Ease::InQuad);
}

void OptionsTopCanvas::OnSettingsBtnClick() {
    if (UIManager())
        UIManager()->OpenPopup<SettingsPopup>();
}

} // namespace game
