// The card panels after a win and the lose popup in the real main scene: dealing and prices, a refused
// purchase, rewards paid once, video cards only when rewarded, leaving after the third take or after the
// first without adverts, the rating prompt's threshold, and the revive's timing and the retry's reload.
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/ui/EventSystem.h"
#include "game/Scene/InitSceneManager.h"
#include "game/Scene/MainScene/UI/BonusCard.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/PushButton.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RunFixture.h"

#include <algorithm>
#include <cmath>

using namespace game;

namespace {

// Plays the card panels and the lose popup inside the real scenes, with the end of each rewarded
// video decided by the test. StartScenes rebuilds the saved data and the runtime from the
// fixture's config, assets and remote settings, so a test changes those first. It then opens a
// panel or loses a level, clicks buttons through the helpers, and runs time forward so that
// animations finish before the state is read. Tests that go through several cases drop the runtime
// at the end of each pass.
class BonusCardPanelsTest : public testing_support::RunFixture {
protected:
    // Arrays of one element leave nothing to chance: a big amount is 400, a small one 40 and the
    // price reduction 100 whatever the seed, so tests can compare exact values.
    BonusCardPanelsTest() {
        config.application.enableAds = true;
        config.game.bonusCardGemBigRewardAvailableArray = {400};
        config.game.bonusCardGemSmallRewardAvailableArray = {40};
        config.game.revealedBonusCardPriceReductionArray = {100};
        videos.ready = true;
    }

    void StartScenes() {
        // The new runtime is constructed before the assignment destroys an old one. A test that
        // starts the scenes again resets the pointer first, so that two never exist together.
        runtime = std::make_unique<engine::Runtime>();
        // The old data was built on the preference store, so it goes before the store is replaced
        // on the next line.
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        references.remoteSettings = &remote;
        // The references are captured by value, because the factory is kept by the scene manager
        // while the local struct ends with this function.
        runtime->sceneManager().Register(0, "InitScene",
                                         [references] { InitSceneManager::Build(references); });
        runtime->sceneManager().Register(1, "MainScene", [] { MainSceneManager::Build(); });
        runtime->sceneManager().LoadScene(0);
        // The init scene moves on to the main scene by itself. The loop waits up to 400 frames for
        // that, and the check after it reports a scene that never arrived.
        for (int i = 0; i < 400 && runtime->sceneManager().activeScene().name() != "MainScene"; ++i)
            Run(1);
        ASSERT_EQ(runtime->sceneManager().activeScene().name(), "MainScene");
        Run(4);
    }
    MainSceneUIManager* UI() const {
        auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
        // Null while the current manager is not the main scene's, since the cast then fails.
        return scene ? scene->UI() : nullptr;
    }
    template <typename T>
    T* Open() {
        T* panel = static_cast<T*>(UI()->OpenPanel<T>(true, false));
        // The generator is handed over only after the panel has opened. A test that wants certain
        // cards therefore seeds random and calls SetCardsValues again.
        panel->SetRandom(&random);
        return panel;
    }
    void Click(PushButton* button) { button->InvokeOnClick(); }
    void FinishVideo(bool rewarded) {
        // A video must be showing, so a click that failed to start one is caught here and not
        // later as a missing reward.
        ASSERT_TRUE(videos.showing);
        videos.Finish(rewarded ? engine::RewardedVideoResult::Rewarded : engine::RewardedVideoResult::Failed);
    }
    // Plays the first level and loses it with the game manager's level-failed operation.
    LosePopup* Lose() {
        // The start button is looked up by name among the shown ones, so this works only with the
        // main panel on screen.
        auto* play = static_cast<PushButton*>(engine::EventSystem::FindShownButton("MainPanel_startButton"));
        if (!play)
            return nullptr;
        play->InvokeOnClick();
        Run(40);
        GameManager::instance->LevelFailed();
        Run(1);
        LosePopup* popup = UI()->GetPopup<LosePopup>();
        RunSeconds(1.0f);
        // A missing button, a missing popup and a popup that is not shown all end in null, so
        // callers need a single check.
        return popup && popup->isShown() ? popup : nullptr;
    }
    // The scale of the popup's box: it leaves 1 once the hide has begun.
    static float BoxScale(LosePopup& popup) { return popup.box()->transform().localScale().x; }
    bool Equipped(const UnlockableContent* item) const {
        const UnlockableContentType type = item->unlockableContentType;
        // Types that allow one equipped item are compared by pointer. The others keep a list of
        // content indexes, so the item is turned into its index and searched for there.
        if (!datas->TypeAllowMultiEquip(type))
            return datas->GetCurrentUnlockableContent(type) == item;
        const auto& list = datas->GetMultiContentData(type)->currentlyEquippedMultiContentIDList;
        return std::find(list.begin(), list.end(), datas->GetContentIndex(item)) != list.end();
    }
    uint64_t Soft() const { return datas->softCurrency(); }
    int LockedShopItems() const { return static_cast<int>(datas->GetRemainingAvailableContent().size()); }

    engine::Random random{9};
};

// The dealt cards: items from the pool while it lasts, the best card by video only, the others priced at
// the current price less the reduction, raised to 300.
TEST_F(BonusCardPanelsTest, RevealedCardsDealItemsWithPricesNeverBelowTheFloor) {
    struct Case {
        int firstBuyPrice;
        int32_t expectedPrice;
    };
    // With the reduction of 100, a price of 1000 becomes 900. A price of 350 would become 250 and
    // is raised to 300.
    for (const Case& c : {Case{1000, 900}, Case{350, 300}}) {
        SCOPED_TRACE(c.firstBuyPrice);
        // Both prices get the same value, so the result does not depend on which of them is the
        // current one. They are set before the scenes start.
        for (auto& info : assets.unlockableContentInfoArray)
            info.firstBuyPrice = info.classicBuyPrice = c.firstBuyPrice;
        StartScenes();
        auto* panel = Open<RevealedBonusCardPanel>();
        // The same open panel is dealt again for each seed, so every deal also has to clear what
        // the one before left on the cards.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            random.Seed(seed);
            panel->SetCardsValues();
            int best = 0;
            for (int i = 0; i < 3; ++i) {
                const BonusCard& card = *panel->card(i);
                ASSERT_TRUE(card.rewardType.has_value());
                if (*card.rewardType == ECardRewardType::GEMS) {
                    EXPECT_EQ(card.gemValue, 400);
                    EXPECT_EQ(card.priceValue, 0);
                    EXPECT_FALSE(card.isBestReward);
                } else if (card.isBestReward) {
                    ++best;
                    EXPECT_EQ(card.priceValue, 0);
                } else {
                    EXPECT_EQ(card.priceValue, c.expectedPrice);
                }
            }
            // A deal may have no best card at all, but never two.
            EXPECT_LE(best, 1);
        }
        runtime.reset();
    }
}

TEST_F(BonusCardPanelsTest, WithNoItemLeftEveryRevealedCardIsGemsByVideo) {
    StartScenes();
    for (const UnlockableContent* item : datas->GetRemainingAvailableContent())
        datas->UnlockContent(item);
    ASSERT_EQ(LockedShopItems(), 0);
    auto* panel = Open<RevealedBonusCardPanel>();
    // The wait lets the opening animation finish, as the video buttons are expected to be active
    // afterwards.
    RunSeconds(3.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->card(i)->rewardType, ECardRewardType::GEMS);
        EXPECT_EQ(panel->card(i)->priceValue, 0);
        EXPECT_TRUE(panel->card(i)->videoButton()->gameObject().activeInHierarchy());
        EXPECT_EQ(panel->card(i)->valueText(), "+400");
    }
}

// A purchase the balance cannot cover is refused and the button says so; one it covers is charged once.
TEST_F(BonusCardPanelsTest, APurchaseIsChargedOnceAndRefusedWhenTheBalanceIsShort) {
    // A price of 1000 less the reduction of 100 makes 900, which is why the test adds 899 first
    // and then 1.
    for (auto& info : assets.unlockableContentInfoArray)
        info.firstBuyPrice = info.classicBuyPrice = 1000;
    StartScenes();
    auto* panel = Open<RevealedBonusCardPanel>();
    BonusCard* priced = nullptr;
    // Which cards are dealt depends on the seed, so seeds are tried until one deals a card with a
    // price; both loops stop at the first.
    for (uint64_t seed = 1; seed < 200 && !priced; ++seed) {
        random.Seed(seed);
        panel->SetCardsValues();
        for (int i = 0; i < 3 && !priced; ++i)
            if (panel->card(i)->priceValue > 0)
                priced = panel->card(i);
    }
    ASSERT_NE(priced, nullptr);
    RunSeconds(3.0f);
    ApplicationManager::AddSoftCurrency(899);
    EXPECT_FALSE(priced->buyButton()->isInteractable());
    // The handler is called directly although the button is not interactable, so the refusal must
    // come from the handler's own check of the balance.
    priced->OnClickClassicBuy();
    RunSeconds(2.0f);
    EXPECT_EQ(Soft(), 899u);
    // A refused purchase must not leave the card selected.
    EXPECT_EQ(panel->currentCardSelected(), -1);

    // The refusal took nothing, so 899 + 1 covers the price of 900 exactly; an equal balance is
    // enough.
    ApplicationManager::AddSoftCurrency(1);
    EXPECT_TRUE(priced->buyButton()->isInteractable());
    priced->OnClickClassicBuy();
    priced->OnClickClassicBuy();
    // The balance is read before any frame runs, so the charge is made within the first call and
    // not at the end of the zoom.
    EXPECT_EQ(Soft(), 0u) << "a second tap while zooming pays nothing";
    RunSeconds(2.0f);
    const UnlockableContent* item = priced->unlockableContent;
    Click(panel->getButton());
    // The second click on the get button must neither claim again nor change the balance.
    Click(panel->getButton());
    RunSeconds(1.5f);
    EXPECT_TRUE(datas->IsContentUnlocked(item));
    EXPECT_TRUE(priced->isClaimed);
    EXPECT_EQ(Soft(), 0u);
}

// Gems on a card are paid once, as shown on its face; a video card pays only for a rewarded video.
TEST_F(BonusCardPanelsTest, VideoCardsPayOnlyWhenRewardedAndTheThirdTakeLeaves) {
    StartScenes();
    for (const UnlockableContent* item : datas->GetRemainingAvailableContent())
        datas->UnlockContent(item);
    // Level 1 is below the level at which the rating prompt is asked, so the prompt stays out of
    // this test.
    datas->SetLevelProgression(1);
    auto* panel = Open<RevealedBonusCardPanel>();
    RunSeconds(3.0f);
    for (int i = 0; i < 3; ++i) {
        BonusCard* card = panel->card(i);
        SCOPED_TRACE(i);
        Click(card->videoButton());
        ASSERT_TRUE(videos.showing);
        // One failure is enough: the first card is refused, offered again and then paid, while the
        // other two go straight to a rewarded video.
        if (i == 0) {
            // A failed video pays nothing and the card can be tried again.
            FinishVideo(false);
            RunSeconds(2.0f);
            EXPECT_FALSE(card->isClaimed);
            EXPECT_EQ(Soft(), 0u);
            Click(card->videoButton());
        }
        // The balance is read before the video ends, so a payment made at any point up to the
        // claim is counted. Two clicks on get may add only 400, which makes 1200 over the three
        // cards.
        const uint64_t before = Soft();
        FinishVideo(true);
        RunSeconds(2.0f);
        Click(panel->getButton());
        Click(panel->getButton());
        EXPECT_EQ(Soft(), before + 400u);
        RunSeconds(1.0f);
        EXPECT_TRUE(card->isClaimed);
    }
    // The third take leaves without the continue link: fade, home as root, the next level loaded.
    EXPECT_TRUE(panel->leaving());
    // The leaving panel needs the whole fade before home is shown; the extra 0.2 s is a margin.
    RunSeconds(config.game.fadeTransitionDuration + 0.2f);
    EXPECT_EQ(UI()->currentPanel(), UI()->GetPanel<MainPanel>());
    EXPECT_EQ(UI()->rootPanel(), UI()->GetPanel<MainPanel>());
    EXPECT_FALSE(panel->isShown());
}

TEST_F(BonusCardPanelsTest, TheRatingPromptIsAskedOnceAboveLevelThree) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        StartScenes();
        for (const UnlockableContent* item : datas->GetRemainingAvailableContent())
            datas->UnlockContent(item);
        datas->SetLevelProgression(level);
        auto* panel = Open<RevealedBonusCardPanel>();
        RunSeconds(3.0f);
        // Two takes show that the prompt is asked once and not for each take. A third would make
        // the panel leave.
        for (int i = 0; i < 2; ++i) {
            Click(panel->card(i)->videoButton());
            FinishVideo(true);
            RunSeconds(2.0f);
            Click(panel->getButton());
            RunSeconds(1.5f);
        }
        // Level 3 itself is not enough: the request count is 0 at 3 and 1 at 4.
        EXPECT_EQ(panel->ratingRequests(), level > 3 ? 1 : 0);
        runtime.reset();
    }
}

// The taken item is equipped only with the tick on.
TEST_F(BonusCardPanelsTest, TheTakenItemIsEquippedWhenTheTickIsOn) {
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick);
        StartScenes();
        auto* panel = Open<RevealedBonusCardPanel>();
        BonusCard* best = nullptr;
        // Seeds are tried until a deal has a best card that holds an item. Such a card is taken by
        // video, so the test needs no currency.
        for (uint64_t seed = 1; seed < 200 && !best; ++seed) {
            random.Seed(seed);
            panel->SetCardsValues();
            for (int i = 0; i < 3 && !best; ++i)
                if (panel->card(i)->isBestReward && panel->card(i)->rewardType == ECardRewardType::ITEM)
                    best = panel->card(i);
        }
        ASSERT_NE(best, nullptr);
        // The item is remembered now, so the later checks do not depend on what the card still
        // holds after the take.
        const UnlockableContent* item = best->unlockableContent;
        RunSeconds(3.0f);
        Click(best->videoButton());
        FinishVideo(true);
        RunSeconds(2.0f);
        ASSERT_TRUE(panel->autoEquip()) << "the tick starts on";
        // The tick is on when the cards open, so only the off case needs a click.
        if (!tick)
            Click(panel->autoEquipButton());
        EXPECT_EQ(panel->autoEquip(), tick);
        Click(panel->getButton());
        // No frame runs after the click, so the item must be unlocked, and equipped if the tick is
        // on, within the click itself.
        EXPECT_TRUE(datas->IsContentUnlocked(item));
        EXPECT_EQ(Equipped(item), tick);
        runtime.reset();
    }
}

// The shuffled variant shows small, item, big face up, shuffles, and only then takes a tap, its faces
// cleared.
TEST_F(BonusCardPanelsTest, TheShuffledCardsShowThePrizesThenTakeATapOnceShuffled) {
    // The override is set before the scenes start, so the variant is already chosen when the panel
    // opens.
    remote.SetOverride("BonusCardsShuffle", "1");
    StartScenes();
    auto* panel = Open<BonusCardsPanel>();
    // No frame has run since the panel opened, so shuffling must be on from the start, with taps
    // refused and the three prizes already set.
    EXPECT_TRUE(panel->shuffling());
    EXPECT_FALSE(panel->CanClick());
    EXPECT_EQ(panel->card(0)->rewardType, ECardRewardType::GEMS);
    EXPECT_EQ(panel->card(0)->gemValue, 40);
    EXPECT_EQ(panel->card(1)->rewardType, ECardRewardType::ITEM);
    EXPECT_EQ(panel->card(2)->gemValue, 400);
    RunSeconds(2.0f);
    EXPECT_TRUE(panel->card(1)->isFaceUp());
    // Two seconds in, the prizes are face up but the shuffle is not over, so this tap must select
    // nothing.
    Click(panel->card(1)->mainCardPushBtn());
    EXPECT_EQ(panel->currentCardSelected(), -1) << "no tap during the shuffle";
    // Together with the 2 s above this allows 10 s for the whole show and shuffle.
    RunSeconds(8.0f);
    EXPECT_FALSE(panel->shuffling());
    EXPECT_TRUE(panel->CanClick());
    // The cards hold no reward until one is tapped: what was shown before the shuffle is cleared,
    // and the tap below deals new prizes.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->card(i)->rewardType.has_value());
        EXPECT_FALSE(panel->card(i)->isFaceUp());
    }
    Click(panel->card(1)->mainCardPushBtn());
    EXPECT_EQ(panel->currentCardSelected(), 1);
    int items = 0;
    for (int i = 0; i < 3; ++i) {
        const BonusCard& card = *panel->card(i);
        // The comparison adds 1 for an item and 0 otherwise, also for a card without a reward. The
        // pool still has items, so the three cards must hold exactly one.
        items += card.rewardType == ECardRewardType::ITEM;
        if (card.rewardType == ECardRewardType::GEMS) {
            EXPECT_TRUE(card.gemValue == 40 || card.gemValue == 400) << card.gemValue;
        }
    }
    EXPECT_EQ(items, 1);
}

// The plain panel without adverts: the tapped card's prize is taken and the panel leaves, with no
// video button shown.
TEST_F(BonusCardPanelsTest, WithAdsOffTheBonusCardsLeaveAfterTheFirstPrize) {
    config.application.enableAds = false;
    // Rates of 0 and 1 fix the prize: a first draw above 0 misses the item, and the second is
    // within 1, so the tapped card gets the big amount of 400.
    config.game.bonusCardItemDropRate = 0.0f;
    config.game.bonusCardGemBestGemDropRate = 1.0f;
    StartScenes();
    auto* panel = Open<BonusCardsPanel>();
    RunSeconds(0.5f);
    Click(panel->card(2)->mainCardPushBtn());
    // The second tap on the same card must not start another draw or disturb the first.
    Click(panel->card(2)->mainCardPushBtn());
    RunSeconds(2.5f);
    EXPECT_EQ(panel->card(2)->gemValue, 400);
    EXPECT_EQ(panel->card(2)->valueText(), "+400");
    Click(panel->getButton());
    Click(panel->getButton());
    // Two clicks on get pay 400 once and not 800.
    EXPECT_EQ(Soft(), 400u);
    RunSeconds(1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panel->card(i)->videoButton()->gameObject().activeInHierarchy());
    // With no videos to offer there is nothing left to choose, so the continue link stays hidden
    // and the panel leaves by itself.
    EXPECT_FALSE(panel->continueButton()->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->leaving());
    RunSeconds(config.game.fadeTransitionDuration + 0.2f);
    EXPECT_EQ(UI()->currentPanel(), UI()->GetPanel<MainPanel>());
}

// With adverts on, the other two cards turn face up with their video buttons and the continue link.
TEST_F(BonusCardPanelsTest, BonusCardsOfferTheOtherCardsByVideoAfterTheFirst) {
    StartScenes();
    auto* panel = Open<BonusCardsPanel>();
    RunSeconds(0.5f);
    Click(panel->card(0)->mainCardPushBtn());
    RunSeconds(2.5f);
    const uint64_t before = Soft();
    Click(panel->getButton());
    RunSeconds(2.0f);
    // The rates are the configured ones here, so the prize may be an item or gems. The balance may
    // stay the same or grow, but not fall.
    EXPECT_GE(Soft(), before);
    EXPECT_TRUE(panel->continueButton()->gameObject().activeInHierarchy());
    // The card already taken offers no video; only the other two do.
    EXPECT_FALSE(panel->card(0)->videoButton()->gameObject().activeInHierarchy());
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(panel->card(i)->isFaceUp());
        EXPECT_TRUE(panel->card(i)->videoButton()->gameObject().activeInHierarchy());
    }
    // Two cards are still on offer, so the panel waits for this link before it leaves.
    Click(panel->continueButton());
    RunSeconds(config.game.fadeTransitionDuration + 0.2f);
    EXPECT_EQ(UI()->currentPanel(), UI()->GetPanel<MainPanel>());
}

// Revive: video rewarded at 0 -> hiding at 0.3 s, the revive at 1.0 s (the run back in play, in
// fever), the popup closed at 1.25 s.
TEST_F(BonusCardPanelsTest, TheReviveFollowsItsTimingAndResumesTheRunInFever) {
    SetLevels(2);
    StartScenes();
    LosePopup* popup = Lose();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->reviveButton()->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup->noThanksButton()->gameObject().activeInHierarchy());
    // The decline button is still hidden one second after the loss, and the full delay is run on
    // top of that second.
    RunSeconds(LosePopup::kNoThanksDelay);
    EXPECT_TRUE(popup->noThanksButton()->gameObject().activeInHierarchy()) << "no thanks after 4 s";

    // A time of -1 means not seen yet. The checks against it in the loop keep the first moment
    // only, not the latest.
    float now = 0.0f, hidingAt = -1.0f, reviveAt = -1.0f, closedAt = -1.0f;
    GameState stateAtRevive = GameState::InMenu;
    int fevers = 0;
    // The callback reads the clock before the current step is added to it, so the recorded time
    // may be one step early, which the tolerance allows.
    engine::Connection revive = LosePopup::OnReviveClickAction.Connect([&] { reviveAt = now; });
    engine::Connection fever = Level::StartFeverModeAction.Connect([&] {
        ++fevers;
        // The state is read inside the callback, because a check after the loop could not tell
        // whether the run was back in play before the fever began.
        stateAtRevive = GameManager::instance->gameState();
    });
    Click(popup->reviveButton());
    EXPECT_EQ(videos.lastPlacement, "default");
    FinishVideo(true);
    // A step of 1/120 s is about 0.008 s, fine enough to place each event within the 0.02 s
    // allowed.
    const float dt = 1.0f / 120.0f;
    while (now < 2.0f) {
        Run(1, dt);
        now += dt;
        // The box is at rest at scale 1, so the first change beyond 0.001 marks the start of the
        // hide.
        if (hidingAt < 0.0f && std::abs(BoxScale(*popup) - 1.0f) > 0.001f)
            hidingAt = now;
        if (closedAt < 0.0f && !popup->isShown())
            closedAt = now;
    }
    EXPECT_NEAR(hidingAt, 0.3f, 0.02f);
    EXPECT_NEAR(reviveAt, 1.0f, 0.02f);
    EXPECT_NEAR(closedAt, 1.25f, 0.02f);
    EXPECT_EQ(fevers, 1);
    EXPECT_EQ(stateAtRevive, GameState::InGame);
    EXPECT_EQ(GameManager::instance->gameState(), GameState::InGame);
    EXPECT_TRUE(datas->fakeRVRetryUsed());
    EXPECT_EQ(UI()->currentPanel(), UI()->GetPanel<GamePanel>());
}

// Retry mode and the decline: home under the fade, the lost level loaded again, the popup closed; a
// video that fails leaves the offer open.
TEST_F(BonusCardPanelsTest, RetryAndDeclineGoHomeWithTheLevelReloaded) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "decline");
        SetLevels(2);
        StartScenes();
        LosePopup* popup = Lose();
        ASSERT_NE(popup, nullptr);
        // The handle turns false when the level is destroyed, whereas a raw pointer would give no
        // sign of it.
        engine::Handle<Level> lost(GameManager::instance->currentLevel);
        if (retry) {
            popup->m_useReviveNotRetry = false;
            // The mode is changed after the popup has opened, so Init runs again to show the retry
            // offer, and the second after it lets the buttons appear.
            popup->Init(false);
            RunSeconds(1.0f);
            Click(popup->retryButton());
            // The failed video comes first: the popup must stay open and the same button must work
            // a second time.
            FinishVideo(false);
            RunSeconds(0.5f);
            EXPECT_TRUE(popup->isShown());
            Click(popup->retryButton());
            FinishVideo(true);
        } else {
            RunSeconds(LosePopup::kNoThanksDelay);
            Click(popup->noThanksButton());
        }
        // The wait covers 0.3 s before the fade, two fade durations for going out and coming back,
        // and a margin of 0.3 s.
        RunSeconds(0.3f + config.game.fadeTransitionDuration * 2.0f + 0.3f);
        EXPECT_FALSE(popup->isShown());
        EXPECT_EQ(UI()->currentPanel(), UI()->GetPanel<MainPanel>());
        EXPECT_EQ(UI()->rootPanel(), UI()->GetPanel<MainPanel>());
        EXPECT_FALSE(lost) << "the lost level was replaced";
        ASSERT_NE(GameManager::instance->currentLevel, nullptr);
        // The level that was lost was the first one, so this name with a dead handle means the
        // same level was loaded as a new object.
        EXPECT_EQ(GameManager::instance->currentLevel->gameObject().name(), "L0");
        // Only the rewarded retry uses up the flag; declining leaves it unset.
        EXPECT_EQ(datas->fakeRVRetryUsed(), retry);
        runtime.reset();
    }
}

} // namespace
