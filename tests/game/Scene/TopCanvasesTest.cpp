// The two top bars of the main scene inside the real MainSceneUIManager: the balance bar following the
// currency events, and the options bar with its settings button.
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/OptionsTopCanvas.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

// Drives the balance bar and the options bar through a real UI manager, with simulated time moved
// on by hand. The fixture builds the manager, opens the home panel and keeps the balance bar at
// hand. Tests then change currency through ApplicationManager or show and hide a bar, and compare
// labels, anchored positions and active flags. Each slide or count needs its time run before the
// settled state can be checked.
class TopCanvasesTest : public UIFixture {
protected:
    TopCanvasesTest() {
        ui = MainSceneUIManager::Create();
        Frames(2);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.5f);
        bar = ui->GetTopCanvas<MoneyTopCanvas>();
    }

    // Declared first so that the harness exists before the constructor body creates the UI
    // manager, and is destroyed after the pointers below.
    AppHarness app{false};
    MainSceneUIManager* ui = nullptr;
    MoneyTopCanvas* bar = nullptr;
};

TEST_F(TopCanvasesTest, TheBalanceBarStartsHiddenAndSlidesInWithTheBalance) {
    // The home screen shows the bar; hide it to watch it come in.
    ui->HideTopCanvas<MoneyTopCanvas>();
    Seconds(0.6f);
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    ApplicationManager::AddSoftCurrency(1234);
    ApplicationManager::AddHardCurrency(7);

    ui->ShowTopCanvas<MoneyTopCanvas>();
    // No time has passed since the bar was shown, so 1234 must already read 1.23K without counting
    // up.
    EXPECT_EQ(bar->softText(), "1.23K") << "written at once, in engineering notation";
    EXPECT_EQ(bar->hardText(), "7");
    engine::RectTransform& pill = *bar->softCounter()->m_rectTransformParent;
    // Index 1 of the anchor array is the shown position, the place the slide has to end at.
    const engine::Vector2 shown = bar->softCounter()->AnchorPosArray()[1];
    EXPECT_NE(pill.anchoredPosition(), shown) << "comes from its hidden place";
    Seconds(0.6f);
    EXPECT_EQ(pill.anchoredPosition(), shown);

    ui->HideTopCanvas<MoneyTopCanvas>();
    Seconds(0.6f);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(TopCanvasesTest, TheBalanceBarFollowsEveryChange) {
    ui->ShowTopCanvas<MoneyTopCanvas>();
    Seconds(0.6f);
    EXPECT_EQ(bar->softText(), "0");

    // A gain counts over the gain timer.
    ApplicationManager::AddSoftCurrency(250000);
    EXPECT_TRUE(bar->softCounter()->isCounting());
    Seconds(app.config.game.defaultCounterGainTimer * 0.5f);
    const std::string midway = bar->softText();
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "250K");
    // Halfway through the count the exact figure is left open; only the thousands suffix is fixed.
    EXPECT_EQ(midway.back(), 'K');
    Seconds(app.config.game.defaultCounterGainTimer * 0.5f + 0.1f);
    EXPECT_EQ(bar->softText(), "250K");

    // One gem more is written at once.
    ApplicationManager::AddSoftCurrency(1);
    // 250001 still shortens to 250K, so the missing count is checked through the counter's state,
    // not its text.
    EXPECT_FALSE(bar->softCounter()->isCounting());
    EXPECT_EQ(bar->softText(), "250K");
    ApplicationManager::AddSoftCurrency(999);
    ApplicationManager::RemoveSoftCurrency(200000);
    Seconds(app.config.game.defaultCounterLooseTimer + 0.1f);
    // 250001 + 999 - 200000 = 51000. The removal comes last, so the wait uses the loss timer.
    EXPECT_EQ(bar->softText(), "51K");

    ApplicationManager::AddHardCurrency(40);
    Seconds(app.config.game.defaultCounterGainTimer + 0.1f);
    EXPECT_EQ(bar->hardText(), "40");

    // Changes while the bar is hidden are there when it comes back.
    ui->HideTopCanvas<MoneyTopCanvas>();
    Seconds(0.6f);
    ApplicationManager::AddSoftCurrency(949000);
    ui->ShowTopCanvas<MoneyTopCanvas>();
    // 51000 + 949000 = 1000000, which moves the label to the next suffix with no time for a count.
    EXPECT_EQ(bar->softText(), "1M");
}

TEST_F(TopCanvasesTest, TheOptionsBarSlidesInAndOpensTheSettings) {
    auto* options = ui->GetTopCanvas<OptionsTopCanvas>();
    EXPECT_FALSE(options->gameObject().activeSelf());
    ui->ShowTopCanvas<OptionsTopCanvas>();
    EXPECT_TRUE(options->Visible());
    Seconds(0.6f);
    EXPECT_EQ(options->bar()->anchoredPosition(), options->positions()[1]);

    engine::Button* settings = engine::EventSystem::FindShownButton("OptionsTopCanvas_settingsBtn");
    ASSERT_NE(settings, nullptr);
    Tap(*settings);
    Seconds(0.5f);
    // Checked for null first, because the comparison below would also hold if both sides were
    // null.
    EXPECT_NE(ui->activePopup(), nullptr);
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<SettingsPopup>());

    ui->HideTopCanvas<OptionsTopCanvas>();
    Seconds(0.6f);
    EXPECT_FALSE(options->gameObject().activeSelf());
}

} // namespace
