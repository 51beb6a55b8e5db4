// Draws the run screen in its main states through the real GL path on a hidden window (SDL's offscreen
// driver under CTest), over a sky backdrop standing in for the level, and saves each as a PNG in the
// working directory (run_<state>.png) for a look. Checks a few pixels: the counters' pills and the
// cannon's tap hint are where the player expects them, and a faded fever title leaves no outline.
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UITestSupport.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Pixel {
    int r, g, b;
};

class GamePanelScreensGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window = SDL_CreateWindow("run", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
            GTEST_SKIP() << "no GL window: " << SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            GTEST_SKIP() << "no GLES 3 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(m_window, m_context);
        if (!engine::Font::Default())
            GTEST_SKIP() << "no interface font installed";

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

        engine::Canvas* sky = engine::Canvas::Create("Sky", -20);
        engine::Image* gradient =
            UIFactory::Backdrop("Sky", &sky->rectTransform(), engine::Color::FromHex(UIFactory::kSky));
        gradient->SetTopHighlight(0.6f);
        gradient->SetRaycastTarget(false);
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        panel = ui->OpenPanel<GamePanel>(true, false);
        manager->SetGameState(GameState::InGame);
        Seconds(0.7f);
    }

    void TearDown() override {
        if (m_context) {
            renderer.Release();
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Draw(const std::string& name) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Render(engine::Canvas::SortedCanvases(), kWidth, kHeight);
        m_pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        std::vector<uint8_t> flipped(m_pixels.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&m_pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4,
                        &flipped[static_cast<size_t>(y) * kWidth * 4]);
        std::string file = "run_" + name + ".png";
        stbi_write_png(file.c_str(), kWidth, kHeight, 4, flipped.data(), kWidth * 4);
    }
    // Origin bottom-left, screen pixels.
    Pixel At(engine::Vector2 p) const {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = &m_pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return {px[0], px[1], px[2]};
    }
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
    engine::UiRenderer renderer;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<uint8_t> m_pixels;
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
