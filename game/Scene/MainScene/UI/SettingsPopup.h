// The settings popup, opened from the home screen's settings button; closes with its close button or
// the back key.
//
// Rows, top to bottom:
// - vibration: "VIBRATIONS: ON" / "OFF" with its picture; a click inverts the saved setting and copies it
//   to the haptics switch (Vibration);
// - music and sound effects: switches between full and silent volume; each writes the saved sound
//   setting and sets its mixer bus at once;
// - the player's name: the name button starts editing the one-line field (emptied, in the edit colour);
//   typing shows upper case as it goes (PlayerName); when editing ends a non-blank entry becomes the
//   saved name, the field shows the saved name in white (so an empty entry restores the old one) and the
//   name button plays a small scale punch.
// Every change arms the save timer, so it survives a restart.
#pragma once

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"
#include "game/UI/AClosablePopup.h"

#include <memory>
#include <string>

namespace engine {
class TextInputField;
} // namespace engine

namespace game {

class PushButton;

class SettingsPopup : public AClosablePopup {
public:
    static SettingsPopup* Create(engine::RectTransform& layer);

    PushButton* vibrationBtn() const { return m_vibrationBtn; }
    PushButton* musicBtn() const { return m_musicBtn; }
    PushButton* sfxBtn() const { return m_sfxBtn; }
    PushButton* inputNameBtn() const { return m_inputNameBtn; }
    engine::TextInputField* inputNameField() const { return m_inputNameField; }
    std::string vibrationLabel() const;
    std::string musicLabel() const;
    std::string sfxLabel() const;
    bool showsVibrationOn() const;
    bool isEditingName() const;
    // The name the field shows now.
    const std::string& shownName() const;
    bool isNamePunching() const { return m_namePunch.IsActive(); }

    void Awake() override;

protected:
    void OnShow() override;

private:
    void OnVibrationButtonClick();
    void OnMusicButtonClick();
    void OnSfxButtonClick();
    void OnInputNameButtonClick();
    void OnNameChanged(const std::string& text);
    void OnNameEndEdit(const std::string& text);
    void RefreshVibration();
    void RefreshSound();
    void ShowName(const std::string& name);

    // The vibration button's own label and picture are the row's text and image.
    PushButton* m_vibrationBtn = nullptr;
    std::shared_ptr<const engine::Sprite> m_vibrationON;
    std::shared_ptr<const engine::Sprite> m_vibrationOFF;
    PushButton* m_musicBtn = nullptr;
    PushButton* m_sfxBtn = nullptr;
    PushButton* m_inputNameBtn = nullptr;
    engine::TextInputField* m_inputNameField = nullptr;
    engine::Color m_nameColorOnEdit{1.0f, 0.79f, 0.24f, 1.0f};
    engine::TweenHandle m_namePunch;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
