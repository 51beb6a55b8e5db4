// The fever rules held by the gauge: steps, clamping, the start on the displayed fill, the state gate,
// the revive start, the drain and its end, and the mission counter.
#include "game/gameplay/CircularFeverGauge.h"

#include "RunUiFixture.h"
#include "engine/ui/Image.h"
#include "game/UI/UIFactory.h"
#include "game/core/GameDatas.h"

#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// Builds a small gauge by hand and records each fever change in feverEvents, so a test can check
// both how many changes were raised and in which order.
class CircularFeverGaugeTest : public RunUiFixture {
protected:
    CircularFeverGaugeTest() {
        {
            // The scope holds back waking until it closes, so the gauge finds its images already
            // assigned. It therefore has to end before the gauge is used below.
            engine::Runtime::ConstructionScope scope;
            engine::RectTransform* rect =
                UIFactory::Rect("Gauge", &Root(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
            engine::Image* fill =
                UIFactory::Image("Fill", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}, {});
            // The fill amount of an image shows just in the Filled type; other types draw the
            // whole picture whatever the amount.
            fill->SetType(engine::Image::Type::Filled);
            engine::Image* back =
                UIFactory::Image("Back", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {});
            gauge = rect->gameObject().AddComponent<CircularFeverGauge>();
            // One image serves as both the mask and its background here, so both fields are set
            // without building a further object.
            gauge->m_fillMaskImg = fill;
            gauge->m_fillBackColorImg = fill;
            gauge->m_iconBackImg = back;
        }
        CircularFeverGauge::OnFeverStatusChangeAction.Add<&CircularFeverGaugeTest::OnFever>(this);
        // Resetting after the listener is added puts the gauge in a known empty state. On an idle
        // gauge it raises no fever event, which the tests that expect an empty list rely on.
        gauge->ResetAll();
    }
    ~CircularFeverGaugeTest() override {
        // The event is static and outlives the fixture. Left registered, this object would be
        // called after its destruction by the next test that raises the event.
        CircularFeverGauge::OnFeverStatusChangeAction.Remove<&CircularFeverGaugeTest::OnFever>(this);
    }
    void OnFever(bool on) { feverEvents.push_back(on); }

    CircularFeverGauge* gauge = nullptr;
    std::vector<bool> feverEvents;
};

TEST_F(CircularFeverGaugeTest, TakesItsStepCountAndDurationFromTheConfiguration) {
    EXPECT_EQ(gauge->m_incCountToMaxFill, 4);
    // A step is one divided by the step count: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(gauge->feverIncreaseValue(), 0.25f);
    EXPECT_FLOAT_EQ(gauge->m_feverDuration, 2.0f);
}

TEST_F(CircularFeverGaugeTest, FourthHappyBrushStartsFeverOnceTheShownFillReaches099) {
    SetState(GameState::InGame);
    for (int i = 0; i < 3; ++i) {
        // A value of -1 asks for one ordinary step instead of a given fill, so three calls aim at
        // 0.75. With these flags the shown fill moves there over time.
        gauge->UpdateGaugeFill(-1.0f, false, true);
        Frames(2);
    }
    // The wait lets the shown fill catch up with its target before the last step is added.
    Seconds(0.6f);
    EXPECT_NEAR(gauge->fillAmount(), 0.75f, 1e-4f);
    EXPECT_FALSE(gauge->feverModeActive());

    gauge->UpdateGaugeFill(-1.0f, false, true);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 1.0f);
    // The target is full at once, the gauge on screen is not: no fever yet.
    Frames(1);
    EXPECT_LT(gauge->fillAmount(), 0.99f);
    EXPECT_FALSE(gauge->feverModeActive());
    // Fever follows the shown fill: it starts within a frame of the fill reaching the mark.
    int framesFullWithoutFever = 0;
    // The frame limit ends the wait if fever does not come, so the test fails instead of hanging.
    for (int frame = 0; frame < 45 && !gauge->feverModeActive(); ++frame) {
        Frames(1);
        if (!gauge->feverModeActive() && gauge->fillAmount() >= 0.99f)
            ++framesFullWithoutFever;
    }
    // One frame of delay is allowed, because the fill can reach the mark after that frame's fever
    // check has been made.
    EXPECT_LE(framesFullWithoutFever, 1);
    EXPECT_TRUE(gauge->feverModeActive());
    EXPECT_EQ(feverEvents, std::vector<bool>{true});
}

TEST_F(CircularFeverGaugeTest, StepsBeyondAFullGaugeClampAtOne) {
    // Outside a run the gauge fills but never starts fever.
    for (int i = 0; i < 7; ++i)
        gauge->UpdateGaugeFill(-1.0f, true, false);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    // A fill given outright is held to one in the same way as added steps.
    gauge->UpdateGaugeFill(3.0f, true, false);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 1.0f);
    Frames(3);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_TRUE(feverEvents.empty());
}

TEST_F(CircularFeverGaugeTest, FeverStartsOnlyInARun) {
    for (GameState state : {GameState::InMenu, GameState::Finisher, GameState::EndGame}) {
        SetState(state);
        // Fever can be asked for directly or through the level's static action. Both ways must
        // respect the state, so both are tried in each one.
        gauge->StartFever();
        Level::StartFeverModeAction.Raise();
        EXPECT_FALSE(gauge->feverModeActive());
    }
    EXPECT_TRUE(feverEvents.empty());
}

TEST_F(CircularFeverGaugeTest, ReviveStartsFeverAtOnceWhateverTheFill) {
    SetState(GameState::InGame);
    // The gauge stands at 0.25 when the action comes. Fever does not wait for a full gauge here
    // but sets the shown fill to 1 itself.
    gauge->UpdateGaugeFill(-1.0f, true, false);
    Level::StartFeverModeAction.Raise();
    EXPECT_TRUE(gauge->feverModeActive());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    EXPECT_EQ(feverEvents, std::vector<bool>{true});
}

TEST_F(CircularFeverGaugeTest, FeverIgnoresStepsDrainsAndEndsWithFalse) {
    SetState(GameState::InGame);
    gauge->StartFever();
    Seconds(1.0f);
    // The fill shows the time left: after 1 s of the 2 s fever half remains.
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.05f);
    // Had these been obeyed, the step would have given 0.75 and the explicit value 0. The drain
    // alone drives the fill during fever.
    gauge->UpdateGaugeFill(-1.0f, true, false);
    gauge->UpdateGaugeFill(0.0f, true, false);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.05f);

    // The total is 2.1 s, just past the fever's end. The fill must be exactly empty and the false
    // event raised once.
    Seconds(1.1f);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.0f);
    EXPECT_EQ(feverEvents, (std::vector<bool>{true, false}));

    // The gauge fills from empty again after the fever.
    gauge->UpdateGaugeFill(-1.0f, true, false);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.25f);
    Frames(2);
    EXPECT_FALSE(gauge->feverModeActive());
}

TEST_F(CircularFeverGaugeTest, FeverCountsForTheDailyMissionsOnlyOnceMissionsAreUnlocked) {
    SetState(GameState::InGame);
    GameDatas& datas = *app.datas;
    datas.SetMissionUnlocked(false);
    gauge->StartFever();
    EXPECT_EQ(datas.dailySessionFeverCount(), 0);

    // The reset ends the running fever, so the next StartFever begins a new one that can be
    // counted.
    gauge->ResetAll();
    datas.SetMissionUnlocked(true);
    gauge->StartFever();
    EXPECT_EQ(datas.dailySessionFeverCount(), 1);
}

TEST_F(CircularFeverGaugeTest, BrokenComboFlashesTheBackgroundsAndEndsTheFlash) {
    gauge->m_badColor = {1.0f, 0.0f, 0.0f, 1.0f};
    gauge->CancelGaugeFX();
    EXPECT_TRUE(gauge->inCancelAnimation());
    // The colour is sampled in the middle of the flash, where the background should be very close
    // to the bad colour. At 0.75 s in all the flash must be over.
    Seconds(0.35f);
    const engine::Color flash = gauge->m_iconBackImg->color();
    EXPECT_NEAR(flash.r, 1.0f, 0.02f);
    EXPECT_NEAR(flash.g, 0.0f, 0.02f);
    EXPECT_NEAR(flash.b, 0.0f, 0.02f);
    Seconds(0.4f);
    EXPECT_FALSE(gauge->inCancelAnimation());
}

TEST_F(CircularFeverGaugeTest, DrainOverTimeEmptiesAnIdleGauge) {
    gauge->m_gaugeDecreaseOnTime = true;
    gauge->m_gaugeDecreaseSpeed = 0.5f;
    gauge->UpdateGaugeFill(0.5f, true, false);
    Seconds(0.5f);
    // Draining 0.5 per second for half a second takes 0.25 off the starting 0.5. Another second
    // would take it to -0.25, so the last check shows that it stops at zero.
    EXPECT_NEAR(gauge->fillAmount(), 0.25f, 0.03f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.0f);
}

} // namespace
