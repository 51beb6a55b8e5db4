// Draws the main scene's screens through the real GL path on a hidden window (SDL's offscreen driver
// under CTest), over a sky backdrop standing in for the level, and saves each as a PNG in the working
// directory (screens_<name>.png) for a look. Checks the pixels: the play button is green, a popup dims
// what is under it, every screen changes the picture and has its largest label drawn.
#include "GlScreenCapture.h"
#include "UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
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
#include "game/UI/ProcessingPopup.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"
#include "support/MissingOnThisMachine.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

constexpr int kWidth = GlScreenCapture::kWidth;
constexpr int kHeight = GlScreenCapture::kHeight;
using Pixel = GlScreenCapture::Pixel;

class MainSceneScreensGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (std::string missing = screen.Open("screens"); !missing.empty())
            FOAMLANE_MISSING_ON_THIS_MACHINE(missing);

        // The level's sky stands behind the interface.
        GlScreenCapture::AddSkyBackdrop();
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        ui->ShowTopCanvas<MoneyTopCanvas>();
        Seconds(0.6f);
    }

    void TearDown() override { screen.Close(); }

    void Draw(const std::string& name) { screen.Draw("screens_" + name + ".png"); }
    Pixel At(engine::Vector2 p) const { return screen.At(p); }
    engine::Vector2 ButtonFace(const std::string& name) {
        engine::Button* button = engine::EventSystem::FindShownButton(name);
        EXPECT_NE(button, nullptr) << name;
        // Left of the label, over the face.
        engine::Vector2 c = button ? button->ScreenCenter() : engine::Vector2{0.0f};
        return {c.x - 130.0f, c.y + 10.0f};
    }

    // Share of the window's pixels that differ from `before` (some channel by more than 24 of 255).
    float ChangedShare(const std::vector<uint8_t>& before) const {
        const std::vector<uint8_t>& now = screen.pixels();
        if (now.size() != before.size())
            return 0.0f;
        size_t changed = 0;
        for (size_t i = 0; i + 3 < now.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(now[i + c] - before[i + c]) > 24) {
                    ++changed;
                    break;
                }
        return static_cast<float>(changed) / static_cast<float>(now.size() / 4);
    }

    // Pixels inside `r` (clipped to the window) far from the rect's most common colour: the glyphs of a
    // label over its background.
    int InkPixels(const engine::Rect& r) const {
        const int x0 = std::max(0, static_cast<int>(r.x)),
                  x1 = std::min(kWidth, static_cast<int>(r.x + r.width));
        const int y0 = std::max(0, static_cast<int>(r.y)),
                  y1 = std::min(kHeight, static_cast<int>(r.y + r.height));
        std::map<int, int> counts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
                ++counts[(p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16];
            }
        if (counts.empty())
            return 0;
        const int common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
        const Pixel background{(common / 256) * 16 + 8, (common / 16 % 16) * 16 + 8, (common % 16) * 16 + 8};
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                        std::abs(p.b - background.b) >
                    90)
                    ++ink;
            }
        return ink;
    }

    // The shown, opaque label with text and the largest size under `root`: a screen's title (or its main
    // button's caption).
    static const engine::Text* LargestLabel(const engine::GameObject& root) {
        const engine::Text* largest = nullptr;
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>())
            if (!text->text().empty() && text->color().a > 0.5f &&
                (!largest || text->resolvedFontSize() > largest->resolvedFontSize()))
                largest = text;
        return largest;
    }

    MainSceneUIManager* ui = nullptr;
    GlScreenCapture screen;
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

// Each screen opened from the home screen shows: the picture changes across a good part of the window,
// and the screen's largest label is drawn, its glyphs standing out from what is behind them.
// Half-way in, a popup is still growing: the picture a player sees for a moment is kept too.
TEST_F(MainSceneScreensGlTest, EachScreenShowsOverTheHomeScreenWithItsLargestLabelDrawn) {
    Draw("main_panel");
    const std::vector<uint8_t> home = screen.pixels();
    const std::pair<const char*, std::function<engine::Component*()>> screens[] = {
        {"shop_panel", [&] { return ui->OpenPanel<ShopPanel>(true, true); }},
        {"settings_popup", [&] { return ui->OpenPopup<SettingsPopup>(); }},
        {"win_panel", [&] { return ui->OpenPanel<WinPanel>(true, false); }},
        {"lose_popup", [&] { return ui->OpenPopup<LosePopup>(); }},
        {"processing_popup",
         [&] {
             ui->OpenProcessingPopup("Loading ad");
             return ui->processingPopup();
         }},
        {"game_panel", [&] { return ui->OpenPanel<GamePanel>(true, false); }},
        {"mission_panel", [&] { return ui->OpenPanel<MissionPanel>(true, true); }},
        {"bonus_cards_panel", [&] { return ui->OpenPanel<BonusCardsPanel>(true, false); }},
        {"revealed_bonus_card_panel", [&] { return ui->OpenPanel<RevealedBonusCardPanel>(true, false); }},
        {"rating_popup", [&] { return ui->OpenPopup<RatingPopup>(); }},
        {"item_unlock_popup", [&] { return ui->OpenPopup<ItemUnlockPopup>(); }},
        {"gpe_unlock_popup", [&] { return ui->OpenPopup<GpeUnlockPopup>(); }},
    };
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        engine::Component* shown = open();
        Seconds(0.6f);
        Draw(name);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->gameObject().activeInHierarchy());
        EXPECT_GT(ChangedShare(home), 0.25f) << "the screen covers or replaces the home screen";
        const engine::Text* title = LargestLabel(shown->gameObject());
        ASSERT_NE(title, nullptr) << "a screen with no label";
        const engine::Rect area = title->rectTransform().ScreenRect();
        EXPECT_GT(InkPixels(area), static_cast<int>(area.width * area.height * 0.1f))
            << "'" << title->text() << "' is not drawn in its rect";
        ui->CloseProcessingPopup();
        ui->CloseActivePopup(true);
        ui->ReturnHome();
        Seconds(0.6f);
    }
    ui->OpenPopup<SettingsPopup>();
    Seconds(0.1f);
    Draw("settings_popup_opening");
}

// Under a notch the screens keep to the safe area: the home screen's corner button moves down with it,
// and a full-screen panel's background still reaches the window's top edge.
TEST_F(MainSceneScreensGlTest, ScreensKeepToTheSafeAreaAndBackdropsStillFillTheWindow) {
    constexpr float kNotch = 60.0f;
    auto settingsCenter = [] {
        engine::Button* button = engine::EventSystem::FindShownButton("MainPanel_settingsBtn");
        EXPECT_NE(button, nullptr);
        return button ? button->ScreenCenter() : engine::Vector2{0.0f};
    };
    const engine::Vector2 before = settingsCenter();
    engine::SafeAreaFitter::SetSafeArea({0.0f, 0.0f, static_cast<float>(kWidth), kHeight - kNotch});
    Frames(2);
    const engine::Vector2 after = settingsCenter();
    EXPECT_NEAR(before.y - after.y, kNotch, 1.0f) << "pixels, origin bottom-left";
    EXPECT_NEAR(before.x, after.x, 1.0f);
    Draw("main_panel_notch");

    ui->OpenPanel<WinPanel>(true, false);
    Seconds(0.6f);
    Draw("win_panel_notch");
    engine::SafeAreaFitter::ClearSafeArea();
    const Pixel top = At({20.0f, kHeight - 5.0f});
    EXPECT_GT(top.r, 200) << "the yellow background covers the strip under the notch";
    EXPECT_LT(top.b, 160);
}

} // namespace
