// Draws the two top bars alone over a sky backdrop through the real GL path (SDL's offscreen driver under
// CTest) and saves screens_top_canvases.png in the working directory for a look. Checks that the balance
// pill sits in the top-right corner and the settings button in the top-left one.
#include "GlScreenCapture.h"
#include "UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/OptionsTopCanvas.h"
#include "game/UI/UIFactory.h"
#include "support/MissingOnThisMachine.h"

using namespace game;
using namespace game::testing;

namespace {

class TopCanvasesGlTest : public UIFixture {
protected:
    void SetUp() override {
        if (std::string missing = screen.Open("top canvases"); !missing.empty())
            FOAMLANE_MISSING_ON_THIS_MACHINE(missing);
        engine::Canvas* sky = engine::Canvas::Create("Sky", -10);
        UIFactory::Backdrop("Sky", &sky->rectTransform(), engine::Color::FromHex(UIFactory::kSky))
            ->SetRaycastTarget(false);
        ui = MainSceneUIManager::Create();
        Frames(1);
    }
    void TearDown() override { screen.Close(); }

    AppHarness app{false};
    MainSceneUIManager* ui = nullptr;
    GlScreenCapture screen;
};

TEST_F(TopCanvasesGlTest, BothBarsInTheTopCorners) {
    ApplicationManager::AddSoftCurrency(12345);
    ApplicationManager::AddHardCurrency(8);
    ui->ShowTopCanvas<MoneyTopCanvas>();
    ui->ShowTopCanvas<OptionsTopCanvas>();
    Seconds(0.8f);
    screen.Draw("screens_top_canvases.png");

    // Top-right: the dark pill of the balance; top-left: the purple settings button (screen pixels,
    // origin bottom-left).
    const GlScreenCapture::Pixel pill = screen.At({440.0f, GlScreenCapture::kHeight - 27.0f});
    EXPECT_LT(pill.r + pill.g + pill.b, 400) << "the balance pill is dark";
    const GlScreenCapture::Pixel gear = screen.At({30.0f, GlScreenCapture::kHeight - 57.0f});
    EXPECT_GT(gear.b, gear.g + 40) << "the settings button is purple";

    // Under a notch the bars move down with the safe area.
    engine::SafeAreaFitter::SetSafeArea({0.0f, 0.0f, 540.0f, GlScreenCapture::kHeight - 60.0f});
    Frames(2);
    screen.Draw("screens_top_canvases_notch.png");
    engine::SafeAreaFitter::ClearSafeArea();
    const GlScreenCapture::Pixel above = screen.At({440.0f, GlScreenCapture::kHeight - 27.0f});
    EXPECT_GT(above.b, 200) << "only sky above the safe area";
    const GlScreenCapture::Pixel lowered = screen.At({440.0f, GlScreenCapture::kHeight - 87.0f});
    EXPECT_LT(lowered.r + lowered.g + lowered.b, 400) << "the pill moved down";
    Frames(1);

    ApplicationManager::AddSoftCurrency(1000000);
    Seconds(0.4f);
    screen.Draw("screens_top_canvases_counting.png");
}

} // namespace
