// The main scene's interface as the player goes through it: the real MainSceneUIManager with every
// screen, driven by taps on the named buttons and by the back key.
#include "engine/automation/AutomationHost.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/UiCommands.h"
#include "engine/platform/WallClock.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/LeaveGamePopup.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/RatingPopup.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/ProcessingPopup.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFrameworkError.h"
#include "game/UI/UITestSupport.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameSettings.h"

#include <algorithm>
#include <set>

using namespace game;
using namespace game::testing;

namespace {

// Walks through the main scene's screens with taps on named buttons and presses of the back key,
// checking after each step which panel is current, which is the root, what the history holds and
// which popups are shown. The fixture builds the interface and opens the home screen, so each test
// starts there with an empty history. A click first checks that its button can be clicked, then
// waits for the animations. The last tests reach the same screens through the automation server,
// with small hosts in place of the application's frame loop.
class PanelNavigationTest : public UIFixture {
protected:
    PanelNavigationTest() {
        ui = MainSceneUIManager::Create();
        Frames(1);
        // As the scene manager does at start.
        ui->OpenPanel<MainPanel>(true, false);
        Settle();
    }

    // Lets the screens finish their way in or out (play opens the run half a second after the press).
    void Settle() { Seconds(0.6f); }

    engine::Button* Shown(const std::string& name) { return engine::EventSystem::FindShownButton(name); }
    // A button that is shown but covered by a panel, a popup or the click blocker gives false,
    // just as one that is not shown does. Tests that need to tell the two apart use Shown or the
    // automation errors.
    bool Clickable(const std::string& name) {
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            if (shown.name == name)
                return shown.clickable;
        return false;
    }
    // Taps the named button, which must be shown and clickable, and lets the screens settle.
    void Click(const std::string& name) {
        // The check protects the line below, which dereferences the found button. A failure
        // returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(Clickable(name)) << name << " is not a clickable shown button";
        Tap(*Shown(name));
        Settle();
    }
    void Back() {
        PressBack();
        Settle();
    }

    template <typename T>
    T* Panel() {
        // The manager hands out the panel whether or not it is on screen, so tests can compare it
        // with the current one and ask it isShown.
        return ui->GetPanel<T>();
    }
    template <typename T>
    T* Popup() {
        return ui->GetPopup<T>();
    }
    // Oldest first: after home, game and win the list is home, game. The current panel is not in
    // it.
    std::vector<std::type_index> History() const { return ui->previousPanels(); }

    MainSceneUIManager* ui = nullptr;
};

template <typename T>
std::type_index Type() {
    // The manager keeps its history by type, so tests compare type indexes rather than panel
    // pointers.
    return std::type_index(typeid(T));
}

TEST_F(PanelNavigationTest, TheHomeScreenIsTheRootAndNamesItsButtonsAfterItsFields) {
    EXPECT_EQ(ui->rootPanel(), Panel<MainPanel>());
    EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
    // Compared as a whole set, so an extra button on the home screen fails the test just as an
    // absent one does, while the order of the list does not matter.
    std::set<std::string> names;
    for (const auto& shown : engine::EventSystem::FindShownButtons())
        names.insert(shown.name);
    // Without videos in this build the upgrades offer only their buy buttons.
    EXPECT_EQ(names,
              (std::set<std::string>{"MainPanel_startButton", "MainPanel_shopBtn", "MainPanel_missionBtn",
                                     "MainPanel_settingsBtn", "UpgraderManager_gemUpgradeBtn",
                                     "UpgraderManager_feverUpgradeBtn"}));
    EXPECT_EQ(engine::EventSystem::FindShownButton("MainPanel_startButton")->LabelText(), "PLAY");
}

TEST_F(PanelNavigationTest, ShopOpensOverTheHomeScreenAndBackReturnsToIt) {
    Click("MainPanel_shopBtn");
    EXPECT_EQ(ui->currentPanel(), Panel<ShopPanel>());
    // The shop is laid over the home screen, which stays shown beneath it; the win screen further
    // down replaces the game panel instead.
    EXPECT_TRUE(Panel<MainPanel>()->isShown());
    EXPECT_EQ(History(), std::vector<std::type_index>{Type<MainPanel>()});
    // The shop covers the home screen: its buttons are not clickable under it.
    EXPECT_FALSE(Clickable("MainPanel_startButton"));

    Back();
    EXPECT_FALSE(Panel<ShopPanel>()->isShown());
    EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
    EXPECT_TRUE(Panel<MainPanel>()->isShown());
    // Going back takes the home screen out of the history again, so a further back press would
    // count as one at the root.
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(Clickable("MainPanel_startButton"));
}

TEST_F(PanelNavigationTest, WinPanelRemembersTheGamePanelUntilTheCurrentPanelBecomesRoot) {
    Click("MainPanel_startButton");
    EXPECT_EQ(ui->currentPanel(), Panel<GamePanel>());
    ui->OpenPanel<WinPanel>(true, false);
    Settle();
    EXPECT_FALSE(Panel<GamePanel>()->isShown());
    EXPECT_EQ(History(), (std::vector<std::type_index>{Type<MainPanel>(), Type<GamePanel>()}));

    // Forgetting the history is what keeps a finished run from being reached again by going back.
    ui->SetCurrentPanelAsRoot();
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(ui->rootPanel(), Panel<WinPanel>());

    // Collecting pays, counts down and goes home: the home screen becomes the root.
    Click("WinPanel_normalCollectBtn");
    // Together with the wait inside Click this leaves about three seconds for the payment, the
    // count and the way home.
    Seconds(2.5f);
    EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
    EXPECT_EQ(ui->rootPanel(), Panel<MainPanel>());
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(Panel<WinPanel>()->isShown());
}

TEST_F(PanelNavigationTest, BackKeyDoesNothingDuringARunOrOnTheWinScreen) {
    Click("MainPanel_startButton");
    Back();
    EXPECT_EQ(ui->currentPanel(), Panel<GamePanel>());
    EXPECT_TRUE(Panel<GamePanel>()->isShown());
    // No popup either: the press must not fall through to the question about leaving the game.
    EXPECT_EQ(ui->ShownPopups().size(), 0u);

    ui->OpenPanel<WinPanel>(true, false);
    Settle();
    Back();
    EXPECT_EQ(ui->currentPanel(), Panel<WinPanel>());
    EXPECT_EQ(ui->ShownPopups().size(), 0u);
}

TEST_F(PanelNavigationTest, RatingPopupQueuedBehindSettingsShowsWhenSettingsClose) {
    Click("MainPanel_settingsBtn");
    EXPECT_EQ(ui->activePopup(), Popup<SettingsPopup>());
    // Only one popup is active at a time, so this one waits in the queue until the settings close.
    ui->OpenPopup<RatingPopup>();
    EXPECT_FALSE(Popup<RatingPopup>()->isShown());
    EXPECT_EQ(ui->succesivePopups().size(), 1u);

    Click("SettingsPopup_closeButton");
    EXPECT_FALSE(Popup<SettingsPopup>()->isShown());
    EXPECT_TRUE(Popup<RatingPopup>()->isShown());
    EXPECT_TRUE(ui->succesivePopups().empty());
    // The rating popup never becomes the active popup: the rating prompt drives it.
    EXPECT_EQ(ui->activePopup(), nullptr);
}

TEST_F(PanelNavigationTest, BackWhileProcessingOnlyHidesTheProcessingPopup) {
    Click("MainPanel_settingsBtn");
    // The wait popup is kept apart from the ordinary popups, with its own accessor, and lies above
    // them.
    ui->OpenProcessingPopup("Loading ad");
    Settle();
    // The wait popup blocks everything under it.
    EXPECT_FALSE(Clickable("SettingsPopup_closeButton"));
    // One press removes one layer: it takes away the wait popup and goes no further, so the
    // settings below stay open.
    Back();
    EXPECT_FALSE(ui->processingPopup()->isShown());
    EXPECT_TRUE(Popup<SettingsPopup>()->isShown());
    EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
}

TEST_F(PanelNavigationTest, BackAtTheRootAsksToLeaveAndAcceptingQuits) {
    // With no history and no popup open there is nothing to go back to, so the press asks about
    // leaving.
    Back();
    ASSERT_EQ(ui->activePopup(), Popup<LeaveGamePopup>());
    EXPECT_FALSE(runtime.quitRequested());
    Click("LeaveGamePopup_acceptButton");
    // Quitting is only a request recorded by the runtime, which is why the test can still read it
    // afterwards.
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(PanelNavigationTest, DecliningOrBackingOutOfTheLeavePopupStays) {
    // The null entry stands for the back key, which must act on this popup exactly as its two
    // buttons do.
    const char* ways[] = {"LeaveGamePopup_declineButton", "LeaveGamePopup_closeButton", nullptr};
    for (const char* way : ways) {
        // Each pass opens the popup again from the root, so it also proves that the way out taken
        // before it left the navigation as it was.
        Back();
        ASSERT_EQ(ui->activePopup(), Popup<LeaveGamePopup>());
        if (way)
            Click(way);
        else
            Back();
        EXPECT_FALSE(Popup<LeaveGamePopup>()->isShown()) << (way ? way : "back key");
        EXPECT_EQ(ui->activePopup(), nullptr);
        EXPECT_FALSE(runtime.quitRequested());
        EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
    }
}

TEST_F(PanelNavigationTest, BackOnAPlainPopupDoesNothing) {
    ui->OpenPopup<ItemUnlockPopup>();
    Settle();
    Back();
    EXPECT_TRUE(Popup<ItemUnlockPopup>()->isShown());
    EXPECT_EQ(ui->activePopup(), Popup<ItemUnlockPopup>());
    // The press is swallowed altogether: it neither closes the popup nor asks about leaving the
    // game.
    EXPECT_FALSE(Popup<LeaveGamePopup>()->isShown());
    // Its refuse button comes later (ItemUnlockPopupTest); refusing closes it.
    Popup<ItemUnlockPopup>()->OnClickLoseBtn();
    Settle();
    EXPECT_EQ(ui->activePopup(), nullptr);
}

// Every screen outside a run can be left the way the player would.
TEST_F(PanelNavigationTest, EveryPanelHasAWayBackHome) {
    struct Case {
        std::function<void()> open;
        const char* wayBack; // null: the back key
        std::type_index panel;
        // How long the way back takes to play out after its tap.
        float wayBackSeconds = 0.0f;
    };
    // Without adverts the bonus cards leave once the first card is taken; the revealed cards show
    // their continue link once dealt.
    const Case cases[] = {
        {[&] { Click("MainPanel_shopBtn"); }, "ShopPanel_homeBtn", Type<ShopPanel>()},
        {[&] { Click("MainPanel_missionBtn"); }, "MissionPanel_backButton", Type<MissionPanel>()},
        {[&] { Click("MainPanel_missionBtn"); }, nullptr, Type<MissionPanel>()},
        {[&] {
             // The card panels have no button on the home screen, so they are opened through the
             // manager. A card has to be taken and its animation given time before the way out
             // appears.
             ui->OpenPanel<BonusCardsPanel>(true, false);
             Settle();
             Click("BonusCardsPanel_card0_tapBtn");
             Seconds(2.5f);
         },
         "BonusCardsPanel_getBtn", Type<BonusCardsPanel>(), 1.0f},
        {[&] {
             ui->OpenPanel<RevealedBonusCardPanel>(true, false);
             Seconds(3.0f);
         },
         "RevealedBonusCardPanel_continueBtn", Type<RevealedBonusCardPanel>()},
    };
    // The cases run in one interface and each must end at home, because the next one starts by
    // tapping a home screen button or by opening a panel over it.
    for (const Case& c : cases) {
        c.open();
        Settle();
        // Without this check a screen that failed to open would look like one that had been left
        // correctly, since home would be current in both cases.
        ASSERT_EQ(ui->currentPanel()->GetType(), c.panel) << (c.wayBack ? c.wayBack : "back key");
        if (c.wayBack)
            Click(c.wayBack);
        else
            Back();
        // Zero for the ways back that are done within the normal wait; the bonus cards need a
        // second more.
        Seconds(c.wayBackSeconds);
        EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>()) << (c.wayBack ? c.wayBack : "back key");
        EXPECT_TRUE(Panel<MainPanel>()->isShown());
        EXPECT_TRUE(History().empty());
        EXPECT_EQ(ui->ShownPopups().size(), 0u);
    }
}

TEST_F(PanelNavigationTest, BonusCardPanelsRefuseTheBackKey) {
    ui->OpenPanel<BonusCardsPanel>(true, false);
    Settle();
    Back();
    EXPECT_EQ(ui->currentPanel(), Panel<BonusCardsPanel>());
    // Refusing means nothing at all happens, not that the leave question takes the place of going
    // back.
    EXPECT_FALSE(Popup<LeaveGamePopup>()->isShown());
}

TEST_F(PanelNavigationTest, EveryPopupCanBeClosedFromItsOwnButtons) {
    struct Case {
        std::function<void()> open;
        const char* close;
    };
    const Case cases[] = {
        {[&] { Click("MainPanel_settingsBtn"); }, "SettingsPopup_closeButton"},
        {[&] {
             // The popup needs its Init call to be set up, and its button takes about a second to
             // come in.
             ui->OpenPopup<LosePopup>()->Init(false);
             Seconds(1.2f);
         },
         "LosePopup_nextBtn"},
        // Its continue button comes once the popup is in and noThankBtnApparitionDelay has passed.
        {[&] {
             ui->OpenPopup<GpeUnlockPopup>();
             // The wait is built from the setting itself, so changing the delay in the game
             // settings does not break this case.
             Seconds(1.0f + ApplicationManager::gameSettings().noThankBtnApparitionDelay);
         },
         "GpeUnlockPopup_continueBtn"},
        {[&] { ui->OpenPopup<RatingPopup>(); }, "RatingPopup_noLikeButton"},
        // Yes in the like step moves on to the rate step, whose two answers close the popup.
        {[&] {
             ui->OpenPopup<RatingPopup>();
             Settle();
             Click("RatingPopup_yesLikeButton");
         },
         "RatingPopup_noRateButton"},
        {[&] {
             ui->OpenPopup<RatingPopup>();
             Settle();
             Click("RatingPopup_yesLikeButton");
         },
         "RatingPopup_yesRateButton"},
        {[&] { ui->OpenPopup<LeaveGamePopup>(); }, "LeaveGamePopup_declineButton"},
    };
    for (const Case& c : cases) {
        c.open();
        Settle();
        // Exactly one popup means that this case opened its own and the one before it left nothing
        // behind.
        ASSERT_EQ(ui->ShownPopups().size(), 1u) << c.close;
        Click(c.close);
        EXPECT_EQ(ui->activePopup(), nullptr) << c.close;
        // The list of shown popups is the check that counts for the rating popup: it never becomes
        // the active one, so the line above would hold even if it stayed open.
        EXPECT_TRUE(ui->ShownPopups().empty()) << c.close;
        EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>()) << c.close;
    }
}

TEST_F(PanelNavigationTest, ButtonsActOnlyWhileTheClickBlockerIsDown) {
    MainPanel* home = Panel<MainPanel>();
    ASSERT_NE(home->blockClickGO(), nullptr);
    // Switching the blocker by hand holds the screen in the state where no button may act.
    ClickBlocker::SetActive(home->blockClickGO(), true);
    EXPECT_FALSE(home->CanClick());
    // The blocker catches taps, and a click from code is refused too.
    EXPECT_FALSE(Clickable("MainPanel_startButton"));
    // Called straight on the button, so the tap never goes through the event system. What stops it
    // is the button's own check, which must hold without the blocker catching the touch.
    home->startButton->InvokeOnClick();
    Settle();
    EXPECT_EQ(ui->currentPanel(), home);

    ClickBlocker::SetActive(home->blockClickGO(), false);
    EXPECT_TRUE(home->CanClick());
    Click("MainPanel_startButton");
    EXPECT_EQ(ui->currentPanel(), Panel<GamePanel>());
}

TEST_F(PanelNavigationTest, TheLosePopupsWayOutGoesHomeFromTheRun) {
    Click("MainPanel_startButton");
    // Without adverts the popup offers its continue button, which goes home as no-thanks does.
    ui->OpenPopup<LosePopup>()->Init(false);
    Seconds(1.2f);
    Click("LosePopup_nextBtn");
    EXPECT_EQ(ui->currentPanel(), Panel<MainPanel>());
    // Home becomes the root rather than a screen above the run, so back cannot return to the lost
    // level.
    EXPECT_EQ(ui->rootPanel(), Panel<MainPanel>());
    EXPECT_FALSE(Panel<GamePanel>()->isShown());
}

TEST_F(PanelNavigationTest, TheMoneyBarShowsTheBalanceAndFollowsIt) {
    // The fixture has no player data of its own; this harness supplies the balance the bar reads,
    // and its start-up gets two frames before money is added.
    AppHarness app(false);
    Frames(2);
    ApplicationManager::AddSoftCurrency(120);
    MoneyTopCanvas* bar = ui->ShowTopCanvas<MoneyTopCanvas>();
    EXPECT_TRUE(bar->Visible());
    // The first showing takes the balance as it stands, without counting up from zero; only the
    // later change is animated.
    EXPECT_EQ(bar->softText(), "120");
    ApplicationManager::AddSoftCurrency(5);
    // The bar counts to the new balance.
    Seconds(1.6f);
    EXPECT_EQ(bar->softText(), "125");
    ui->HideTopCanvas<MoneyTopCanvas>();
    Settle();
    // Hiding ends with the whole object switched off once its way out has played, not merely moved
    // off the screen.
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(PanelNavigationTest, UnknownScreensNameTheMainSceneManager) {
    // A type declared inside the test cannot be among the manager's panels, so the lookup is bound
    // to fail.
    class NotAScreen : public AUIPanel {};
    try {
        ui->OpenPanel<NotAScreen>();
        FAIL() << "no error";
    } catch (const UIFrameworkError& error) {
        // The message starts with the concrete manager's name and not that of its base class, and
        // names the type that was asked for, so the log alone tells which lookup went wrong.
        EXPECT_STREQ(error.what(), "MainSceneUIManager - Do not have panel [NotAScreen].");
    }
}

class FrameHost : public engine::AutomationHost {
public:
    explicit FrameHost(engine::Runtime& runtime) : m_runtime(runtime) {}
    // The server calls this when a command needs time to pass. Each call advances the runtime by
    // one fixed frame, so the frames spent by a command can be counted exactly.
    bool RunFrame() override {
        m_runtime.Frame(kFrame);
        return true;
    }
    void Quit() override {}
    // A host without pictures has to fill in the error text as well as return false.
    bool Screenshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    // Held by reference: the runtime must outlive the host. Here it belongs to the fixture and the
    // host is a local of the test.
    engine::Runtime& m_runtime;
};

TEST_F(PanelNavigationTest, AutomationListsAndClicksTheShownButtonsByName) {
    FrameHost host(runtime);
    // A clock of its own, so the server under test leaves the shared one alone.
    engine::WallClock clock;
    engine::AutomationServer server(runtime, host, clock);
    // The two registrations add the panel and popup names to the state and the button commands to
    // the server; both are needed before the first command is handled.
    AUIManager::RegisterAutomationState(server);
    engine::UiCommands::Register(server, runtime);

    auto buttons = server.Handle({{"cmd", "buttons"}});
    ASSERT_TRUE(buttons["ok"]);
    std::set<std::string> names;
    for (const auto& b : buttons["buttons"]) {
        names.insert(b["name"].get<std::string>());
        EXPECT_TRUE(b["clickable"]);
    }
    EXPECT_TRUE(names.count("MainPanel_startButton"));

    const uint64_t before = runtime.time().frameCount;
    auto click = server.Handle({{"cmd", "click"}, {"button", "MainPanel_shopBtn"}});
    EXPECT_TRUE(click["ok"]) << click.dump();
    // A click costs exactly two frames of the runtime, which scripts that count frames can rely
    // on.
    EXPECT_EQ(runtime.time().frameCount, before + 2);
    // The shop is already named as current after those two frames, while its way in is still
    // playing.
    EXPECT_EQ(server.State()["panel"], "ShopPanel");

    // Lets the shop cover the home screen fully, so the start button is still shown but can no
    // longer be clicked.
    Settle();
    auto hidden = server.Handle({{"cmd", "click"}, {"button", "MainPanel_startButton"}});
    EXPECT_FALSE(hidden["ok"]);
    EXPECT_EQ(hidden["error"], "click: button 'MainPanel_startButton' is not clickable");
    // An unknown name gets a different error from a covered button, so a script can tell a wrong
    // name from a button that is merely out of reach. The last check leaves the name out, which
    // must fail and not click anything.
    auto unknown = server.Handle({{"cmd", "click"}, {"button", "NoSuchButton"}});
    EXPECT_EQ(unknown["error"], "click: no button 'NoSuchButton' is shown");
    EXPECT_FALSE(server.Handle({{"cmd", "click"}})["ok"]);
}

class NoHost : public engine::AutomationHost {
public:
    // Reading the state needs no frames, so this host runs none; the frames in the test come from
    // the fixture's own clicks.
    bool RunFrame() override { return false; }
    void Quit() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }
};

TEST_F(PanelNavigationTest, AutomationStateNamesTheCurrentPanelAndThePopups) {
    NoHost host;
    engine::WallClock clock;
    engine::AutomationServer server(runtime, host, clock);
    AUIManager::RegisterAutomationState(server);

    auto state = server.State();
    EXPECT_EQ(state["panel"], "MainPanel");
    // With no popup active the entry is present but null, so a reader need not test for the key
    // first.
    EXPECT_TRUE(state["popup"].is_null());
    EXPECT_EQ(state["shownPopups"], engine::AutomationServer::Json::array());

    Click("MainPanel_settingsBtn");
    ui->OpenPopup<RatingPopup>();
    state = server.State();
    EXPECT_EQ(state["popup"], "SettingsPopup");
    // The rating popup is queued behind the settings and is left out of the list until it is
    // really on screen.
    EXPECT_EQ(state["shownPopups"], engine::AutomationServer::Json::array({"SettingsPopup"}));

    Click("SettingsPopup_closeButton");
    state = server.State();
    // The two entries part ways here: the rating popup is shown but never active, so a script that
    // waits for popups to go has to look at the list and not at the single name.
    EXPECT_TRUE(state["popup"].is_null());
    EXPECT_EQ(state["shownPopups"], engine::AutomationServer::Json::array({"RatingPopup"}));

    // The rating popup has to go first, because it would otherwise lie over the shop button and
    // the next click would be refused.
    Click("RatingPopup_noLikeButton");
    Click("MainPanel_shopBtn");
    EXPECT_EQ(server.State()["panel"], "ShopPanel");
}

} // namespace
