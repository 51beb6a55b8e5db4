// The in-run screen inside the real main-scene interface: its reactions to the level's, the elements'
// and the finisher's events, and the win that opens the win screen.
#include "game/Scene/MainScene/UI/GamePanel.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/ListenedEvents.h"
#include "game/finisher/CannonGauge.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ComboFeedback.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RunUiFixture.h"
#include "game/gameplay/SpeedGauge.h"

using namespace game;
using namespace game::testing;

namespace {

// The run fixture's tuning, game manager and level, with the real interface on top.
class GamePanelTest : public RunUiFixture {
protected:
    // Builds the interface by hand: the home screen opens first, then the run screen on top of it,
    // and 0.6 s pass so that the tests read settled positions and not ones in mid-animation. No
    // game state is set after the panel opens, so a test whose result depends on the state sets it
    // itself before raising events.
    GamePanelTest() {
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        panel = ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.6f);
        GamePanel::PlayerCanSPamFinisherAction.Add<&GamePanelTest::OnSpam>(this);
    }
    // The event is static and outlives this fixture. The handler is bound to this object, so it
    // has to be removed here, or a raise in a later test would call into a destroyed fixture.
    ~GamePanelTest() override { GamePanel::PlayerCanSPamFinisherAction.Remove<&GamePanelTest::OnSpam>(this); }
    // Counts how often the panel lets the charging go, so that a test can tell one release from
    // two.
    void OnSpam() { ++spamCount; }

    MainSceneUIManager* ui = nullptr;
    GamePanel* panel = nullptr;
    int spamCount = 0;
};

// Describes the settled run screen over fresh player data. An anchored y of 0 means a band is at
// its resting place, so these two checks depend on the wait in the fixture's constructor.
TEST_F(GamePanelTest, OpensWithTheLevelNumberEmptyCountersAndTheBandsInPlace) {
    EXPECT_EQ(panel->m_LevelCounterTxt->text(), "LEVEL 1");
    EXPECT_EQ(panel->m_gemCurrencyCunter->value(), 0u);
    EXPECT_TRUE(panel->m_speedGaugeMoveAndFade->gameObject().activeSelf());
    EXPECT_FALSE(panel->m_speedFeedbackMoveAndFade->gameObject().activeSelf());
    EXPECT_NEAR(panel->m_topContainer->anchoredPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(panel->m_bottomContainer->anchoredPosition().y, 0.0f, 0.01f);
    EXPECT_FALSE(panel->OnBackAction());
}

// The panel filters combo events by game state: during the finisher both a rising combo and a
// reset are dropped, and in the run they move the gauge. The same events are raised in both states
// to show the difference.
TEST_F(GamePanelTest, ComboFeedsTheFeverGaugeOnlyDuringTheRun) {
    CircularFeverGauge* gauge = panel->m_feverGauge;
    manager->SetGameState(GameState::Finisher);
    // Raised in the finisher, neither the count nor the reset may touch the gauge. As the gauge is
    // empty here, the fill alone can't show that the reset was dropped, which is why the cancel
    // animation is checked too.
    Level::OnCounterRewardUpdate.Raise(1);
    Level::OnCounterRewardUpdate.Raise(0);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.0f);
    EXPECT_FALSE(gauge->inCancelAnimation());

    manager->SetGameState(GameState::InGame);
    // Under this fixture's tuning each combo step is worth a quarter of the gauge: a combo of 1
    // targets 0.25 and a combo of 2 targets 0.5. The target is checked, not the drawn fill, so no
    // time needs to pass.
    Level::OnCounterRewardUpdate.Raise(1);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.25f);
    Level::OnCounterRewardUpdate.Raise(2);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.5f);
    // A wrong brush in the finisher leaves the gauge as it was.
    manager->SetGameState(GameState::Finisher);
    // The same reset as above, now with something to lose: the target has to stay at 0.5.
    Level::OnCounterRewardUpdate.Raise(0);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.5f);
    EXPECT_FALSE(gauge->inCancelAnimation());

    manager->SetGameState(GameState::InGame);
    // Back in the run a combo of 0 counts as a break: the target drops to 0 at once and the cancel
    // animation starts.
    Level::OnCounterRewardUpdate.Raise(0);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.0f);
    EXPECT_TRUE(gauge->inCancelAnimation());
}

// The level shown is the bonus divided by the speed step of 0.5, with the fraction cut off. The
// cases sit on both sides of the edges: 0.49 / 0.5 = 0.98 gives 0, 1.4 / 0.5 = 2.8 gives 2, and
// 1.5 / 0.5 gives exactly 3. Rounding to nearest would give 1 and 3 for the first two.
TEST_F(GamePanelTest, SpeedLevelIsTheBonusOverTheStepTruncated) {
    struct Case {
        float bonus;
        int level;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.49f, 0}, Case{0.5f, 1}, Case{1.4f, 2}, Case{1.5f, 3}}) {
        Level::OnIncrementalSpeedTrigger.Raise(c.bonus);
        EXPECT_EQ(panel->m_speedGauge->lastPower(), c.level) << c.bonus;
    }
}

// The multiplier is 1 + 0.1 for each cleaned head, so four heads give 1.4. No head gives 1, not 0,
// which matters because the win screen multiplies the gems by it. The panel writes the same value
// to the live level, where it is read at the level's end.
TEST_F(GamePanelTest, CannonMultiplierIsOnePlusTheStepPerHead) {
    Finisher::headCleanedAction.Raise(0);
    EXPECT_FLOAT_EQ(panel->cannonFinisherMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(level->currentMultiplier, 1.0f);
    Finisher::headCleanedAction.Raise(4);
    // The step of a tenth has no exact binary form, so these two compare with a tolerance where
    // the whole value above could be compared directly.
    EXPECT_NEAR(panel->cannonFinisherMultiplier(), 1.4f, 1e-6f);
    EXPECT_NEAR(level->currentMultiplier, 1.4f, 1e-6f);
    EXPECT_EQ(panel->m_finisherFeedback->m_tmpArray[0]->text(), "BONUS X1.4");
}

// The two gauges show their share in different ways: the first takes the value as the image's fill
// amount, while the cannon's gauge is sized by width, a share of 0.5 giving a width of 50.
TEST_F(GamePanelTest, FinisherGaugesFollowTheirEvents) {
    Finisher::GaugeFinisherChangedAction.Raise(0.3f);
    EXPECT_FLOAT_EQ(panel->m_finisherGaugeFillImg->fillAmount(), 0.3f);
    Finisher::OnGaugeFinisherSpamChangedAction.Raise(0.5f);
    EXPECT_FLOAT_EQ(panel->m_finisherCannonGauge->m_gaugeRectTfm->sizeDelta().x, 50.0f);
}

// Follows the hint through its whole life: asked for, shown after a delay, tapped once, then
// switched off. The tap must raise the panel's event a single time, and after it the hit box must
// stop taking touches.
TEST_F(GamePanelTest, TheCannonTapHintReleasesTheChargingOnce) {
    Finisher::enableSpamTutoFinisherAction.Raise(true);
    // Right after the event the hint can't be found as a button yet. It becomes tappable during
    // the 1.1 s that follow.
    EXPECT_EQ(engine::EventSystem::FindShownButton("GamePanel_spamTutoFinisher"), nullptr);
    Seconds(1.1f);
    engine::Button* hint = engine::EventSystem::FindShownButton("GamePanel_spamTutoFinisher");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(panel->canClickSpamTuto());
    EXPECT_TRUE(panel->m_hitBoxSpamTuto->raycastTarget());
    Tap(*hint);
    EXPECT_EQ(spamCount, 1);
    EXPECT_FALSE(panel->canClickSpamTuto());
    EXPECT_FALSE(panel->m_hitBoxSpamTuto->raycastTarget());
    // Calls the click handler directly, without going through the hit test. The hit box is already
    // off, so a tap would prove nothing; this shows that the handler itself refuses a second
    // release.
    panel->m_spamTutoFinisher->InvokeOnClick();
    EXPECT_EQ(spamCount, 1);

    Finisher::enableSpamTutoFinisherAction.Raise(false);
    EXPECT_FALSE(panel->m_spamTutoFinisher->gameObject().activeSelf());
}

// Fresh data stands for the first level. A progression of 1 is already the second level, so the
// same event must then leave the hint hidden.
TEST_F(GamePanelTest, FirstLevelHintShowsOnlyOnTheFirstLevel) {
    Level::ShowTutoGameplayAction.Raise();
    EXPECT_TRUE(panel->m_tutoGameplay->activeSelf());
    // Hidden by hand so that the last check depends on the second event and not on the hint still
    // being up from the first.
    panel->m_tutoGameplay->SetActive(false);
    app.datas->SetLevelProgression(1);
    Level::ShowTutoGameplayAction.Raise();
    EXPECT_FALSE(panel->m_tutoGameplay->activeSelf());
}

// The run's input surface under the interface, as the main scene has it.
class GamePanelInputTest : public GamePanelTest {
protected:
    // Adds the part that turns pointer and key input into slides. The slide area is handed to the
    // input manager before the first frame runs, so that frame already sees a complete pair.
    GamePanelInputTest() {
        // The fixture's bare canvas stands in for the input canvas under the interface.
        slide = SlideArea::Create("SlideArea", &canvas->transform());
        input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->m_slideArea = slide;
        Frames(1);
    }
    // This helper and the two below run a frame after each pointer event, so that the press, every
    // move and the release are each seen by a per-frame update instead of being merged into one.
    void Down(engine::Vector2 p) {
        runtime.input().FeedPointer(engine::PointerEventType::Down, 0, p);
        Frames(1);
    }
    void Move(engine::Vector2 p) {
        runtime.input().FeedPointer(engine::PointerEventType::Move, 0, p);
        Frames(1);
    }
    void Up(engine::Vector2 p) {
        runtime.input().FeedPointer(engine::PointerEventType::Up, 0, p);
        Frames(1);
    }
    // Brings up the aim or rub hint and waits until it accepts being dismissed. Version 0 is the
    // aiming finisher and version 1 the rubbing one. The settings are written before the event is
    // raised. A failed ASSERT here leaves this helper but not the calling test, which then goes on
    // to its own checks.
    void ShowScratchHint(int version) {
        app.config.game.finisherVersion = version;
        app.config.game.distanceSlideToFinisher = 0.2f;
        manager->SetGameState(GameState::Finisher);
        Finisher::enableScratchTutoFinisherAction.Raise();
        Seconds(1.1f);
        ASSERT_TRUE(panel->m_scratchTutoFinisher->activeSelf());
        ASSERT_TRUE(panel->canSlideTuto());
    }

    SlideArea* slide = nullptr;
    InputManager* input = nullptr;
};

// The press lands at a place covered by the run screen, so this shows that the screen lets touches
// through to the slide area beneath. Without that the player couldn't steer during a run.
TEST_F(GamePanelInputTest, TouchesOnTheRunScreenReachTheSlideArea) {
    Down({270.0f, 300.0f});
    EXPECT_TRUE(InputManager::isTouching());
    Up({270.0f, 300.0f});
    EXPECT_FALSE(InputManager::isTouching());
}

// Dismissing the aim hint needs distance, not time: 20 frames of a resting finger leave it up. The
// slide that follows is 12 moves, from 270 to 500, or 230 units in all.
TEST_F(GamePanelInputTest, SlidingHintStaysWhileTheFingerRestsAndGoesAfterALongSlide) {
    ShowScratchHint(0);
    Down({270.0f, 300.0f});
    Frames(20);
    EXPECT_TRUE(panel->m_scratchTutoFinisher->activeSelf());
    EXPECT_TRUE(panel->canSlideTuto());
    for (float x = 280.0f; x <= 500.0f; x += 20.0f)
        Move({x, 300.0f});
    EXPECT_FALSE(panel->m_scratchTutoFinisher->activeSelf());
    EXPECT_FALSE(panel->canSlideTuto());
    // The distance gathered so far is cleared together with the hint, so a later hint starts
    // counting from zero.
    EXPECT_EQ(panel->slideCount(), engine::Vector2(0.0f));
    Up({500.0f, 300.0f});
}

// A finger held on from the run is no rub: the rubbing hint waits for the finger to move.
TEST_F(GamePanelInputTest, RubbingHintStaysUnderAHeldFingerAndGoesAtTheFirstRub) {
    // The same press and wait as for the aim hint, followed by a much shorter path: four moves, 70
    // units in all.
    ShowScratchHint(1);
    Down({270.0f, 300.0f});
    Frames(20);
    EXPECT_TRUE(panel->m_scratchTutoFinisher->activeSelf());
    EXPECT_TRUE(panel->canSlideTuto());
    for (float x = 280.0f; x <= 340.0f; x += 20.0f)
        Move({x, 300.0f});
    EXPECT_FALSE(panel->m_scratchTutoFinisher->activeSelf());
    EXPECT_FALSE(panel->canSlideTuto());
    Up({340.0f, 300.0f});
}

// The keys (and the stick) aim the jet without a finger on the screen: they dismiss the aim hint too,
// but never the rubbing hint.
TEST_F(GamePanelInputTest, KeysDismissTheAimHintButNotTheRubbingHint) {
    // Runs both finisher versions through one key press. A held key moves the aim in version 0 and
    // so counts as the slide; in version 1 the hint must survive it.
    struct Case {
        int version;
        bool dismissed;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.version);
        ShowScratchHint(c.version);
        // Some idle frames first, to show that the hint doesn't go away by itself and that the key
        // is what dismisses it in the first case.
        Frames(10);
        EXPECT_TRUE(panel->m_scratchTutoFinisher->activeSelf()) << "nothing moves";
        runtime.input().FeedKey(engine::Key::Right, true);
        Seconds(0.5f);
        runtime.input().FeedKey(engine::Key::Right, false);
        Frames(1);
        EXPECT_EQ(panel->m_scratchTutoFinisher->activeSelf(), !c.dismissed);
        EXPECT_EQ(panel->canSlideTuto(), !c.dismissed);
        // A case that leaves the hint up must not carry it into a following one, where the check
        // in ShowScratchHint would pass without the event having shown anything.
        panel->m_scratchTutoFinisher->SetActive(false);
    }
}

// The hint pauses the level until the player has picked up paste. The test plays the level's part
// by setting its flags by hand, and the panel must answer by hiding the hint and clearing
// isInTutoGameplay, which lets the level go on.
TEST_F(GamePanelInputTest, FirstLevelHintWaitsForThePasteAndReleasesTheLevel) {
    manager->SetGameState(GameState::InGame);
    Level::ShowTutoGameplayAction.Raise();
    level->isInTutoGameplay = true;
    Down({270.0f, 300.0f});
    // A touch alone is not enough: with the finger down for several frames, both the hint and the
    // pause hold until the paste flag is set.
    Frames(3);
    EXPECT_TRUE(panel->m_tutoGameplay->activeSelf());
    EXPECT_TRUE(level->isInTutoGameplay);
    level->isTakeFirstToothPast = true;
    Frames(1);
    EXPECT_FALSE(panel->m_tutoGameplay->activeSelf());
    EXPECT_FALSE(level->isInTutoGameplay);
    EXPECT_TRUE(panel->firstTimeTutoGameplay());
    Up({270.0f, 300.0f});

    // The second pause waits for the first green paste, the white one no longer counts.
    Level::ShowTutoGameplayAction.Raise();
    // isTakeFirstToothPast is still true from the first pause. If it counted again, the hint would
    // be gone within the three frames below.
    level->isInTutoGameplay = true;
    Down({270.0f, 300.0f});
    Frames(3);
    EXPECT_TRUE(panel->m_tutoGameplay->activeSelf());
    level->isTakeFirstShit = true;
    Frames(1);
    EXPECT_FALSE(panel->m_tutoGameplay->activeSelf());
    EXPECT_FALSE(level->isInTutoGameplay);
    Up({270.0f, 300.0f});
}

// A lost level is answered with a popup over the screens, unlike a win, which changes the current
// panel. The half second gives the popup time to become the active one.
TEST_F(GamePanelTest, LosingOpensTheLosePopup) {
    GameManager::OnLevelEnd.Raise(false);
    Seconds(0.5f);
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<LosePopup>());
}

// The run's gems travel from the collect event into the panel's own count and, at the level's end,
// to the win screen. The multiplier is put on the level directly here, before the end is raised,
// because the win screen's gain is worked out from it.
TEST_F(GamePanelTest, WinningOpensTheWinScreenWithTheRunsGems) {
    Level::OnCollectGemAction.Raise(0, 25);
    EXPECT_EQ(panel->currentGemCollected(), 25u);
    level->currentMultiplier = 1.4f;
    GameManager::OnLevelEnd.Raise(true);
    Frames(1);
    auto* win = ui->GetPanel<WinPanel>();
    EXPECT_EQ(ui->currentPanel(), win);
    // One frame after the win the screen still shows the plain 25 gems. The multiplied amount is
    // reached by the count-up, which the three seconds below let finish.
    EXPECT_EQ(win->collectedCurrency(), 25);
    // The gain counts on to the gems times the finisher's multiplier (single precision: 35, not 34).
    Seconds(3.0f);
    EXPECT_EQ(win->collectedCurrency(), 35);
}

// A run screen built on its own, so a test sees the events' handlers before and after it.
class GamePanelTeardownTest : public RunUiFixture {};

TEST_F(GamePanelTeardownTest, ADestroyedGamePanelHearsNothing) {
    using testing_support::Listened;
    // Every event the run screen listens to, with values its handlers act on (a cleaned head sets the
    // live level's multiplier, the level's end opens a screen). The tap hint's onClick goes with the hint.
    const std::vector<testing_support::ListenedEvent> events = {
        Listened("Finisher::enableScratchTutoFinisherAction", Finisher::enableScratchTutoFinisherAction),
        Listened("Finisher::enableSpamTutoFinisherAction", Finisher::enableSpamTutoFinisherAction, true),
        Listened("Finisher::onReachFinisherAction", Finisher::onReachFinisherAction),
        Listened("Finisher::GaugeFinisherChangedAction", Finisher::GaugeFinisherChangedAction, 0.3f),
        Listened("Finisher::OnGaugeFinisherSpamChangedAction", Finisher::OnGaugeFinisherSpamChangedAction,
                 0.5f),
        Listened("Finisher::OnPlayerInputDuringSpamFinisherAction",
                 Finisher::OnPlayerInputDuringSpamFinisherAction),
        Listened("Finisher::headCleanedAction", Finisher::headCleanedAction, int32_t{4}),
        Listened("GameManager::OnLevelEnd", GameManager::OnLevelEnd, true),
        Listened("Level::ShowTutoGameplayAction", Level::ShowTutoGameplayAction),
        Listened("Level::OnCollectGemAction", Level::OnCollectGemAction, uint64_t{0}, uint64_t{25}),
        Listened("Level::OnCounterRewardUpdate", Level::OnCounterRewardUpdate, int32_t{1}),
        Listened("Level::OnIncrementalSpeedTrigger", Level::OnIncrementalSpeedTrigger, 0.5f),
        Listened("GpeElement::OnSkinCollectibleGetAction", GpeElement::OnSkinCollectibleGetAction),
        Listened("GpeElement::CollectibleFinisherCollectedAction",
                 GpeElement::CollectibleFinisherCollectedAction),
    };
    // Taken before any interface exists, so it is the baseline for both comparisons: the live
    // screen must add a handler to each event, and its destruction must bring the counts back.
    const std::vector<size_t> before = testing_support::HandlerCounts(events);
    MainSceneUIManager* ui = MainSceneUIManager::Create();
    Frames(1);
    ui->OpenPanel<MainPanel>(true, false);
    GamePanel* panel = ui->OpenPanel<GamePanel>(true, false);
    Seconds(0.6f);
    SetState(GameState::InGame);
    // Guards the test itself. If the table held an event that the screen doesn't listen to, the
    // checks after the destruction would pass for it without proving anything.
    EXPECT_EQ(testing_support::NoNewHandlerSince(events, before), std::vector<std::string>{})
        << "the live run screen listens to every event of the table";

    // Destroys the run screen alone; the interface manager and the home screen live on. A frame
    // runs before the handlers are counted again.
    runtime.Destroy(&panel->gameObject());
    Frames(1);
    EXPECT_EQ(testing_support::HandlersChangedSince(events, before), std::vector<std::string>{});

    // The counts show that the handlers are gone, and this shows the effect. A handler left behind
    // would turn the four cleaned heads into a multiplier of 1.4 or open the win screen, and the
    // wait leaves time for a delayed reaction.
    testing_support::RaiseAll(events);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(level->currentMultiplier, 1.0f) << "no cleaned head reached the level";
    EXPECT_FALSE(ui->GetPanel<WinPanel>()->isShown()) << "the level's end opened no screen";
}

// Only the home screen's play button opens the run screen: a level start elsewhere leaves the screens.
TEST_F(GamePanelTest, ALevelStartLeavesTheHomeScreenInPlace) {
    // The fixture leaves the run screen open, so the test first goes home and waits for the change
    // to settle. Otherwise the last check couldn't tell a reopened run screen from one that had
    // never closed.
    ui->ReturnHome();
    Seconds(0.5f);
    ASSERT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    GameManager::OnLevelStart.Raise();
    Seconds(0.5f);
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    EXPECT_FALSE(panel->isShown());
}

} // namespace
