// The run screen's layout on several screen shapes, in the busiest moment of a run (fever, speed up, a
// skin collectible just taken, the first level's hint) and at the cannon's bonus: every element of the
// run's interface is on screen and out of the middle third, where the heads come; the fever title's
// and the bonus's flashes at their largest stay on screen; the fever glow hugs the edges.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/FeverEdgeGlow.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/CurrencyCounter.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ComboFeedback.h"
#include "game/gameplay/RunUiFixture.h"
#include "game/gameplay/SpeedGauge.h"

#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

const Shape kShapes[] = {
    {"720x1280", 720, 1280}, {"540x960", 540, 960}, {"1080x2400", 1080, 2400}, {"1280x720", 1280, 720}};

class RunScreenLayoutTest : public RunUiFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void Open(const Shape& shape) {
        width = static_cast<float>(shape.width);
        height = static_cast<float>(shape.height);
        engine::Canvas::SetScreenSizeOverride({width, height});
        runtime.input().SetScreenSize(shape.width, shape.height);
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        panel = ui->OpenPanel<GamePanel>(true, false);
        SetState(GameState::InGame);
        Seconds(0.7f);
    }

    engine::Rect Screen() const { return {0.0f, 0.0f, width, height}; }
    engine::Rect MiddleThird() const { return {0.0f, height / 3.0f, width, height / 3.0f}; }
    // Canvas units to pixels.
    float Scale() const { return engine::RectTransform::Of(panel->gameObject()).rootCanvas()->scaleFactor(); }

    // A text grown by `scale` about its middle, as wide as its words.
    engine::Rect Grown(const engine::Text& text, float scale) const {
        const engine::Rect rect = text.rectTransform().ScreenRect();
        const engine::Vector2 centre = rect.center();
        const float w = text.preferredWidth() * Scale() * scale;
        const float h = text.fontSize() * 1.2f * Scale() * scale;
        return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    }

    void ExpectPlaced(const std::string& what, const engine::Rect& rect) const {
        const engine::Rect screen = Screen();
        EXPECT_GE(rect.x, screen.x - 1.0f) << what;
        EXPECT_GE(rect.y, screen.y - 1.0f) << what;
        EXPECT_LE(rect.xMax(), screen.xMax() + 1.0f) << what;
        EXPECT_LE(rect.yMax(), screen.yMax() + 1.0f) << what;
        EXPECT_FALSE(rect.Overlaps(MiddleThird())) << what << " reaches into the middle third: y " << rect.y
                                                   << ".." << rect.yMax() << " of " << height;
    }

    float width = 0.0f;
    float height = 0.0f;
    MainSceneUIManager* ui = nullptr;
    GamePanel* panel = nullptr;
};

TEST_P(RunScreenLayoutTest, TheRunsInterfaceStaysOutOfTheMiddleThird) {
    {
        Open(GetParam());
        Level::OnCollectGemAction.Raise(0, 1200);
        Level::OnIncrementalSpeedTrigger.Raise(2.0f);
        Level::ShowTutoGameplayAction.Raise();
        panel->m_feverGauge->StartFever();
        Seconds(0.5f);

        const std::vector<std::pair<std::string, engine::RectTransform*>> elements = {
            {"level label", &panel->m_LevelCounterTxt->rectTransform()},
            {"gem counter", &engine::RectTransform::Of(panel->m_gemCurrencyCunter->gameObject())},
            {"collectible counter",
             &engine::RectTransform::Of(panel->m_CollectibleFinisherCounter->gameObject())},
            {"fever gauge", &engine::RectTransform::Of(panel->m_feverGauge->gameObject())},
            {"speed gauge", &engine::RectTransform::Of(panel->m_speedGauge->gameObject())},
            {"first level hint", &engine::RectTransform::Of(*panel->m_tutoGameplay)},
        };
        for (const auto& [what, rect] : elements)
            ExpectPlaced(what, rect->ScreenRect());
        // The fever title and its flash, which grows to three times the title.
        ExpectPlaced("fever title", Grown(*panel->m_feverGauge->m_feverTMP, 1.0f));
        ExpectPlaced("fever title flash", Grown(*panel->m_feverGauge->m_feverAddTxt, 3.0f));

        // Fever lights the edges only.
        const FeverEdgeGlow& glow = *panel->m_feverGlow;
        EXPECT_TRUE(glow.shown());
        EXPECT_GT(glow.group().alpha(), 0.9f);
        const float reach = FeverEdgeGlow::kWidth * Scale() + 1.0f;
        const auto& strips = glow.strips();
        EXPECT_LE(strips[0]->rectTransform().ScreenRect().xMax(), reach);
        EXPECT_GE(strips[1]->rectTransform().ScreenRect().x, width - reach);
        EXPECT_GE(strips[2]->rectTransform().ScreenRect().y, height - reach);
        EXPECT_LE(strips[3]->rectTransform().ScreenRect().yMax(), reach);
        Seconds(2.5f);
        EXPECT_FALSE(glow.shown()) << "the glow goes with the fever";

        // The cannon's bonus at its largest (multiplier 2: scale 1.3, its flash 2.3).
        panel->m_tutoGameplay->SetActive(false);
        SetState(GameState::Finisher);
        Finisher::onReachFinisherAction.Raise();
        Finisher::headCleanedAction.Raise(10);
        ExpectPlaced("bonus flash", Grown(*panel->m_finisherFeedback->m_tmpArray[1], 2.3f));
        Seconds(0.8f);
        ExpectPlaced("bonus", Grown(*panel->m_finisherFeedback->m_tmpArray[0], 1.3f));
        ASSERT_TRUE(panel->m_speedGauge->m_cannonTmp->gameObject().activeInHierarchy());
        ExpectPlaced("cannon power", panel->m_speedGauge->m_cannonTmp->rectTransform().ScreenRect());
    }
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& shape) {
    return "s" + std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RunScreenLayoutTest, ::testing::ValuesIn(kShapes), ShapeName);

} // namespace
