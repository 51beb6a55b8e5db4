/*
 * Builds the popup's rows and name field, wires their events in Awake and refills them from the
 * saved game data each time the popup shows. A toggle handler writes the data first, asks for a
 * save and then redraws its row from that data, so a label reflects the stored value and not a
 * separate copy. The name passes through three handlers: the button empties the field and starts
 * editing, each change is forced to upper case, and the end of editing stores the accepted name
 * and puts it back on display.
 */
#include "game/Scene/MainScene/UI/SettingsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/PlayerName.h"
#include "game/core/Vibration.h"

namespace game {

namespace {

constexpr engine::Vector2 kRowSize{720.0f, 170.0f};

// The dash and the check picture are placeholders until OnShow refreshes the row. Create places
// the rows 200 units apart; at a height of 170 that leaves a gap of 30.
PushButton* Row(engine::RectTransform& box, const std::string& name, unsigned color, float y) {
    PushButton::Look look;
    look.label = "-";
    look.color = color;
    look.size = kRowSize;
    look.fontSize = 72.0f;
    look.icon = engine::Icon::Check;
    return PushButton::Create(name, &box, {0.5f, 0.5f}, {0.0f, y}, look);
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

} // namespace

SettingsPopup* SettingsPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "SettingsPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "SETTINGS", UIFactory::kPurple, {900.0f, 1120.0f});

    PushButton* vibration = Row(*box, "SettingsPopup_vibrationBtn", UIFactory::kBlue, 330.0f);
    PushButton* music = Row(*box, "SettingsPopup_musicBtn", UIFactory::kPink, 130.0f);
    PushButton* sfx = Row(*box, "SettingsPopup_sfxBtn", UIFactory::kOrange, -70.0f);

    ScreenBuilder::Line(*box, "YOUR NAME", -235.0f, 60.0f, UIFactory::kBlue);
    engine::Image* fieldBox =
        UIFactory::Card("SettingsPopup_nameField", box, {0.5f, 0.5f}, {-110.0f, -365.0f}, {520.0f, 150.0f},
                        engine::Color::FromHex(UIFactory::kInk, 0.85f));
    fieldBox->SetCornerRadius(40.0f);
    engine::RectTransform& fieldRect = fieldBox->rectTransform();
    engine::Text* nameText = UIFactory::Label(UIFactory::Stretch("Text", &fieldRect), "", 72.0f);
    nameText->rectTransform().StretchToParent(24.0f, 0.0f, 24.0f, 0.0f);
    nameText->SetAutoSizeRange(30.0f, 72.0f);
    engine::Text* hint = UIFactory::Label(UIFactory::Stretch("Placeholder", &fieldRect), "TYPE A NAME", 56.0f,
                                          engine::Color{1.0f, 1.0f, 1.0f, 0.45f});
    auto* field = fieldBox->gameObject().AddComponent<engine::TextInputField>();
    field->SetTextComponent(nameText);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(PlayerName::kMaxCharacters);
    field->SetCaretColor(engine::Color::FromHex(UIFactory::kYellow));

    PushButton::Look edit;
    edit.label = "EDIT";
    edit.color = UIFactory::kGreen;
    edit.size = {250.0f, 150.0f};
    edit.fontSize = 64.0f;
    // Centred on their positions, the field covers x from -370 to 150 and this button from 160 to
    // 410, so widening either one soon makes them overlap.
    PushButton* nameBtn =
        PushButton::Create("SettingsPopup_inputNameBtn", box, {0.5f, 0.5f}, {285.0f, -365.0f}, edit);
    nameBtn->SetBounceOnClick(false);

    PushButton* close = ScreenBuilder::CloseButton(*box, "SettingsPopup_closeButton");

    auto* popup = screen->gameObject().AddComponent<SettingsPopup>();
    popup->SetBox(box);
    popup->SetCloseButton(close);
    popup->m_vibrationBtn = vibration;
    // Despite their names, these two pictures also serve the music and sound rows in RefreshSound.
    popup->m_vibrationON = engine::IconFactory::Get(engine::Icon::Check);
    popup->m_vibrationOFF = engine::IconFactory::Get(engine::Icon::Cross);
    popup->m_musicBtn = music;
    popup->m_sfxBtn = sfx;
    popup->m_inputNameBtn = nameBtn;
    popup->m_inputNameField = field;
    popup->m_nameColorOnEdit = engine::Color::FromHex(UIFactory::kYellow);
    return popup;
}

void SettingsPopup::Awake() {
    AClosablePopup::Awake();
    m_subscriptions += m_vibrationBtn->onClick.Connect<&SettingsPopup::OnVibrationButtonClick>(this);
    m_subscriptions += m_musicBtn->onClick.Connect<&SettingsPopup::OnMusicButtonClick>(this);
    m_subscriptions += m_sfxBtn->onClick.Connect<&SettingsPopup::OnSfxButtonClick>(this);
    m_subscriptions += m_inputNameBtn->onClick.Connect<&SettingsPopup::OnInputNameButtonClick>(this);
    m_subscriptions += m_inputNameField->onValueChanged.Connect<&SettingsPopup::OnNameChanged>(this);
    m_subscriptions += m_inputNameField->onEndEdit.Connect<&SettingsPopup::OnNameEndEdit>(this);
}

void SettingsPopup::OnShow() {
    AClosablePopup::OnShow();
    RefreshVibration();
    RefreshSound();
    // The popup can close in the middle of a punch. Killing the tween and restoring scale 1 keeps
    // a half-finished size from showing at the next opening.
    m_namePunch.Kill();
    m_inputNameBtn->transform().SetLocalScale(engine::Vector3(1.0f));
    if (ApplicationManager::isInitialized())
        ShowName(gameData().playerName());
}

std::string SettingsPopup::vibrationLabel() const {
    return m_vibrationBtn->Text();
}

std::string SettingsPopup::musicLabel() const {
    return m_musicBtn->Text();
}

std::string SettingsPopup::sfxLabel() const {
    return m_sfxBtn->Text();
}

bool SettingsPopup::showsVibrationOn() const {
    // Compares the sprite pointers, so it works only while RefreshVibration sets the very sprite
    // held in m_vibrationON.
    return m_vibrationBtn->icon() == m_vibrationON;
}

bool SettingsPopup::isEditingName() const {
    return m_inputNameField->isFocused();
}

const std::string& SettingsPopup::shownName() const {
    return m_inputNameField->text();
}

void SettingsPopup::RefreshVibration() {
    // Before the application is initialized the row reads OFF, and the game data is not touched.
    const bool on = ApplicationManager::isInitialized() && gameData().isVibrationActive();
    m_vibrationBtn->SetText("VIBRATIONS: " + OnOff(on));
    m_vibrationBtn->SetIcon(on ? m_vibrationON : m_vibrationOFF);
}

void SettingsPopup::RefreshSound() {
    // Any volume above zero reads as ON. A stored 0.4 shows ON, the next click writes 0, and the
    // one after writes 1, not 0.4.
    const bool music = ApplicationManager::isInitialized() && gameData().musicVolume() > 0.0f;
    const bool sfx = ApplicationManager::isInitialized() && gameData().sfxVolume() > 0.0f;
    m_musicBtn->SetText("MUSIC: " + OnOff(music));
    m_musicBtn->SetIcon(music ? m_vibrationON : m_vibrationOFF);
    m_sfxBtn->SetText("SOUNDS: " + OnOff(sfx));
    m_sfxBtn->SetIcon(sfx ? m_vibrationON : m_vibrationOFF);
}

void SettingsPopup::OnVibrationButtonClick() {
    GameDatas& datas = gameData();
    datas.SetIsVibrationActive(!datas.isVibrationActive());
    // Reads the setting back after the change, so the haptics switch receives the new value.
    Vibration::SetHapticsActive(datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    RefreshVibration();
}

void SettingsPopup::OnMusicButtonClick() {
    GameDatas& datas = gameData();
    datas.SetMusicVolume(datas.musicVolume() > 0.0f ? 0.0f : 1.0f);
    ApplicationManager::SaveGameDatas();
    RefreshSound();
}

void SettingsPopup::OnSfxButtonClick() {
    GameDatas& datas = gameData();
    datas.SetSfxVolume(datas.sfxVolume() > 0.0f ? 0.0f : 1.0f);
    ApplicationManager::SaveGameDatas();
    RefreshSound();
}

void SettingsPopup::OnInputNameButtonClick() {
    // Editing starts from an empty field. Leaving it blank does not lose the name, because
    // OnNameEndEdit hands the stored one to PlayerName::Accept as well.
    m_inputNameField->ActivateInputField();
    m_inputNameField->SetText("");
    if (engine::Text* text = m_inputNameField->textComponent())
        text->SetColor(m_nameColorOnEdit);
}

void SettingsPopup::OnNameChanged(const std::string& text) {
    std::string upper = PlayerName::Upper(text);
    // The comparison stops the handler from feeding itself: "anna" is replaced by "ANNA", and if
    // that raises the event again, the second pass finds nothing to change.
    if (upper != text)
        m_inputNameField->SetText(std::move(upper));
}

void SettingsPopup::OnNameEndEdit(const std::string& text) {
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = gameData();
    std::string name = PlayerName::Accept(text, datas.playerName());
    // An unchanged name is neither written nor saved. After the move `name` no longer holds a
    // usable value, which is why the display below reads from the game data.
    if (name != datas.playerName()) {
        datas.SetPlayerName(std::move(name));
        ApplicationManager::SaveGameDatas();
    }
    ShowName(datas.playerName());
    // Ending two edits quickly would start the second punch from a scale still in motion, so the
    // first is killed and the scale put back to 1.
    m_namePunch.Kill();
    m_inputNameBtn->transform().SetLocalScale(engine::Vector3(1.0f));
    m_namePunch =
        engine::Tweens::PunchScale(m_inputNameBtn->transform(), engine::Vector3(0.1f), 0.3f, 10, 0.5f);
}

void SettingsPopup::ShowName(const std::string& name) {
    // Set without notification, so showing a stored name does not run OnNameChanged. The white
    // colour then undoes the edit colour set by the name button.
    m_inputNameField->SetTextWithoutNotify(name);
    if (engine::Text* text = m_inputNameField->textComponent())
        text->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace game
