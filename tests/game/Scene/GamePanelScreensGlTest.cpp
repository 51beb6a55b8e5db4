// Draws the run screen in its main states through the real GL path on a hidden window (SDL's offscreen
// driver under CTest), over a sky backdrop standing in for the level, and saves each as a PNG in the
// working directory (run_<state>.png) for a look. Checks a few pixels: the counters' pills and the
// cannon's tap hint are where the player expects them, and a faded fever title leaves no outline.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/GlScreenCapture.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UITestSupport.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "support/MissingOnThisMachine.h"

#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

constexpr int kWidth = GlScreenCapture::kWidth;
constexpr int kHeight = GlScreenCapture::kHeight;
using Pixel = GlScreenCapture::Pixel;

class GamePanelScreensGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (std::string missing = screen.Open("run"); !missing.empty())
            FOAMLANE_MISSING_ON_THIS_MACHINE(missing);

        app = std::make_unique<AppHarness>(false);
        app->config.game.perfectHeadCountToTriggerFeverMode = 5;
        app->config.game.timeInFeverMode = 5.0f;
        app->config.game.incrementalValue = 0.5f;
        // The live level raises its own speed steps; keep them out of the way.
        app->config.game.incrementalTime = 1000.0f;
        app->config.game.maxIncrementalBonusSpeed = 5.0f;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        manager->currentLevel = level;

        GlScreenCapture::AddSkyBackdrop(-20);
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        panel = ui->OpenPanel<GamePanel>(true, false);
        manager->SetGameState(GameState::InGame);
        Seconds(0.7f);
    }

    void TearDown() override { screen.Close(); }

    void Draw(const std::string& name) { screen.Draw("run_" + name + ".png"); }
    Pixel At(engine::Vector2 p) const { return screen.At(p); }
    // Darker than the sky anywhere across the element's rect (an outline or a pill).
    int DarkPixelsIn(const engine::RectTransform& rect) const {
        engine::Rect r = rect.ScreenRect();
        int dark = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                    continue;
                Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
                if (p.r + p.g + p.b < 250)
                    ++dark;
            }
        return dark;
    }

    std::unique_ptr<AppHarness> app;
    GameManager* manager = nullptr;
    Level* level = nullptr;
    MainSceneUIManager* ui = nullptr;
    GamePanel* panel = nullptr;
    GlScreenCapture screen;
};

TEST_F(GamePanelScreensGlTest, RunStates) {
    // A run under way: gems counted, a combo of three, speed 3.
    Level::OnCollectGemAction.Raise(0, 120);
    for (int combo = 1; combo <= 3; ++combo)
        Level::OnCounterRewardUpdate.Raise(combo);
    Level::OnIncrementalSpeedTrigger.Raise(1.5f);
    Seconds(0.8f);
    Draw("in_game");
    EXPECT_GT(DarkPixelsIn(engine::RectTransform::Of(panel->m_gemCurrencyCunter->gameObject())), 200)
        << "the gem pill is drawn";
    // The fever title is transparent outside fever: no ghost of its outline.
    EXPECT_LT(DarkPixelsIn(panel->m_feverGauge->m_feverTMP->rectTransform()), 40);

    panel->m_feverGauge->StartFever();
    Seconds(0.4f);
    Draw("fever");

    Level::ShowTutoGameplayAction.Raise();
    Seconds(0.1f);
    Draw("first_level_hint");
    panel->m_tutoGameplay->SetActive(false);

    manager->SetGameState(GameState::Finisher);
    Finisher::onReachFinisherAction.Raise();
    Finisher::enableSpamTutoFinisherAction.Raise(true);
    Seconds(1.2f);
    Finisher::OnGaugeFinisherSpamChangedAction.Raise(0.65f);
    Finisher::headCleanedAction.Raise(4);
    Finisher::OnPlayerInputDuringSpamFinisherAction.Raise();
    Seconds(0.8f);
    Draw("cannon_finisher");
    engine::Button* tap = engine::EventSystem::FindShownButton("GamePanel_spamTutoFinisher");
    ASSERT_NE(tap, nullptr);
    Pixel pink = At(tap->ScreenCenter() + engine::Vector2{-120.0f, 0.0f});
    EXPECT_GT(pink.r, pink.g + 40) << "the tap hint is pink";

    Finisher::enableSpamTutoFinisherAction.Raise(false);
    Finisher::enableScratchTutoFinisherAction.Raise();
    Seconds(1.2f);
    Finisher::GaugeFinisherChangedAction.Raise(0.4f);
    Seconds(0.3f);
    Draw("scratch_finisher");
}

} // namespace
