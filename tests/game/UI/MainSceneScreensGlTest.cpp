// Draws the main scene's screens through the real GL path on a hidden window (SDL's offscreen driver
// under CTest), over a sky backdrop standing in for the level, and saves each as a PNG in the working
// directory (screens_<name>.png) for a look. Checks a few pixels: the play button is green, a popup dims
// what is under it.
#include "UITestSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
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
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <functional>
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

class MainSceneScreensGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window = SDL_CreateWindow("screens", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
            GTEST_SKIP() << "no GL window: " << SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            GTEST_SKIP() << "no GLES 3 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(m_window, m_context);
        if (!engine::Font::Default())
            GTEST_SKIP() << "no interface font installed";

        // The level's sky stands behind the interface.
        engine::Canvas* sky = engine::Canvas::Create("Sky", -10);
        engine::Image* gradient =
            UIFactory::Backdrop("Sky", &sky->rectTransform(), engine::Color::FromHex(UIFactory::kSky));
        gradient->SetTopHighlight(0.6f);
        gradient->SetRaycastTarget(false);
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        ui->ShowTopCanvas<MoneyTopCanvas>();
        Seconds(0.6f);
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
        std::string file = "screens_" + name + ".png";
        stbi_write_png(file.c_str(), kWidth, kHeight, 4, flipped.data(), kWidth * 4);
    }
    // Origin bottom-left, screen pixels.
    Pixel At(engine::Vector2 p) const {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = &m_pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return {px[0], px[1], px[2]};
    }
    engine::Vector2 ButtonFace(const std::string& name) {
        engine::Button* button = engine::EventSystem::FindShownButton(name);
        EXPECT_NE(button, nullptr) << name;
        // Left of the label, over the face.
        engine::Vector2 c = button ? button->ScreenCenter() : engine::Vector2{0.0f};
        return {c.x - 130.0f, c.y + 10.0f};
    }

    MainSceneUIManager* ui = nullptr;
    engine::UiRenderer renderer;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::vector<uint8_t> m_pixels;
};

TEST_F(MainSceneScreensGlTest, HomeScreenAndLeaveGamePopup) {
    Draw("main_panel");
    engine::Vector2 play = ButtonFace("MainPanel_startButton");
    Pixel green = At(play);
    EXPECT_GT(green.g, green.r + 40) << "the play button is green";
    EXPECT_GT(green.g, green.b + 40);

    // Held down: the face sinks onto its edge and the button shrinks.
    engine::Button* start = engine::EventSystem::FindShownButton("MainPanel_startButton");
    ASSERT_NE(start, nullptr);
    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, start->ScreenCenter());
    Seconds(0.1f);
    Draw("main_panel_pressed");
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, {5.0f, 5.0f});
    Seconds(0.3f);

    ui->Back();
    Seconds(0.6f);
    Draw("leave_game_popup");
    Pixel dimmed = At(play);
    EXPECT_LT(dimmed.g, green.g - 60) << "the popup dims the screen under it";
    Pixel yes = At(ButtonFace("LeaveGamePopup_acceptButton") + engine::Vector2{60.0f, 0.0f});
    EXPECT_GT(yes.r, yes.g + 60) << "the yes button is red";
}

TEST_F(MainSceneScreensGlTest, OtherScreens) {
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"shop_panel", [&] { ui->OpenPanel<ShopPanel>(true, true); }},
        {"settings_popup", [&] { ui->OpenPopup<SettingsPopup>(); }},
        {"win_panel", [&] { ui->OpenPanel<WinPanel>(true, false); }},
        {"lose_popup", [&] { ui->OpenPopup<LosePopup>(); }},
        {"processing_popup", [&] { ui->OpenProcessingPopup("Loading ad"); }},
        {"game_panel", [&] { ui->OpenPanel<GamePanel>(true, false); }},
        {"mission_panel", [&] { ui->OpenPanel<MissionPanel>(true, true); }},
        {"bonus_cards_panel", [&] { ui->OpenPanel<BonusCardsPanel>(true, false); }},
        {"revealed_bonus_card_panel", [&] { ui->OpenPanel<RevealedBonusCardPanel>(true, false); }},
        {"rating_popup", [&] { ui->OpenPopup<RatingPopup>(); }},
        {"item_unlock_popup", [&] { ui->OpenPopup<ItemUnlockPopup>(); }},
        {"gpe_unlock_popup", [&] { ui->OpenPopup<GpeUnlockPopup>(); }},
    };
    for (const auto& [name, open] : screens) {
        open();
        Seconds(0.6f);
        Draw(name);
        ui->CloseProcessingPopup();
        ui->CloseActivePopup(true);
        ui->ReturnHome();
        Seconds(0.6f);
    }
    // Half-way in, a popup is still growing: the picture a player sees for a moment.
    ui->OpenPopup<SettingsPopup>();
    Seconds(0.1f);
    Draw("settings_popup_opening");
}

} // namespace
