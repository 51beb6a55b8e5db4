// The win screen inside the real main-scene interface: the payout arithmetic, which offer the player
// gets, the multiplier gauge, the rewarded-video outcomes and every way back home.
#include "game/Scene/MainScene/UI/WinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainScene/UI/RewardGaugeMultiplier.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContent.h"
#include "game/core/UnlockableContentInfo.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"

#include <limits>
#include <optional>

using namespace game;
using namespace game::testing;

namespace {

// Checks the win screen from its arithmetic up to whole runs of the interface. The first tests
// call the static payout, countdown and gauge functions with plain numbers. The others share a
// fixture that wires a manager, a level and the UI, and swaps the rewarded-video request for one
// whose callback the test fires itself. A test sets configuration and saved data first, then calls
// Win, which opens the panel and plays it up to its buttons. Taps and elapsed time then lead to
// the balance, labels and panels being compared.
TEST(WinPanelPayout, FloorFinisherMultiplierAndGaugeFollowTheRoundingRules) {
    struct Case {
        uint64_t gems;
        float multiplier;
        int gauge;
        int32_t floored, collected;
        uint64_t gaugePaid;
    };
    const Case cases[] = {
        {0, 1.0f, 3, 10, 10, 30},                 // no gems: twice the per-head value
        {uint64_t{1} << 32, 1.0f, 2, 10, 10, 20}, // zero once taken as a 32-bit integer
        {37, 1.5f, 3, 37, 56, 168},               // 55.5 rounds up to the even 56
        {35, 1.5f, 2, 35, 52, 104},               // 52.5 rounds down to the even 52
        {25, 1.4f, 4, 25, 35, 140},               // single precision: 35, not 34
        {7, 1.0f, 6, 7, 7, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // With 5 per head the floor is 10, but it replaces only a zero count: 7 gems are below 10
        // and stay 7.
        const int32_t floored = WinPanel::FloorGems(c.gems, 5);
        EXPECT_EQ(floored, c.floored);
        const int32_t collected = WinPanel::ApplyFinisherMultiplier(floored, c.multiplier);
        EXPECT_EQ(collected, c.collected);
        EXPECT_EQ(WinPanel::GaugePayout(collected, c.gauge), c.gaugePaid);
    }
    // A negative amount pays nothing; -15 turned into an unsigned value would be a huge payout.
    EXPECT_EQ(WinPanel::GaugePayout(-5, 3), 0u);
    // An upgrade factor far past any cap holds the payout at its largest amount instead of paying 0.
    const float hugeFactor = std::numeric_limits<int32_t>::max() * 0.1f + 1.0f;
    // 50 x 2 x about 214748366 is far above the 32-bit limit, so the result is held at 2147483647.
    EXPECT_EQ(WinPanel::ApplyFinisherMultiplier(50, 2.0f, hugeFactor), std::numeric_limits<int32_t>::max());
    // Converting a float that does not fit an integer is undefined in C++, so 1e30 has to be
    // limited before the cast.
    EXPECT_EQ(WinPanel::CountDownValue(1e30f, 1.0f, 1.0f), std::numeric_limits<int64_t>::max());
}

TEST(WinPanelPayout, CountDownLabelRoundsHalvesToEven) {
    // The arguments are the amount, the time left and the full time: the label shows amount x left
    // / full, here the whole 168.
    EXPECT_EQ(WinPanel::CountDownValue(168.0f, 1.5f, 1.5f), 168);
    EXPECT_EQ(WinPanel::CountDownValue(5.0f, 0.75f, 1.5f), 2); // 2.5 -> 2
    EXPECT_EQ(WinPanel::CountDownValue(7.0f, 0.75f, 1.5f), 4); // 3.5 -> 4
    EXPECT_EQ(WinPanel::CountDownValue(168.0f, 0.0f, 1.5f), 0);
}

TEST(RewardGaugeMultiplierIndex, CountsTheThresholdsStrictlyBelowTheRatio) {
    const std::vector<float> thresholds{0.2f, 0.4f, 0.6f, 0.8f};
    struct Case {
        float ratio;
        int index;
    };
    // Four thresholds make five segments, 0 to 4. A ratio equal to a threshold stays in the lower
    // segment: 0.4 is above 0.2 only, giving 1, while 0.5 is above two thresholds, giving 2.
    for (const Case& c : {Case{0.0f, 0}, Case{0.2f, 0}, Case{0.21f, 1}, Case{0.4f, 1}, Case{0.5f, 2},
                          Case{0.8f, 3}, Case{1.0f, 4}}) {
        EXPECT_EQ(RewardGaugeMultiplier::IndexForRatio(c.ratio, thresholds), c.index) << c.ratio;
    }
}

// Holds one win panel together with the objects it depends on. The defaults leave ads, the free
// multiplier and a ready video on and the bonus cards off, so a test changes only the settings it
// is about.
class WinPanelTest : public UIFixture {
protected:
    WinPanelTest() {
        // The settings are written before the UI is created, so anything that reads them while
        // being built sees these values.
        app.config.application.enableAds = true;
        app.config.application.enableFakeRV = true;
        app.config.application.enableBonusCardPanel = false;
        app.config.game.gemCollectedPerHeadCleaned = 5;
        app.videos.ready = true;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        manager->currentLevel = level;
        levelHandle = level;
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.6f);
        win = ui->GetPanel<WinPanel>();
        // Stands in for the video request: it counts the call, records the location and keeps the
        // callback. Nothing is reported until the test fires the callback, so success and failure
        // can be played at a chosen moment.
        WinPanel::requestRewardedVideo = [this](MainSceneManager::RewardedVideoCallback callback,
                                                const std::string& location) {
            ++videoRequests;
            lastLocation = location;
            videoCallback = std::move(callback);
            return true;
        };
    }
    // The hook is static and its lambda holds this fixture's address, so it must be cleared before
    // the fixture goes away or a later call would use a dead object.
    ~WinPanelTest() override { WinPanel::requestRewardedVideo = nullptr; }

    // Opens the panel for a won run and plays it up to the button row.
    void Win(uint64_t gems, float multiplier) {
        // Going home loads the next level, which takes the old one down.
        if (!levelHandle.Get()) {
            // The raw pointer may refer to a destroyed level by now; the handle tells, and both
            // are renewed together.
            level = engine::GameObject::Create("Level")->AddComponent<Level>();
            levelHandle = level;
        }
        manager->currentLevel = level;
        // The finisher multiplier has to be on the level before the panel opens and works out the
        // payout.
        level->currentMultiplier = multiplier;
        ui->OpenPanel<WinPanel>(true, false);
        win->Init(gems);
        // Four seconds carry the show sequence through to the button row, so callers can look at
        // the buttons straight away.
        Seconds(4.0f);
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as inactive even when
    // its own flag is on.
    bool Active(PushButton* button) const { return button->gameObject().activeInHierarchy(); }
    uint64_t Soft() const { return app.datas->softCurrency(); }
    RewardGaugeMultiplier& Gauge() const { return *win->m_RVMultiplierManager; }

    AppHarness app{false};
    GameManager* manager = nullptr;
    Level* level = nullptr;
    // Unlike the raw pointer beside it, this gives null once the level has been destroyed.
    engine::Handle<Level> levelHandle;
    MainSceneUIManager* ui = nullptr;
    WinPanel* win = nullptr;
    int videoRequests = 0;
    std::string lastLocation;
    MainSceneManager::RewardedVideoCallback videoCallback;
};

TEST_F(WinPanelTest, ShowSequenceCountsTheGainToTheFinisherPayoutAndTitlesTheLevel) {
    app.datas->SetTotalLevelDoneCount(7);
    level->currentMultiplier = 1.5f;
    ui->OpenPanel<WinPanel>(true, false);
    win->Init(37);
    // Right after Init the amount is still the bare gem count; the finisher multiplier is applied
    // only as the sequence plays.
    EXPECT_EQ(win->collectedCurrency(), 37);
    EXPECT_EQ(win->m_levelText->text(), "LEVEL 7");
    EXPECT_EQ(win->m_normalCollectBtn->Text(), "37");
    Seconds(4.0f);
    // 37 x 1.5 = 55.5, rounded to the even 56. The gain counter and the finisher counter have to
    // agree with it.
    EXPECT_EQ(win->collectedCurrency(), 56);
    EXPECT_EQ(win->m_currencyGainCounterDisplay->CounterText(), "+56");
    EXPECT_EQ(win->m_counterDisplayArray[0]->CounterText(), "X1.5");
    EXPECT_TRUE(win->m_btnContainerMove->isShown());
}

// The gem-value upgrade bought on the home screen pays: its factor shows on the second counter and
// multiplies the payout with the finisher multiplier, unless upgrades are off.
TEST_F(WinPanelTest, TheGemValueUpgradeMultipliesThePayoutWhileUpgradesAreOn) {
    struct Case {
        bool useUpgraders;
        int32_t level;
        int32_t collected;
    };
    // Without ads the plain collect button is offered, so the tap pays the collected amount with
    // no gauge factor in it.
    app.config.application.enableAds = false;
    // Each upgrade level adds a tenth: level 3 gives 1.3, so 50 x 2 x 1.3 = 130. With upgrades off
    // the saved level 3 is ignored and the payout stays 100.
    for (const Case& c : {Case{true, 0, 100}, Case{true, 3, 130}, Case{false, 3, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.useUpgraders << " level " << c.level);
        app.config.game.useUpgraders = c.useUpgraders;
        app.datas->SetGemUpgradeLevel(c.level);
        Win(50, 2.0f);
        EXPECT_EQ(win->collectedCurrency(), c.collected);
        if (c.useUpgraders) {
            EXPECT_EQ(win->m_counterDisplayArray[1]->CounterText(), c.level == 0 ? "X1.0" : "X1.3");
        }
        // Read afresh in each round, since the balance carries over from the rounds before.
        const uint64_t before = Soft();
        Tap(*win->m_normalCollectBtn);
        Seconds(0.1f);
        EXPECT_EQ(Soft(), before + static_cast<uint64_t>(c.collected));
        // Gives the trip home time to finish before the next round opens the panel again.
        Seconds(3.0f);
    }
}

// A balance near the largest value fills up to it instead of wrapping to almost nothing.
TEST_F(WinPanelTest, APayoutIntoANearlyFullBalanceStopsAtTheTop) {
    app.config.application.enableAds = false;
    app.datas->SetSoftCurrency(std::numeric_limits<uint64_t>::max() - 10);
    Win(50, 2.0f);
    Tap(*win->m_normalCollectBtn);
    Seconds(0.1f);
    EXPECT_EQ(Soft(), std::numeric_limits<uint64_t>::max());
    // The payout is 100 but only 10 fit under the limit, and the panel reports the amount really
    // added.
    EXPECT_EQ(win->paidCurrency(), 10u) << "what the payout could add";
    Seconds(3.0f);
}

TEST_F(WinPanelTest, ButtonChoiceFollowsAdsTheFreeUseAndPlainMode) {
    struct Case {
        const char* name;
        bool ads, fakeRV, freeUsed, simpleOnly;
        bool normal, rv, fake, gauge, noThanks;
    };
    // The free button and the video button are never offered together, and the gauge shows exactly
    // when one of them does. The no-thanks button goes with the video offer only, as the free
    // claim costs the player nothing.
    const Case cases[] = {
        {"first win, free use left", true, true, false, false, false, false, true, true, false},
        {"free use spent", true, true, true, false, false, true, false, true, true},
        {"no free variant", true, false, false, false, false, true, false, true, true},
        {"ads off", false, true, false, false, true, false, false, false, false},
        {"plain collect mode", true, true, true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.config.application.enableAds = c.ads;
        app.config.application.enableFakeRV = c.fakeRV;
        app.datas->SetFakeRVclaimMultiplierUsed(c.freeUsed);
        win->m_showSimpleCollectOnly = c.simpleOnly;
        Win(20, 1.0f);
        EXPECT_EQ(Active(win->m_normalCollectBtn), c.normal);
        EXPECT_EQ(Active(win->m_RVMultiplyCollectBtn), c.rv);
        EXPECT_EQ(Active(win->m_FakeRVMultiplyCollectBtn), c.fake);
        EXPECT_EQ(Gauge().gameObject().activeInHierarchy(), c.gauge);
        EXPECT_FALSE(Active(win->m_noThanksBtn)) << "not before its delay";
        // The refusal comes up late, so it is checked both before and after its delay.
        Seconds(WinPanel::kNoThanksDelay + 0.1f);
        EXPECT_EQ(Active(win->m_noThanksBtn), c.noThanks);
        // The cursor moves only while a button that pays by the gauge is on offer.
        EXPECT_EQ(Gauge().isSweeping(), c.rv || c.fake);
        // Dimmed gauge unless the free use is offered.
        EXPECT_FLOAT_EQ(win->m_RVMultiplierInnerBlackVeilArray[0]->alpha(),
                        c.fakeRV && !c.freeUsed ? 0.0f : 1.0f);
    }
}

TEST_F(WinPanelTest, GaugeTracksSegmentsAndRaisesOneUpdatePerChange) {
    Win(56, 1.0f);
    RewardGaugeMultiplier& gauge = Gauge();
    // Stopped first so that the sweep cannot move the cursor while its track and values are being
    // replaced.
    gauge.PauseLoop();
    gauge.m_xLocalPoses = {-100.0f, 100.0f};
    gauge.m_multiplierValueArray = {2, 3, 4, 5, 6};
    // Run again by hand so that the gauge sets itself up from the new track and the five new
    // values.
    gauge.Awake();
    gauge.StartCursorLoop();
    ASSERT_TRUE(gauge.isLooping());
    int updates = 0;
    // The event calls a member function on an object, so a small local type carries the count.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&updates};
    gauge.onMultiplierUpdateAction.Add<&Counter::On>(&counter);
    gauge.PauseLoop();
    gauge.StartCursorLoop();
    // ratio = (x + start x) / (2 x start x): x 0 is the middle (0.5), x 20 is 0.4.
    gauge.TrackCursorX(0.0f);
    EXPECT_NEAR(gauge.currentRatio(), 0.5f, 1e-6f);
    EXPECT_EQ(gauge.GetCurrentMultiplierIndex(), 2);
    // The ratio 0.5 lies above the thresholds 0.2 and 0.4, giving index 2, and the third of the
    // values 2 to 6 is 4.
    EXPECT_EQ(gauge.currentMultiplier, 4);
    // Taken as a base instead of assuming one update, as restarting the loop may already have
    // raised some.
    const int afterFirst = updates;
    // The start x is -100, so x 1 gives (1 - 100) / -200 = 0.495, still between 0.4 and 0.6.
    gauge.TrackCursorX(1.0f);
    EXPECT_EQ(updates, afterFirst) << "same segment: no new update";
    // (20 - 100) / -200 = 0.4: moving right lowers the ratio, and landing on the threshold drops
    // the cursor into segment 1.
    gauge.TrackCursorX(20.0f);
    EXPECT_EQ(gauge.GetCurrentMultiplierIndex(), 1) << "0.4 is not above the 0.4 threshold";
    EXPECT_EQ(gauge.currentMultiplier, 3);
    EXPECT_EQ(updates, afterFirst + 1);
    // The free button's label follows the gauge: 56 x 3 = 168.
    EXPECT_EQ(win->m_FakeRVMultiplyCollectBtn->Text(), "168");
    // The listener is a local object, so it has to be removed before it goes out of scope while
    // the gauge lives on.
    gauge.onMultiplierUpdateAction.Remove<&Counter::On>(&counter);
}

TEST_F(WinPanelTest, FreeMultiplierPaysTheGaugeOnceAndIsSavedAsSpent) {
    Win(56, 1.0f);
    ASSERT_TRUE(Active(win->m_FakeRVMultiplyCollectBtn));
    Seconds(0.3f);
    const uint64_t before = Soft();
    // Read just before the tap with no time in between, because the value changes as the cursor
    // sweeps and the tap freezes it.
    const int k = Gauge().currentMultiplier;
    Tap(*win->m_FakeRVMultiplyCollectBtn);
    // The free use is spent at the tap itself, before the payout has reached the balance.
    EXPECT_TRUE(app.datas->fakeRVclaimMultiplierUsed());
    EXPECT_FALSE(Gauge().isLooping());
    EXPECT_TRUE(Gauge().alreadyClicked);
    Seconds(0.3f);
    EXPECT_EQ(Soft(), before + WinPanel::GaugePayout(56, k));
    EXPECT_EQ(videoRequests, 0);
    EXPECT_TRUE(win->hasCollectedRVReward());
    // A second tap while paying is ignored.
    Tap(*win->m_FakeRVMultiplyCollectBtn);
    Seconds(2.5f);
    // The balance still holds one gauge payout, so the second tap added nothing.
    EXPECT_EQ(Soft(), before + WinPanel::GaugePayout(56, k));

    // The next win offers the rewarded video instead.
    Seconds(1.5f);
    // The level may be a new one by now; the spent free use is kept in the saved data and decides
    // the offer.
    Win(10, 1.0f);
    EXPECT_FALSE(Active(win->m_FakeRVMultiplyCollectBtn));
    EXPECT_TRUE(Active(win->m_RVMultiplyCollectBtn));
}

TEST_F(WinPanelTest, RewardedVideoFailureReopensClicksAndRewardPaysTheGauge) {
    app.datas->SetFakeRVclaimMultiplierUsed(true);
    Win(56, 1.0f);
    Frames(2);
    // The button must accept clicks before the tap, otherwise the missing request would say
    // nothing about the video path.
    ASSERT_TRUE(win->m_RVMultiplyCollectBtn->isInteractable());
    const uint64_t before = Soft();

    Tap(*win->m_RVMultiplyCollectBtn);
    ASSERT_EQ(videoRequests, 1);
    EXPECT_EQ(lastLocation, WinPanel::kRewardedVideoLocation);
    EXPECT_FALSE(Gauge().isLooping()) << "stopped on the press";
    // A failed video must leave the balance alone and, after a short wait, let the player press
    // again.
    videoCallback(RewardedVideoEvent::Failed);
    Seconds(2.5f);
    EXPECT_TRUE(win->CanClick());
    EXPECT_EQ(Soft(), before);
    EXPECT_FALSE(Gauge().isLooping()) << "the gauge stays stopped";

    // The gauge stayed where the first press stopped it, so the second attempt pays the segment
    // the player had already hit.
    const int k = Gauge().currentMultiplier;
    Tap(*win->m_RVMultiplyCollectBtn);
    ASSERT_EQ(videoRequests, 2);
    videoCallback(RewardedVideoEvent::Rewarded);
    // The reward closes the panel to clicks at once, before the payout arrives, so it cannot be
    // claimed twice.
    EXPECT_FALSE(win->CanClick());
    EXPECT_TRUE(win->hasCollectedRVReward());
    // The veil was up because the free use is spent; earning the reward clears it.
    EXPECT_FLOAT_EQ(win->m_RVMultiplierInnerBlackVeilArray[0]->alpha(), 0.0f);
    Seconds(0.3f);
    // One gauge payout in all: the failed attempt left nothing behind.
    EXPECT_EQ(Soft(), before + WinPanel::GaugePayout(56, k));
    EXPECT_FALSE(app.datas->fakeRVclaimMultiplierUsed() == false);
}

TEST_F(WinPanelTest, NoThanksPaysThePlainAmount) {
    app.datas->SetFakeRVclaimMultiplierUsed(true);
    Win(37, 1.5f);
    Seconds(WinPanel::kNoThanksDelay + 0.1f);
    ASSERT_TRUE(Active(win->m_noThanksBtn));
    const uint64_t before = Soft();
    Tap(*win->m_noThanksBtn);
    Seconds(0.3f);
    // 37 x 1.5 rounds to 56 and is paid without the gauge factor.
    EXPECT_EQ(Soft(), before + 56u);
    EXPECT_FALSE(win->hasCollectedRVReward());
    // Refusing ends the sweep too, so the cursor does not run on behind the payout.
    EXPECT_FALSE(Gauge().isLooping());
}

TEST_F(WinPanelTest, CollectFadesHomeMakesItTheRootAndLoadsTheNextLevel) {
    // The way home goes through a fade, so this test needs a fade manager of its own.
    auto* fx = engine::GameObject::Create("FXManager")->AddComponent<FXManager>();
    app.config.application.enableAds = false;
    // Set to in-game beforehand so that finding the menu state at the end proves the change.
    manager->SetGameState(GameState::InGame);
    Win(25, 1.4f);
    const uint64_t before = Soft();
    ASSERT_TRUE(Active(win->m_normalCollectBtn));
    Tap(*win->m_normalCollectBtn);
    EXPECT_FALSE(win->CanClick());
    Seconds(0.1f);
    // 25 x 1.4 = 35 reaches the balance almost at once, while the button's label is still counting
    // down.
    EXPECT_EQ(Soft(), before + 35u);
    Seconds(app.config.game.defaultCounterGainTimer + 0.1f);
    // The label runs from 35 to 0 over the gain timer; the fade follows only after that and a
    // short pause.
    EXPECT_EQ(win->m_normalCollectBtn->Text(), "0");
    Seconds(0.6f);
    EXPECT_TRUE(fx->isFading());
    // The first fade duration covers the screen, and the home panel takes over behind it; the
    // second, further down, uncovers it.
    Seconds(app.config.game.fadeTransitionDuration + 0.2f);
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    // Home must be the root as well as the current panel, so that the finished win screen is not
    // left beneath it.
    EXPECT_EQ(ui->rootPanel(), ui->GetPanel<MainPanel>());
    EXPECT_FALSE(win->isShown());
    EXPECT_EQ(manager->gameState(), GameState::InMenu) << "the next level was loaded";
    Seconds(app.config.game.fadeTransitionDuration + 0.2f);
    EXPECT_FALSE(fx->isFading());
    // Compared again after the whole trip, to catch a second payout made during the fade or the
    // level change.
    EXPECT_EQ(Soft(), before + 35u) << "paid once";
}

TEST_F(WinPanelTest, BonusCardsFollowAPlainPayoutButNotAGaugePayoutWhenOnlyAfterSimpleCollect) {
    app.config.application.enableBonusCardPanel = true;
    app.config.game.bonusCardAppearOnlyAfterSimpleCollect = true;
    app.config.game.useRevealedCardBonus = true;
    // With the free use spent the video offer appears, and with it the no-thanks button that gives
    // the plain payout.
    app.datas->SetFakeRVclaimMultiplierUsed(true);
    Win(20, 1.0f);
    Seconds(WinPanel::kNoThanksDelay + 0.1f);
    Tap(*win->m_noThanksBtn);
    Seconds(4.0f);
    // The plain amount was taken, so the card panel comes before home.
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<RevealedBonusCardPanel>());

    Win(20, 1.0f);
    Frames(2);
    Tap(*win->m_RVMultiplyCollectBtn);
    ASSERT_TRUE(videoCallback);
    videoCallback(RewardedVideoEvent::Rewarded);
    Seconds(4.0f);
    // The reward was paid through the gauge, so the cards are skipped and the player lands on the
    // home panel.
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
}

// The unlock gauge between the gain counter and the buttons: a quarter per win toward one item, kept
// from win to win; the fourth win offers that item, and a skin picked up in the run is offered after
// it, once the first popup has gone. The buttons come up behind the popups.
TEST_F(WinPanelTest, TheUnlockGaugeOffersItsItemOnTheFourthWinAndARunSkinFollowsIt) {
    app.config.application.enableWinPanelUnlockItemGauge = true;
    // Four wins fill the gauge, so each one adds 1 / 4 = 0.25.
    app.config.game.levelCountToUnlockBonus = 4;
    UnlockableContentInfo brushes;
    brushes.unlockableContentType = UnlockableContentType::ToothBrush;
    for (const char* name : {"B0", "B1", "B2", "B3"}) {
        UnlockableContent item;
        item.icon = name;
        item.contentToLoad = name;
        brushes.unlockableContentArray.push_back(item);
    }
    // Brushes are the only content here, so whichever item the gauge picks is a brush and the
    // later type check is certain.
    app.assets.unlockableContentInfoArray = {brushes};
    // Loaded after the content list is in place, so that the unlock data is set up for these four
    // brushes.
    app.datas->LoadDatas();
    win->m_showSimpleCollectOnly = true;
    auto* popup = ui->GetPopup<ItemUnlockPopup>();
    // Past the show sequence, the gauge's two waits, its fill and its report.
    const float gaugeStep = win->m_itemGaugeShowDelay + win->m_itemGaugeUpdateDelay +
                            win->m_itemUnlockManager->m_gaugeTimer + 2.0f;

    int offered = -1;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        // The skin is picked up in the last run only, so that both offers fall due on the same win
        // and their order shows.
        if (round == 4)
            level->skinCollected = true;
        Win(30, 1.0f);
        EXPECT_TRUE(win->m_itemUnlockGaugeMoveAndFade->gameObject().activeSelf());
        Seconds(gaugeStep);
        // Nothing is collected between the rounds; the progress still builds up from 0.25 to 1.0.
        EXPECT_FLOAT_EQ(win->m_itemUnlockManager->currentProgression(), 0.25f * static_cast<float>(round));
        if (round < 4) {
            EXPECT_EQ(ui->activePopup(), nullptr);
            EXPECT_TRUE(Active(win->m_normalCollectBtn));
        }
    }
    ASSERT_EQ(ui->activePopup(), popup) << "the full gauge offers its item";
    offered = popup->unlockableContentId();
    // B0 at index 0 is the starting brush, so offering it would give the player nothing new.
    EXPECT_NE(offered, 0) << "never the item the player starts with";
    EXPECT_FALSE(win->m_skinCollectibleIcon->gameObject().activeSelf()) << "the skin waits for the popup";

    // The refusal in the popup has its own delay and cannot be found before it has passed.
    Seconds(app.config.game.noThankBtnApparitionDelay + 0.5f);
    engine::Button* refuse = engine::EventSystem::FindShownButton(
        ItemUnlockPopup::ButtonName(ClaimType::Shop, ItemUnlockPopup::kNoThanksSuffix));
    ASSERT_NE(refuse, nullptr);
    Tap(*refuse);
    Seconds(1.5f);
    EXPECT_TRUE(win->m_skinCollectibleIcon->gameObject().activeSelf()) << "the skin comes next";
    Seconds(1.0f);
    ASSERT_EQ(ui->activePopup(), popup) << "the skin's own offer";
    EXPECT_EQ(popup->unlockItemType(), UnlockableContentType::ToothBrush);
    // Asked about the first offer by the id saved earlier, because the popup has since moved on to
    // the skin.
    EXPECT_FALSE(app.datas->IsContentUnlocked(UnlockableContentType::ToothBrush, offered))
        << "refusing granted nothing";
    Seconds(3.0f);
    // The button row is up once the offers have had their time, so the player still has a way to
    // collect.
    EXPECT_TRUE(win->m_btnContainerMove->isShown());
}

} // namespace

// The stars follow the heads brushed with the right paste, lit one after the other, with their headline.
TEST_F(WinPanelTest, TheStarsAndHeadlineFollowTheShareOfHeadsBrushedRight) {
    struct Case {
        int right;
        int wrong;
        int stars;
        const char* headline;
    };
    // Out of ten heads, nine right still earn three stars, seven earn two and two earn one. A
    // level with no heads counts as perfect, which also keeps the share from being a division by
    // zero.
    for (const Case& c : {Case{10, 0, 3, "PERFECT!"}, Case{9, 1, 3, "PERFECT!"}, Case{7, 3, 2, "GREAT!"},
                          Case{2, 8, 1, "WELL DONE!"}, Case{0, 0, 3, "PERFECT!"}}) {
        SCOPED_TRACE(c.right);
        engine::GameObject* heads = engine::GameObject::Create("Heads");
        level->m_parentHeads = &heads->transform();
        for (int i = 0; i < c.right + c.wrong; ++i) {
            auto* head = engine::GameObject::Create("Head")->AddComponent<GpeElement>();
            // Normal and monster heads alternate, so both kinds have to count toward the share.
            head->gpeType = i % 2 == 0 ? GpeType::NormalHead : GpeType::MonsterHead;
            head->transform().SetParent(&heads->transform());
            // Right and wrong heads get the same five dabs; only the flag for the right paste
            // differs.
            for (int dab = 0; dab < 5; ++dab)
                head->FillToothPaste(i < c.right);
        }
        // A paste pickup is no head.
        engine::GameObject::Create("Paste")->AddComponent<GpeElement>()->gpeType = GpeType::WhiteToothpaste;
        Win(30, 1.0f);
        EXPECT_EQ(win->stars(), c.stars);
        EXPECT_EQ(win->m_headlineText->text(), c.headline);
        // Stars light from the left: with two earned, indices 0 and 1 are lit and 2 stays dark.
        for (size_t star = 0; star < 3; ++star)
            EXPECT_EQ(win->isStarLit(star), static_cast<int>(star) < c.stars) << star;
        // Cleared before the heads are destroyed, so the level keeps no pointer to a dead
        // transform.
        level->m_parentHeads = nullptr;
        engine::Destroy(heads);
        Frames(1);
    }
}

// Each claim button shows its icon and a caption beside the amount, not a bare number.
TEST_F(WinPanelTest, ClaimButtonsShowTheirIconAndCaptionBesideTheAmount) {
    const std::pair<PushButton*, const char*> buttons[] = {{win->m_normalCollectBtn, "CLAIM"},
                                                           {win->m_RVMultiplyCollectBtn, "CLAIM"},
                                                           {win->m_FakeRVMultiplyCollectBtn, "FREE CLAIM"}};
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        // The lookup goes by child names, so renaming a node on this path in the button breaks the
        // test.
        engine::Transform* content = button->transform().Find("Visual/Face/Content");
        // Each lookup stops the test on null, because the next line goes through the result.
        ASSERT_NE(content, nullptr);
        engine::Transform* icon = content->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject().GetComponent<engine::Image>()->sprite(), nullptr);
        engine::Transform* label = content->Find("Caption/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text(), caption);
        EXPECT_TRUE(label->gameObject().activeSelf());
    }
    Win(30, 1.0f);
    // Both sides are read with no time in between, so the moving cursor cannot change the
    // multiplier from one to the other.
    EXPECT_EQ(win->m_FakeRVMultiplyCollectBtn->Text(),
              std::to_string(win->collectedCurrency() * Gauge().currentMultiplier));
}

// With a video ready the gauge looks live: no veil over its segments, and the inner veil (shown once the
// free use is spent) is a tray behind them, not a layer over them.
TEST_F(WinPanelTest, TheGaugeLooksLiveWhileTheVideoOfferCanBeTaken) {
    // A spent free use is the case in which the inner veil is shown, so its place in the order
    // matters here.
    app.datas->SetFakeRVclaimMultiplierUsed(true);
    Win(20, 1.0f);
    ASSERT_TRUE(Active(win->m_RVMultiplyCollectBtn));
    ASSERT_TRUE(win->m_RVMultiplyCollectBtn->isInteractable());
    EXPECT_FALSE(Gauge().m_blackVeilGO->activeInHierarchy());
    EXPECT_TRUE(Gauge().isSweeping());
    // Siblings are drawn in index order, so a lower index than every segment puts the tray behind
    // the numbers.
    const engine::Transform& tray = win->m_RVMultiplierInnerBlackVeilArray[0]->transform();
    for (engine::RectTransform* segment : Gauge().m_multiplierTextRectArray)
        EXPECT_LT(tray.GetSiblingIndex(), segment->transform().GetSiblingIndex());
}
