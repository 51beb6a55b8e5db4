/*
 * Drives a real UI manager through panels, popups, a processing popup and a top canvas, then
 * checks what is shown, what is current and what still waits. Tests navigate by screen type
 * through the manager and read the outcome from the screen pointers held in ui. Panel navigation
 * rests on a root, a current panel and a history of types; popups have one active entry and a
 * queue behind it. Shown state changes within the call, while game objects are switched off later,
 * after a fade, so time is stepped where a test looks at animation, taps or object activity.
 */
#include "TestScreens.h"
#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/UIFrameworkError.h"

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

// GoogleTest makes a new fixture for each test, so navigation state starts empty every time. The
// base class is constructed before ui and destroyed after it, so the runtime support it brings is
// there for as long as the interface is. One frame is stepped so that tests begin with a runtime
// that has already ticked with the screens in place.
class AUIManagerTest : public UIFixture {
protected:
    AUIManagerTest() : ui(TestInterface::Build()) { Frames(1); }

    AUIManager& manager() { return *ui.manager; }
    // Returns a copy taken at the moment of the call, so it has to be asked for again after each
    // navigation step.
    std::vector<std::type_index> History() const { return ui.manager->previousPanels(); }

    TestInterface ui;
};

// The history holds types rather than panel instances, so expected histories are built from
// type_index values.
template <typename T>
std::type_index Type() {
    return std::type_index(typeid(T));
}

// Checks the flag and the object separately, because the two can disagree: during a fade-out a
// screen is no longer shown while its object is still active.
TEST_F(AUIManagerTest, EveryScreenStartsHiddenAndKnowsItsManager) {
    for (AUIPanel* panel : manager().panelList()) {
        EXPECT_FALSE(panel->isShown());
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_EQ(panel->UIManager(), &manager());
    }
    for (AUIPopup* popup : manager().popupList()) {
        EXPECT_FALSE(popup->isShown());
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_EQ(popup->UIManager(), &manager());
    }
    EXPECT_EQ(ui.coinBar->UIManager(), &manager());
    EXPECT_EQ(manager().currentPanel(), nullptr);
    EXPECT_EQ(manager().activePopup(), nullptr);
    EXPECT_EQ(AUIManager::current(), &manager());
}

TEST_F(AUIManagerTest, UnknownTypesThrowTheManagersMessage) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Each message is made of the manager's name, the kind of screen and the missing type's name.
    // The whole text is compared, so a change of wording or punctuation in the manager breaks
    // these rows.
    const Case cases[] = {
        {[&] { manager().OpenPanel<UnknownPanel>(); }, "TestUIManager - Do not have panel [UnknownPanel]."},
        {[&] { manager().ClosePanel<UnknownPanel>(); }, "TestUIManager - Do not have panel [UnknownPanel]."},
        {[&] { manager().OpenPanelAllTime<UnknownPanel>(); },
         "TestUIManager - Do not have panel [UnknownPanel]."},
        {[&] { manager().OpenPopup<UnknownPopup>(); }, "TestUIManager - Do not have popup [UnknownPopup]."},
        {[&] { manager().ClosePopup<UnknownPopup>(); }, "TestUIManager - Do not have popup [UnknownPopup]."},
        {[&] { manager().ShowTopCanvas<UnknownBar>(); },
         "TestUIManager - Do not have topCanvas [UnknownBar]."},
        {[&] { manager().HideTopCanvas<UnknownBar>(); },
         "TestUIManager - Do not have topCanvas [UnknownBar]."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const UIFrameworkError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Nothing changed on the way.
    EXPECT_EQ(manager().currentPanel(), nullptr);
    // A failed OpenPopup must not leave a queue entry behind, or a later close would try to show
    // it.
    EXPECT_TRUE(manager().succesivePopups().empty());
}

TEST_F(AUIManagerTest, FirstPanelBecomesRootAndHistoryRemembersClosedPanels) {
    manager().OpenPanel<HomePanel>();
    EXPECT_EQ(manager().rootPanel(), ui.home);
    EXPECT_EQ(manager().currentPanel(), ui.home);
    EXPECT_TRUE(History().empty());

    // With (true, false) the panel being left is recorded and hidden, so the history becomes
    // {HomePanel}. The additive test below passes (true, true), which records the panel but keeps
    // it shown.
    manager().OpenPanel<PlayPanel>(true, false);
    EXPECT_FALSE(ui.home->isShown());
    EXPECT_TRUE(ui.play->isShown());
    EXPECT_EQ(History(), std::vector<std::type_index>{Type<HomePanel>()});
    EXPECT_EQ(manager().rootPanel(), ui.home);

    // Without history the current panel stays open and is not remembered.
    manager().OpenPanel<SidePanel>(false, false);
    EXPECT_TRUE(ui.play->isShown());
    EXPECT_TRUE(ui.side->isShown());
    EXPECT_EQ(manager().currentPanel(), ui.side);
    EXPECT_EQ(History().size(), 1u);

    // Making the side panel the root drops the {HomePanel} entry, so there is nothing left to go
    // back to.
    manager().SetCurrentPanelAsRoot();
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(manager().rootPanel(), ui.side);
}

TEST_F(AUIManagerTest, AdditivePanelKeepsThePanelUnderItAndBackReturnsToIt) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPanel<SidePanel>(true, true);
    EXPECT_TRUE(ui.home->isShown());
    EXPECT_EQ(manager().currentPanel(), ui.side);

    // Home was never hidden, so going back means hiding the side panel, making Home current and
    // taking its entry off the history.
    manager().Back();
    EXPECT_FALSE(ui.side->isShown());
    EXPECT_TRUE(ui.home->isShown());
    EXPECT_EQ(manager().currentPanel(), ui.home);
    EXPECT_TRUE(History().empty());
}

TEST_F(AUIManagerTest, ClosingTheRootPanelIsRefusedWithAWarning) {
    manager().OpenPanel<HomePanel>();
    // Capture is drained once before the call, so that lines logged earlier cannot satisfy the
    // check. It is switched off again before the assertions, because a failed ASSERT leaves the
    // test at once and would otherwise keep capture on for the tests that follow.
    engine::Log::SetCapture(true);
    engine::Log::DrainCaptured();
    manager().ClosePanel<HomePanel>();
    std::vector<std::string> lines = engine::Log::DrainCaptured();
    engine::Log::SetCapture(false);
    EXPECT_TRUE(ui.home->isShown());
    ASSERT_FALSE(lines.empty());
    // Searches for the start of the message within the line, so whatever the log puts before or
    // after it does not matter.
    EXPECT_NE(lines.back().find("TestUIManager - You attempting to close manually the root panel"),
              std::string::npos)
        << lines.back();
}

TEST_F(AUIManagerTest, ClosePanelForgetsThePanelWhereverItIsInTheHistory) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPanel<PlayPanel>();
    manager().OpenPanel<SidePanel>();
    ASSERT_EQ(History().size(), 2u);
    // At this point the history is {HomePanel, PlayPanel} and the side panel is current. Home is
    // the oldest entry, so this shows that removal is not limited to the latest one.
    manager().ClosePanel<HomePanel>();
    EXPECT_EQ(History(), std::vector<std::type_index>{Type<PlayPanel>()});
    // The current panel is not changed by closing another one.
    EXPECT_EQ(manager().currentPanel(), ui.side);
    // With Home gone, PlayPanel is the entry left to return to; the side panel is hidden as it is
    // left.
    manager().ReOpenPreviousPanel();
    EXPECT_EQ(manager().currentPanel(), ui.play);
    EXPECT_TRUE(ui.play->isShown());
    EXPECT_FALSE(ui.side->isShown());
}

TEST_F(AUIManagerTest, OpenPanelAllTimeLeavesNavigationAlone) {
    manager().OpenPanel<HomePanel>();
    // The side panel is shown next to Home without becoming current and without a history entry,
    // so Back would not treat it as a step to undo.
    manager().OpenPanelAllTime<SidePanel>();
    EXPECT_TRUE(ui.side->isShown());
    EXPECT_EQ(manager().currentPanel(), ui.home);
    EXPECT_TRUE(History().empty());
}

TEST_F(AUIManagerTest, BackAsksThePanelFirstUnlessForced) {
    // Stands in for the scene manager and counts quit requests, so going back at the root can be
    // observed without ending anything.
    QuitRecorder* scene = engine::GameObject::Create("Scene")->AddComponent<QuitRecorder>();
    manager().sceneManager = scene;
    manager().OpenPanel<HomePanel>();
    manager().OpenPanel<StubbornPanel>();

    // The stubborn panel declines an unforced Back and stays current; passing true skips that
    // question.
    manager().Back(false);
    EXPECT_EQ(manager().currentPanel(), ui.stubborn);
    manager().Back(true);
    EXPECT_EQ(manager().currentPanel(), ui.home);

    // At the root the base manager asks the scene manager to quit.
    manager().Back(false);
    EXPECT_EQ(scene->quitCount, 1);
    EXPECT_TRUE(ui.home->isShown());
}

TEST_F(AUIManagerTest, PopupsQueueFirstInFirstOutBehindTheActiveOne) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPopup<OptionsPopup>();
    EXPECT_EQ(manager().activePopup(), ui.options);

    // The popup is returned even when it was merely queued, so a returned pointer does not mean
    // that it is on screen.
    EXPECT_EQ(manager().OpenPopup<NoticePopup>(), ui.notice);
    manager().OpenPopup<RewardPopup>();
    EXPECT_FALSE(ui.notice->isShown());
    EXPECT_FALSE(ui.reward->isShown());
    ASSERT_EQ(manager().succesivePopups().size(), 2u);

    // Closing the active popup shows the next one within the same call, with no frame stepped. The
    // order is options, notice, reward, the order in which they were opened.
    ui.options->Close();
    EXPECT_EQ(manager().activePopup(), ui.notice);
    EXPECT_TRUE(ui.notice->isShown());
    EXPECT_EQ(manager().succesivePopups().size(), 1u);

    ui.notice->Close();
    EXPECT_EQ(manager().activePopup(), ui.reward);
    ui.reward->Close();
    EXPECT_EQ(manager().activePopup(), nullptr);
    EXPECT_TRUE(manager().ShownPopups().empty());
}

TEST_F(AUIManagerTest, AQueuedPopupOpenedAgainShowsAtOnceAndLeavesTheQueue) {
    manager().OpenPopup<OptionsPopup>();
    manager().OpenPopup<NoticePopup>();
    manager().OpenPopup<RewardPopup>();

    // Already queued: shown now, replacing the active popup; the queue moves on behind it.
    manager().OpenPopup<NoticePopup>();
    EXPECT_TRUE(ui.notice->isShown());
    EXPECT_FALSE(ui.options->isShown());
    EXPECT_EQ(manager().activePopup(), ui.notice);
    // The queue was {notice, reward} and opening the notice again takes it out, leaving {reward}.
    // Had the entry stayed, closing the notice would bring it up a second time before the reward.
    ASSERT_EQ(manager().succesivePopups().size(), 1u);
    EXPECT_EQ(manager().succesivePopups().front(), ui.reward);

    ui.notice->Close();
    EXPECT_EQ(manager().activePopup(), ui.reward);
    EXPECT_TRUE(manager().succesivePopups().empty());
}

TEST_F(AUIManagerTest, APopupShownFromOutsideTakesOverTheActiveOne) {
    manager().OpenPopup<OptionsPopup>();
    // Activating the object directly bypasses OpenPopup, yet the manager must still follow: the
    // notice becomes active and the options popup is hidden.
    ui.notice->gameObject().SetActive(true);
    EXPECT_EQ(manager().activePopup(), ui.notice);
    EXPECT_FALSE(ui.options->isShown());

    // Options was replaced, not queued, so it does not come back when the notice goes.
    ui.notice->gameObject().SetActive(false);
    EXPECT_EQ(manager().activePopup(), nullptr);
}

TEST_F(AUIManagerTest, BackClosesOnlyClosablePopups) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPopup<NoticePopup>();
    // The notice ignores Back but still absorbs it: it stays active and the panel below is not
    // asked to go back.
    PressBack();
    EXPECT_TRUE(ui.notice->isShown());
    EXPECT_EQ(manager().activePopup(), ui.notice);

    // Forced, a plain popup closes too.
    manager().CloseActivePopup(true);
    EXPECT_FALSE(ui.notice->isShown());

    manager().OpenPopup<OptionsPopup>();
    PressBack();
    EXPECT_FALSE(ui.options->isShown());
    EXPECT_EQ(manager().activePopup(), nullptr);
    EXPECT_TRUE(ui.home->isShown());
}

TEST_F(AUIManagerTest, BackWhileProcessingOnlyHidesTheProcessingPopup) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPanel<PlayPanel>();
    manager().OpenPopup<OptionsPopup>();
    // The options popup and a panel with history lie below, so a Back that went too far would show
    // up in either of them.
    manager().OpenProcessingPopup("Loading ad");
    ASSERT_TRUE(manager().processingPopup()->isShown());
    // The popup turns its message into capitals, so "Loading ad" reads back as "LOADING AD".
    EXPECT_EQ(manager().processingPopup()->messageText(), "LOADING AD");

    PressBack();
    EXPECT_FALSE(manager().processingPopup()->isShown());
    EXPECT_TRUE(ui.options->isShown());
    EXPECT_EQ(manager().currentPanel(), ui.play);

    manager().OpenProcessingPopup("Loading ad");
    manager().CloseProcessingPopup();
    EXPECT_FALSE(manager().processingPopup()->isShown());
}

TEST_F(AUIManagerTest, ClosingAPopupShowsTheCurrentPanelAgain) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPopup<OptionsPopup>();
    // Home is hidden behind the popup on purpose, so that ClosePopup has something to restore;
    // otherwise the check would pass without any work done.
    ui.home->Hide(true);
    manager().ClosePopup<OptionsPopup>();
    EXPECT_TRUE(ui.home->isShown());
    EXPECT_EQ(manager().activePopup(), nullptr);
}

// The screens sit under the manager's object, so they are disabled after the manager's destroy step:
// the shown popup announces itself closed then, and the manager must not answer by showing the next one.
TEST_F(AUIManagerTest, TakingTheInterfaceDownWithAPopupShownOpensNoOther) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPopup<OptionsPopup>();
    manager().OpenPopup<NoticePopup>();
    ASSERT_EQ(manager().succesivePopups().size(), 1u);
    int opened = 0;
    int closed = 0;
    // The probes are connected after both popups were requested, so the counts cover the teardown
    // alone. With the notice still queued, a manager that answered the close would raise opened to
    // 1.
    engine::Subscriptions probes;
    probes += AUIPopup::onPopupOpened.Connect([&](AUIPopup*) { ++opened; });
    probes += AUIPopup::onPopupClosed.Connect([&](AUIPopup*) { ++closed; });

    runtime.Destroy(&manager().gameObject());
    Frames(1);
    EXPECT_EQ(closed, 1) << "the shown popup closed as its object went";
    EXPECT_EQ(opened, 0);
}

TEST_F(AUIManagerTest, TopCanvasVisibilityGoesThroughTheOverlay) {
    EXPECT_EQ(manager().ShowTopCanvas<CoinBar>(), ui.coinBar);
    EXPECT_TRUE(ui.coinBar->Visible());
    EXPECT_TRUE(ui.coinBar->gameObject().activeSelf());
    manager().HideTopCanvas(*ui.coinBar);
    EXPECT_FALSE(ui.coinBar->Visible());
    // Visible is already false right after the call; the object is given half a second to fade
    // before it must be inactive.
    Seconds(0.5f);
    EXPECT_FALSE(ui.coinBar->gameObject().activeSelf());
}

TEST_F(AUIManagerTest, HiddenScreensPlayTheirWayOutThenDeactivate) {
    manager().OpenPanel<HomePanel>();
    manager().OpenPopup<OptionsPopup>();
    // Lets the opening animations finish, so the fades that follow start from fully shown screens.
    Seconds(0.5f);
    ui.options->Close();
    manager().OpenPanel<PlayPanel>();
    // The state is immediate; the objects go once the fade has played.
    EXPECT_FALSE(ui.options->isShown());
    EXPECT_FALSE(ui.home->isShown());
    EXPECT_TRUE(ui.options->gameObject().activeSelf());
    EXPECT_TRUE(ui.home->gameObject().activeSelf());
    // A panel on its way out stops blocking raycasts at once, so it cannot take taps meant for the
    // panel that replaces it.
    EXPECT_FALSE(ui.home->transition().group()->blocksRaycasts());
    Seconds(0.3f);
    EXPECT_FALSE(ui.options->gameObject().activeSelf());
    EXPECT_FALSE(ui.home->gameObject().activeSelf());
}

TEST_F(AUIManagerTest, APanelReopenedWhilePlayingOutRunsItsEnableStepAgain) {
    manager().OpenPanel<HomePanel>();
    Seconds(0.5f);
    int enables = ui.home->enableCount;
    // Home is hidden and reopened with no time in between, so its object never goes inactive and
    // activation alone would not run the enable step. The count must still rise by exactly one.
    manager().OpenPanel<PlayPanel>();
    manager().ReOpenPreviousPanel();
    EXPECT_EQ(ui.home->enableCount, enables + 1);
    // Waits longer than a fade-out takes, so a leftover one would have deactivated the object or
    // lowered its alpha by now.
    Seconds(0.5f);
    EXPECT_TRUE(ui.home->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui.home->transition().group()->alpha(), 1.0f);
}

// ---------------------------------------------------------------- closable and confirm popups

TEST_F(AUIManagerTest, ClosablePopupCallsOnClosedOnce) {
    int closed = 0;
    manager().OpenPopup<OptionsPopup>();
    // The callback is used up by the first close. The second round opens and closes the same popup
    // without setting it again, so the count stays at 1.
    ui.options->onClosed = [&] { ++closed; };
    ui.options->Close();
    EXPECT_EQ(closed, 1);
    manager().OpenPopup<OptionsPopup>();
    ui.options->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(AUIManagerTest, ConfirmPopupAcceptKeepsItOpenAndCloseCountsAsDeclining) {
    manager().OpenPanel<HomePanel>();
    Frames(1);
    int confirmed = 0, declined = 0;
    manager().OpenPopup<QuestionPopup>();
    ui.question->onConfirm = [&] { ++confirmed; };
    ui.question->onDecline = [&] { ++declined; };
    // Waits for the popup to finish opening before the buttons are tapped.
    Seconds(0.5f);

    Tap(*ui.acceptButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(ui.question->isShown());

    // Decline calls once and forgets; the popup stays for its subclass to close.
    Tap(*ui.declineButton);
    Tap(*ui.declineButton);
    EXPECT_EQ(declined, 1);
    EXPECT_TRUE(ui.question->isShown());

    // The earlier decline tap cleared this callback, so it is set again to show that the close
    // button calls it too, taking the count from 1 to 2.
    ui.question->onDecline = [&] { ++declined; };
    Tap(*ui.closeButton);
    EXPECT_EQ(declined, 2);
    EXPECT_FALSE(ui.question->isShown());
    // Hiding forgot both callbacks.
    EXPECT_FALSE(ui.question->onConfirm);
    EXPECT_FALSE(ui.question->onDecline);
}

TEST_F(AUIManagerTest, BackOnAConfirmPopupDeclines) {
    manager().OpenPanel<HomePanel>();
    int declined = 0;
    manager().OpenPopup<QuestionPopup>();
    ui.question->onDecline = [&] { ++declined; };
    // Back takes the same way out as the close button, so the decline callback runs and the popup
    // is hidden.
    PressBack();
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(ui.question->isShown());
}

} // namespace
