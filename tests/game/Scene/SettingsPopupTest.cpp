// The settings popup and the vibration toggle inside the real MainSceneUIManager: each setting is
// applied at once (haptics switch, mixer buses), written to the save and read back after a restart;
// the name field's rules.
#include "game/Scene/MainScene/UI/SettingsPopup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/VibrateButton.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UITestSupport.h"
#include "game/core/PlayerName.h"
#include "game/core/Vibration.h"

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

int Count(const std::vector<std::string>& recorded, std::string_view preset) {
    return static_cast<int>(std::count(recorded.begin(), recorded.end(), preset));
}

// Changes settings through the popup's own buttons, then compares three views of them: the label
// shown, the live switch or mixer bus, and the data a second GameDatas reads back from the save
// folder.
class SettingsPopupTest : public UIFixture {
protected:
    SettingsPopupTest() {
        Frames(8); // the manager's start-up steps, including the haptics switch
        ui = MainSceneUIManager::Create();
        Frames(2);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.5f);
        // The recorder is reached through a static call, so pulses from the set-up or an earlier
        // test could still be in it. Emptying it here lets a test count only its own.
        engine::Haptics::DrainRecorded();
    }

    SettingsPopup* Open() {
        ui->OpenPopup<SettingsPopup>();
        Seconds(0.5f);
        auto* popup = ui->GetPopup<SettingsPopup>();
        EXPECT_EQ(ui->activePopup(), popup);
        return popup;
    }

    // The data a fresh process reads from the same folder, after the running one saved.
    std::unique_ptr<GameDatas> Restarted() {
        // The save must come first, because the second GameDatas gets its values from the folder
        // and not from the running one.
        app.datas->SaveDatas();
        // The store is kept in the fixture because the returned GameDatas is built on it and lives
        // on after this function. The next call replaces the store, so finish reading one result
        // before asking for another.
        restartedPreferences =
            std::make_unique<engine::PreferenceStore>(app.folder.path() / engine::PreferenceStore::kFileName);
        auto datas =
            std::make_unique<GameDatas>(app.config, app.assets, *restartedPreferences, app.folder.path());
        datas->LoadDatas();
        return datas;
    }

    static float Bus(std::string_view name) {
        // Starts at a value no test expects, so a failed read cannot pass for the 0 dB of a bus
        // that is on.
        float decibels = 1.0f;
        EXPECT_TRUE(engine::AudioMixer::Shared().GetFloat(name, decibels));
        return decibels;
    }

    AppHarness app{false};
    MainSceneUIManager* ui = nullptr;
    std::unique_ptr<engine::PreferenceStore> restartedPreferences;
};

TEST_F(SettingsPopupTest, VibrationOffSilencesEveryPulseAndSurvivesARestart) {
    ASSERT_TRUE(app.datas->isVibrationActive());
    // The switch is static and shared by the tests in this process; the frames run in the
    // constructor must have set it from this test's fresh data.
    ASSERT_TRUE(Vibration::activeState);
    SettingsPopup* popup = Open();
    EXPECT_EQ(popup->vibrationLabel(), "VIBRATIONS: ON");
    EXPECT_TRUE(popup->showsVibrationOn());

    Tap(*popup->vibrationBtn());
    EXPECT_EQ(popup->vibrationLabel(), "VIBRATIONS: OFF");
    EXPECT_FALSE(popup->showsVibrationOn());
    EXPECT_FALSE(app.datas->isVibrationActive());
    EXPECT_FALSE(Vibration::activeState);
    // Throws away whatever the tap on the toggle itself recorded, so the check below covers only
    // taps made with vibration off.
    engine::Haptics::DrainRecorded();

    // Not even the click pulse of a button.
    Tap(*popup->musicBtn());
    Tap(*popup->closeButton());
    Seconds(0.5f);
    EXPECT_TRUE(engine::Haptics::DrainRecorded().empty());

    EXPECT_FALSE(Restarted()->isVibrationActive());

    // Back on: the row says so when the popup comes back, and clicks pulse again.
    Open();
    // `popup` still comes from the first Open(), so this relies on the manager reopening the same
    // instance.
    Tap(*popup->vibrationBtn());
    EXPECT_EQ(popup->vibrationLabel(), "VIBRATIONS: ON");
    EXPECT_TRUE(Vibration::activeState);
    Tap(*popup->sfxBtn());
    // At least one, not exactly one: nothing has been drained since the popup was reopened, so the
    // tap on the toggle may have added a pulse too.
    EXPECT_GE(Count(engine::Haptics::DrainRecorded(), "Selection"), 1);
    EXPECT_TRUE(Restarted()->isVibrationActive());
}

TEST_F(SettingsPopupTest, TheToggleButtonPulsesOnceWhenTurningVibrationOn) {
    // Tests the button on a canvas of its own, without the popup. The pointer is declared outside
    // the block because the ConstructionScope has to end before frames run and the button is
    // tapped.
    VibrateButton* toggle = nullptr;
    {
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = UIFactory::RootCanvas("Test", 50);
        toggle = VibrateButton::Create("VibrateButton", engine::RectTransform::Of(canvas->gameObject()),
                                       {0.5f, 0.5f}, {0.0f, 0.0f});
    }
    Frames(2);
    EXPECT_TRUE(toggle->showsVibrationOn());

    Tap(*toggle->pushButton());
    EXPECT_FALSE(toggle->showsVibrationOn());
    EXPECT_FALSE(Vibration::activeState);
    EXPECT_TRUE(engine::Haptics::DrainRecorded().empty()) << "turning it off is silent";

    Tap(*toggle->pushButton());
    EXPECT_TRUE(toggle->showsVibrationOn());
    EXPECT_TRUE(app.datas->isVibrationActive());
    // The drain after the first tap left the recorder empty, so this pulse belongs to the second
    // tap. Only MediumImpact is counted; a pulse of another preset would not fail the check.
    EXPECT_EQ(Count(engine::Haptics::DrainRecorded(), "MediumImpact"), 1);
    EXPECT_TRUE(Restarted()->isVibrationActive());
}

TEST_F(SettingsPopupTest, SoundSwitchesSetTheirBusAtOnceAndAreSaved) {
    SettingsPopup* popup = Open();
    EXPECT_EQ(popup->musicLabel(), "MUSIC: ON");
    EXPECT_EQ(popup->sfxLabel(), "SOUNDS: ON");
    // The mixer works in decibels and the save in linear volume: on is 0 dB and saved as 1, off is
    // kMinDecibels and saved as 0.
    EXPECT_FLOAT_EQ(Bus("Music"), 0.0f);

    Tap(*popup->musicBtn());
    EXPECT_EQ(popup->musicLabel(), "MUSIC: OFF");
    EXPECT_FLOAT_EQ(Bus("Music"), engine::AudioMixer::kMinDecibels);
    EXPECT_FLOAT_EQ(Bus("Sfx"), 0.0f) << "the effects keep their volume";
    Tap(*popup->sfxBtn());
    EXPECT_EQ(popup->sfxLabel(), "SOUNDS: OFF");
    EXPECT_FLOAT_EQ(Bus("Sfx"), engine::AudioMixer::kMinDecibels);

    std::unique_ptr<GameDatas> restarted = Restarted();
    EXPECT_FLOAT_EQ(restarted->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(restarted->sfxVolume(), 0.0f);

    Tap(*popup->musicBtn());
    EXPECT_FLOAT_EQ(Bus("Music"), 0.0f);
    EXPECT_FLOAT_EQ(Restarted()->musicVolume(), 1.0f);
}

TEST_F(SettingsPopupTest, TypingShowsUpperCaseAsItGoesInTheEditColour) {
    SettingsPopup* popup = Open();
    engine::TextInputField& field = *popup->inputNameField();
    EXPECT_EQ(popup->shownName(), app.datas->playerName());

    Tap(*popup->inputNameBtn());
    ASSERT_TRUE(popup->isEditingName());
    EXPECT_EQ(field.text(), "") << "editing starts from an empty field";
    // Only a difference from white is required, so the edit colour can change without breaking the
    // test; white must return once the edit ends.
    EXPECT_NE(field.textComponent()->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    field.ProcessInput("zo", false, false);
    EXPECT_EQ(field.textComponent()->text(), "ZO");
    field.ProcessInput("é", false, false);
    EXPECT_EQ(field.text(), "ZOÉ");

    // The last argument ends the edit. With no new text, the name stored is what the field already
    // holds.
    field.ProcessInput("", false, true);
    EXPECT_FALSE(popup->isEditingName());
    EXPECT_EQ(app.datas->playerName(), "ZOÉ");
    EXPECT_EQ(field.textComponent()->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(popup->isNamePunching());
    // The punch must be over within 0.4 seconds and leave the button at exactly its normal scale,
    // or repeated edits would change its size.
    Seconds(0.4f);
    EXPECT_FALSE(popup->isNamePunching());
    EXPECT_FLOAT_EQ(popup->inputNameBtn()->transform().localScale().x, 1.0f);
}

TEST_F(SettingsPopupTest, NamesAreStoredAndShownAsTypedAndComeBackAfterARestart) {
    struct Case {
        const char* typed;
        const char* stored; // null: the previous name stays
    };
    // The order matters, since a null case expects the name left by the one before: "ZOÉ" has to
    // survive both the empty and the blank entry. The length limit counts characters, not bytes:
    // sixteen emoji take 64 bytes in UTF-8 and still fit.
    const Case cases[] = {
        {"zoé", "ZOÉ"},
        {"", nullptr},
        {"   ", nullptr},
        {R"(say "hi" \n\)", R"(SAY "HI" \N\)"},
        {"🦷 brush", "🦷 BRUSH"},
        {"שלום עולם", "שלום עולם"},
        {"مرحبا", "مرحبا"},
        {"{\"name\":1}", "{\"NAME\":1}"},
        // 20 typed, the field keeps the first 16.
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP"},
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
    };
    SettingsPopup* popup = Open();
    std::string previous = app.datas->playerName();
    for (const Case& c : cases) {
        Tap(*popup->inputNameBtn());
        ASSERT_TRUE(popup->isEditingName()) << c.typed;
        popup->inputNameField()->ProcessInput(c.typed, false, true);
        const std::string expected = c.stored ? c.stored : previous;
        EXPECT_EQ(app.datas->playerName(), expected) << c.typed;
        EXPECT_EQ(popup->shownName(), expected) << c.typed;
        EXPECT_EQ(popup->inputNameField()->textComponent()->text(), expected) << c.typed;
        // The save file stays readable and gives the name back as it was.
        std::unique_ptr<GameDatas> restarted = Restarted();
        // Quotes, backslashes, braces and right-to-left text must not break the save format, so
        // each case makes its own trip through the files.
        EXPECT_EQ(restarted->playerName(), expected) << c.typed;
        previous = expected;
        // Lets the punch animation finish before the next tap on the same button.
        Seconds(0.4f);
    }
}

TEST(PlayerNameTest, UpperCasesLettersWithCaseOnly) {
    EXPECT_EQ(PlayerName::Upper("abc xyz"), "ABC XYZ");
    // In Latin-1 a capital lies 32 below its small letter, but not for the last two here: 247 (÷)
    // would become 215 (×) and 255 (ÿ) would become 223 (ß). Both must stay unchanged.
    EXPECT_EQ(PlayerName::Upper("àéîõüþ÷ÿ"), "ÀÉÎÕÜÞ÷ÿ");
    EXPECT_EQ(PlayerName::Upper("ß🦷\"\\"), "ß🦷\"\\");
    // Accept trims the ends before upper-casing. When nothing is left, as with the lone tab below,
    // it returns the second argument, the previous name.
    EXPECT_EQ(PlayerName::Accept("  bob  ", "OLD"), "BOB");
    EXPECT_EQ(PlayerName::Accept("\t", "OLD"), "OLD");
}

} // namespace
