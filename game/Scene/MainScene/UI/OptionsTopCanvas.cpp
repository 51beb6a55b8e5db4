#include "game/Scene/MainScene/UI/OptionsTopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

namespace game {

OptionsTopCanvas* OptionsTopCanvas::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = UIFactory::Stretch("OptionsTopCanvas", &layer);
    PushButton::Look look;
    look.size = {170.0f, 170.0f};
    look.iconOnly = true;
    look.icon = engine::Icon::Gear;
    look.color = UIFactory::kPurple;
    PushButton* settings =
        PushButton::Create("OptionsTopCanvas_settingsBtn", screen, {0.0f, 1.0f}, {50.0f, -60.0f}, look);
    auto* canvas = screen->gameObject().AddComponent<OptionsTopCanvas>();
    canvas->m_settingsBtn = settings;
    screen->gameObject().SetActive(false);
    return canvas;
}

void OptionsTopCanvas::Awake() {
    m_settingsBtn->onClick.Add<&OptionsTopCanvas::OnSettingsBtnClick>(this);
}

void OptionsTopCanvas::OnDestroy() {
    m_settingsBtn->onClick.Remove<&OptionsTopCanvas::OnSettingsBtnClick>(this);
}

void OptionsTopCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    ShowSelf(visible);
}

void OptionsTopCanvas::OnSettingsBtnClick() {
    if (UIManager())
        UIManager()->OpenPopup<SettingsPopup>();
}

} // namespace game
