/*
 * Keeps a button's picture in step with the saved vibration setting. Both sprites are fetched once
 * in Create, and Refresh picks between them from the data, at Start and after each click. The
 * picture is therefore derived state, and GameDatas holds the real value.
 */
#include "game/Scene/MainScene/UI/VibrateButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/IconFactory.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/Vibration.h"

namespace game {

VibrateButton* VibrateButton::Create(const std::string& name, engine::RectTransform& parent,
                                     engine::Vector2 anchor, engine::Vector2 position) {
    PushButton::Look look;
    look.size = {150.0f, 150.0f};
    look.iconOnly = true;
    look.icon = engine::Icon::Check;
    look.color = UIFactory::kBlue;
    PushButton* button = PushButton::Create(name, &parent, anchor, position, look);
    auto* toggle = button->gameObject().AddComponent<VibrateButton>();
    toggle->m_pushButton = button;
    toggle->m_vibration = engine::IconFactory::Get(engine::Icon::Check);
    toggle->m_noVibration = engine::IconFactory::Get(engine::Icon::Cross);
    return toggle;
}

void VibrateButton::Awake() {
    if (!m_pushButton)
        return;
    m_subscriptions += m_pushButton->onClick.Connect<&VibrateButton::OnClick>(this);
}

void VibrateButton::Start() {
    Refresh();
}

std::shared_ptr<const engine::Sprite> VibrateButton::picture() const {
    return m_pushButton->icon();
}

// Compares sprite pointers, which works because Refresh hands over the very sprites stored here.
bool VibrateButton::showsVibrationOn() const {
    return picture() == m_vibration;
}

// The haptics switch takes the new value before the pulse is asked for; the other way round, the
// pulse would follow the old setting. The save comes after the change so that it includes it.
void VibrateButton::OnClick() {
    GameDatas& datas = ApplicationManager::datas();
    datas.SetIsVibrationActive(!datas.isVibrationActive());
    Vibration::SetHapticsActive(datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    Vibration::Haptic(engine::HapticPreset::MediumImpact);
    Refresh();
}

// Before the application is initialized there is no setting to read, and the button shows the off
// picture.
void VibrateButton::Refresh() {
    const bool on = ApplicationManager::isInitialized() && ApplicationManager::datas().isVibrationActive();
    m_pushButton->SetIcon(on ? m_vibration : m_noVibration);
}

} // namespace game
