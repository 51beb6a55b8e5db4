// The cannon's power bar: width from the ratio, the "MAX" overlay's fades, the tap burst and the reset.
#include "game/finisher/CannonGauge.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UITestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

class CannonGaugeTest : public UIFixture {
protected:
    CannonGaugeTest() {
        engine::Canvas* canvas = engine::Canvas::Create("Canvas", 0);
        // Built as a screen is: every field set before the gauge wakes.
        engine::Runtime::ConstructionScope scope;
        // The root is 100 wide, so the bar's width in units reads as a percentage: a ratio of 0.99
        // gives 99.
        engine::RectTransform* root =
            UIFactory::Rect("Cannon", &canvas->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 10.0f});
        gauge = root->gameObject().AddComponent<CannonGauge>();
        bar = UIFactory::Rect("Bar", root, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 10.0f});
        max = UIFactory::Rect("Max", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 10.0f})
                  ->gameObject()
                  .AddComponent<engine::CanvasGroup>();
        fxImg = UIFactory::Image("FX", root, {1.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, 5.0f}, {});
        gauge->m_gaugeRectTfm = bar;
        gauge->m_maxCanvasGroup = max;
        gauge->m_fxEnd = &fxImg->rectTransform();
        gauge->m_fxImg = fxImg;
        // The burst grows from 10 to 30. With the linear curve, its height halfway through is 20.
        gauge->m_fxSizeXArray = {10.0f, 30.0f};
        gauge->m_fxSizeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    // The burst's size range drives the image's height, despite the X in the field's name; the
    // width stays at 8.
    float FxHeight() const { return fxImg->rectTransform().sizeDelta().y; }

    CannonGauge* gauge = nullptr;
    engine::RectTransform* bar = nullptr;
    engine::CanvasGroup* max = nullptr;
    engine::Image* fxImg = nullptr;
};

TEST_F(CannonGaugeTest, StartsEmptyWithTheOverlayAndBurstHidden) {
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 10.0f);
    EXPECT_FLOAT_EQ(max->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(fxImg->alpha(), 0.0f);
}

TEST_F(CannonGaugeTest, BarWidthFollowsTheRatioAndTheOverlayFadesAtFull) {
    gauge->UpdateGauge(0.99f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 99.0f);
    // Time passes before the check, so an overlay that began to fade in just below full would
    // show.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(max->alpha(), 0.0f);

    gauge->UpdateGauge(1.0f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 10.0f);
    Seconds(0.5f);
    EXPECT_NEAR(max->alpha(), 0.5f, 0.05f);
    // Still full: the fade under way goes on.
    gauge->UpdateGauge(1.0f);
    // The fade in lasts one second. The two waits add up to 1.05, so full alpha is reached only if
    // the repeated call did not restart the fade.
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(max->alpha(), 1.0f);

    gauge->UpdateGauge(0.5f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 50.0f);
    // Fading out is quicker: half gone after a quarter of a second and finished within 0.55.
    Seconds(0.25f);
    EXPECT_NEAR(max->alpha(), 0.5f, 0.06f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(max->alpha(), 0.0f);
}

TEST_F(CannonGaugeTest, WithoutAnimationTheOverlaySwitchesAtOnce) {
    gauge->UpdateGauge(1.0f, false);
    // No frame has run since the call, so the alpha must be set directly.
    EXPECT_FLOAT_EQ(max->alpha(), 1.0f);
    gauge->UpdateGauge(0.2f, false);
    EXPECT_FLOAT_EQ(max->alpha(), 0.0f);
}

TEST_F(CannonGaugeTest, ASecondTapRestartsTheBurstFromItsStartHeight) {
    gauge->OnTapFX();
    EXPECT_FLOAT_EQ(FxHeight(), 10.0f);
    EXPECT_FLOAT_EQ(fxImg->alpha(), 1.0f);
    Seconds(0.25f);
    EXPECT_GT(FxHeight(), 15.0f);
    EXPECT_LT(FxHeight(), 25.0f);

    gauge->OnTapFX();
    EXPECT_FLOAT_EQ(FxHeight(), 10.0f);
    // The first burst would be over by now, 0.55 seconds after its tap. A height still under 30
    // shows that the second tap started it afresh.
    Seconds(0.3f);
    EXPECT_LT(FxHeight(), 30.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(FxHeight(), 30.0f);
    EXPECT_FLOAT_EQ(fxImg->rectTransform().sizeDelta().x, 8.0f);
}

TEST_F(CannonGaugeTest, ResetEmptiesHidesAndStopsTheBurst) {
    gauge->UpdateGauge(1.0f, false);
    gauge->OnTapFX();
    // Two frames put the burst under way, so the reset has something to stop.
    Frames(2);
    gauge->ResetAll();
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 0.0f);
    EXPECT_FLOAT_EQ(max->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(fxImg->alpha(), 0.0f);
    // The height left by the reset is not prescribed, only that it stays put: a burst still
    // running would change it during the next half second.
    const float height = FxHeight();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(FxHeight(), height);
}

} // namespace
