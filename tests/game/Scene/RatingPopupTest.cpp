// The rating popup as the rating prompt's dialog, inside the real MainSceneUIManager: when the prompt
// may show it (its three start-up settings, over a settable clock), what each answer tells the prompt,
// the star loop, and the prompt's statistics across a restart.
#include "game/Scene/MainScene/UI/RatingPopup.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr int64_t kStart = 1'800'000'000;

class RatingPopupTest : public UIFixture {
protected:
    RatingPopupTest() {
        clock.Set(kStart);
        Frames(8);
        ui = MainSceneUIManager::Create();
        Frames(2);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.5f);
        popup = ui->GetPopup<RatingPopup>();
        prompt = StartPrompt(*app.preferences);
    }
    ~RatingPopupTest() override {
        if (prompt)
            prompt->SetAlert(nullptr);
    }

    // The prompt as the application starts it, with the dialog the main scene installs.
    std::unique_ptr<engine::RatingPrompt> StartPrompt(engine::PreferenceStore& store) {
        auto started = std::make_unique<engine::RatingPrompt>(store, clock);
        started->Configure({0, 0.033333335f, 8.0f});
        started->Initialize();
        started->SetAlert(popup);
        return started;
    }

    void After(double seconds) {
        clock.Advance(seconds);
        Frames(1);
    }

    float StarScale(size_t i) const { return popup->stars()[i]->transform().localScale().x; }

    AppHarness app{false};
    engine::WallClock clock;
    MainSceneUIManager* ui = nullptr;
    RatingPopup* popup = nullptr;
    std::unique_ptr<engine::RatingPrompt> prompt;
};

TEST_F(RatingPopupTest, LaterPostponesByTheCooldownAndRatingEndsPrompting) {
    // Not in the first two minutes of a session.
    EXPECT_FALSE(prompt->Show());
    After(110.0);
    EXPECT_FALSE(prompt->Show());
    After(15.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    EXPECT_TRUE(popup->isLikeStepShown());
    EXPECT_FALSE(popup->isRateStepShown());
    EXPECT_EQ(ui->activePopup(), nullptr) << "the prompt's dialog does not become the active popup";

    Tap(*popup->yesLikeButton());
    EXPECT_TRUE(popup->isRateStepShown());
    EXPECT_FALSE(popup->isLikeStepShown());
    EXPECT_TRUE(popup->isStarAnimationPlaying());
    Tap(*popup->noRateButton());
    EXPECT_FALSE(prompt->isShowing());
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(popup->isStarAnimationPlaying());
    EXPECT_EQ(app.datas->rateboxShown(), 0);

    // Postponed: not again for eight hours.
    After(7.9 * 3600.0);
    EXPECT_FALSE(prompt->Show());
    After(0.2 * 3600.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    EXPECT_TRUE(popup->isLikeStepShown()) << "each prompt starts at the like step";

    engine::Analytics::Shared().SetCapture(true);
    engine::Analytics::Shared().DrainCaptured();
    Tap(*popup->yesLikeButton());
    Tap(*popup->yesRateButton());
    EXPECT_EQ(app.datas->rateboxShown(), 1);
    EXPECT_FALSE(popup->isShown());
    bool storePage = false;
    for (const auto& event : engine::Analytics::Shared().DrainCaptured())
        storePage = storePage || event.dump().find(RatingPopup::kStorePageEvent) != std::string::npos;
    engine::Analytics::Shared().SetCapture(false);
    EXPECT_TRUE(storePage);

    After(100.0 * 3600.0);
    EXPECT_FALSE(prompt->Show()) << "rated: never asked again";
}

TEST_F(RatingPopupTest, NoInTheLikeStepEndsPromptingAcrossARestart) {
    After(3600.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    Tap(*popup->noLikeButton());
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(prompt->isShowing());
    After(100.0 * 3600.0);
    EXPECT_FALSE(prompt->Show());

    // A new process reads the statistics back.
    prompt->SetAlert(nullptr);
    prompt.reset();
    engine::PreferenceStore reloaded(app.folder.path() / engine::PreferenceStore::kFileName);
    std::unique_ptr<engine::RatingPrompt> next = StartPrompt(reloaded);
    EXPECT_EQ(next->sessionCount(), 2);
    EXPECT_EQ(next->promptCount(), 1);
    After(3600.0);
    EXPECT_FALSE(next->Show());
    next->SetAlert(nullptr);
}

TEST_F(RatingPopupTest, TheBackActionDeclinesTheStepShown) {
    After(3600.0);
    // The rate step: postponed, so shown again after the cooldown.
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    Tap(*popup->yesLikeButton());
    popup->OnBackAction();
    EXPECT_FALSE(popup->isShown());
    After(8.1 * 3600.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    // The like step: refused for good.
    popup->OnBackAction();
    EXPECT_FALSE(popup->isShown());
    After(100.0 * 3600.0);
    EXPECT_FALSE(prompt->Show());
    // Hidden: nothing to decline.
    popup->OnBackAction();
    EXPECT_FALSE(popup->isShown());
}

TEST_F(RatingPopupTest, TheStarsLoopFromTheStartOfEachRateStepAndStopWhenHidden) {
    After(3600.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    ASSERT_EQ(popup->stars().size(), 5u);
    Tap(*popup->yesLikeButton());
    // Frame by frame: star 0 shrinks first, the last star a little later.
    Seconds(0.1f);
    EXPECT_LT(StarScale(0), 0.3f);
    EXPECT_GT(StarScale(4), 0.7f);
    // One loop: the last star is back at 1.8 s, the pause ends at 2.8 s and star 0 shrinks again.
    Seconds(2.5f);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(StarScale(i), 1.0f, 0.05f) << i;
    Seconds(0.3f);
    EXPECT_LT(StarScale(0), 0.5f);
    EXPECT_TRUE(popup->isStarAnimationPlaying());

    // Hidden mid-shrink: the loop stops and every star is whole.
    Tap(*popup->noRateButton());
    EXPECT_FALSE(popup->isStarAnimationPlaying());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(StarScale(i), 1.0f) << i;

    // Entering the rate step again starts the loop over.
    After(8.1 * 3600.0);
    ASSERT_TRUE(prompt->Show());
    Seconds(0.5f);
    EXPECT_FALSE(popup->isStarAnimationPlaying());
    Tap(*popup->yesLikeButton());
    Seconds(0.1f);
    EXPECT_LT(StarScale(0), 0.3f);
    EXPECT_GT(StarScale(4), 0.7f);
}

} // namespace
