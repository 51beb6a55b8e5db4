// The two speed displays: the gauge's fill, badge and font by level, and the text display's label,
// badge and font size.
#include "RunUiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/gameplay/SpeedFeedback.h"
#include "game/gameplay/SpeedGauge.h"

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

// Checks both speed displays by passing levels to UpdateSpeed and reading back what is shown. The
// gauge tests share the one built here, with a top speed of 9 and three fonts, while the feedback
// test wires up its own display. Each table runs against a single display, so a row also checks
// the change from the row before. That is why the reset to level 0 comes last, after the badge has
// been shown.
class SpeedGaugeTest : public RunUiFixture {
protected:
    SpeedGaugeTest() {
        engine::Runtime::ConstructionScope scope;
        engine::RectTransform* rect =
            UIFactory::Rect("Speed", &Root(), {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 100.0f});
        gauge = rect->gameObject().AddComponent<SpeedGauge>();
        gauge->m_tmp =
            UIFactory::Label("Title", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 80.0f}, "", 60.0f);
        gauge->m_gaugeFill = UIFactory::Image("Fill", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 20.0f}, {});
        gauge->m_gaugeFill->SetType(engine::Image::Type::Filled);
        gauge->m_maxText =
            UIFactory::Label("Max", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f}, "MAX", 40.0f);
        gauge->m_maxText->SetAlpha(0.0f);
        // The entries are told apart by their size alone. The tests look only at the index chosen:
        // 0 at the start, 1 in the middle and 2 at the top.
        gauge->m_fontAssetArray = {{50.0f, {}}, {60.0f, {}}, {70.0f, {}}};
        gauge->m_maxSpeed = 9;
    }
    SpeedGauge* gauge = nullptr;
};

TEST_F(SpeedGaugeTest, FillBadgeAndFontFollowTheLevel) {
    struct Case {
        int level;
        float fill;
        float shownFill;
        float badgeAlpha;
        int font;
    };
    // The fill counts from level 1, so it fits (level - 1) / (9 - 1): level 5 gives 4 / 8 = 0.5,
    // level 9 gives 1, and level 0 gives -1 / 8 = -0.125. The requested fill keeps the negative
    // value and only the drawn one stops at 0.
    const Case cases[] = {
        {1, 0.0f, 0.0f, 0.0f, 0},
        {5, 0.5f, 0.5f, 0.0f, 1},
        {9, 1.0f, 1.0f, 1.0f, 2},
        // A reset asks for a fill below 0, drawn as empty; the badge goes.
        {0, -0.125f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        // Without animation the values hold at once, so no time has to pass before the checks.
        gauge->UpdateSpeed(c.level, false);
        EXPECT_FLOAT_EQ(gauge->targetFill(), c.fill) << c.level;
        EXPECT_FLOAT_EQ(gauge->m_gaugeFill->fillAmount(), c.shownFill) << c.level;
        EXPECT_FLOAT_EQ(gauge->m_maxText->alpha(), c.badgeAlpha) << c.level;
        EXPECT_EQ(gauge->fontIndex(), c.font) << c.level;
        // A reset keeps its level 0 inside but reads as the starting speed.
        EXPECT_EQ(gauge->m_tmp->text(), "SPEED X" + std::to_string(std::max(c.level, 1)));
        EXPECT_EQ(gauge->lastPower(), c.level);
    }
}

TEST_F(SpeedGaugeTest, AnimatedBadgeFadesInOverASecondAndOutOverHalf) {
    // Halfway through the fade the alpha is only held to a band from 0.3 to 0.7, which leaves room
    // for frame timing. After 1.1 seconds in total it must be exactly 1.
    gauge->UpdateSpeed(9, true);
    Seconds(0.5f);
    EXPECT_GT(gauge->m_maxText->alpha(), 0.3f);
    EXPECT_LT(gauge->m_maxText->alpha(), 0.7f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(gauge->m_maxText->alpha(), 1.0f);
    // One level below the top is enough to send the badge away. The wait of 0.55 seconds is just
    // over the half second, so a fade out as slow as the fade in would fail here.
    gauge->UpdateSpeed(8, true);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(gauge->m_maxText->alpha(), 0.0f);
}

TEST_F(SpeedGaugeTest, EnablingShowsLevelOne) {
    // Level 7 leaves a filled gauge behind, so the checks can only pass if enabling really resets
    // it. It goes back to level 1, not to the 0 of a reset.
    gauge->UpdateSpeed(7, false);
    gauge->gameObject().SetActive(false);
    gauge->gameObject().SetActive(true);
    EXPECT_EQ(gauge->lastPower(), 1);
    EXPECT_FLOAT_EQ(gauge->m_gaugeFill->fillAmount(), 0.0f);
}

class SpeedFeedbackTest : public RunUiFixture {};

TEST_F(SpeedFeedbackTest, LabelUntilTheTopLevelThenTheBadge) {
    SpeedFeedback* feedback = nullptr;
    {
        engine::Runtime::ConstructionScope scope;
        engine::RectTransform* rect =
            UIFactory::Rect("Speed", &Root(), {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 100.0f});
        feedback = rect->gameObject().AddComponent<SpeedFeedback>();
        feedback->m_speedRectTfm =
            UIFactory::Rect("Label", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 80.0f});
        feedback->m_speedTMP[0] = UIFactory::Label(feedback->m_speedRectTfm, "", 60.0f);
        feedback->m_speedMaxRectTfm =
            UIFactory::Rect("Max", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 80.0f});
        feedback->m_fontAssetArray = {{}, {}, {}};
        feedback->m_minFontSize = 60.0f;
        feedback->m_maxFontSize = 96.0f;
    }
    struct Case {
        int level;
        bool label;
        int font;
        float size;
    };
    // The sizes fit 60 + 36 * level / 9, so level 1 gives 64 and level 3 gives 72. Level 12 would
    // give 108 but stays at the maximum of 96.
    const Case cases[] = {{1, true, 0, 64.0f},
                          {3, true, 1, 72.0f},
                          {9, false, 2, 96.0f},
                          {12, false, 2, 96.0f},
                          // A reset: level 0, still read as X1.
                          {0, true, 0, 60.0f}};
    for (const Case& c : cases) {
        // This call asks for animation, yet the label, badge, font and size are checked with no
        // time passing, so they must change within the call.
        feedback->UpdateSpeed(c.level, true);
        EXPECT_EQ(feedback->labelShown(), c.label) << c.level;
        EXPECT_EQ(feedback->badgeShown(), !c.label) << c.level;
        EXPECT_EQ(feedback->m_speedMaxRectTfm->gameObject().activeSelf(), !c.label) << c.level;
        EXPECT_EQ(feedback->fontIndex(), c.font) << c.level;
        EXPECT_FLOAT_EQ(feedback->fontSize(), c.size) << c.level;
        EXPECT_EQ(feedback->m_speedTMP[0]->text(), "SPEED X" + std::to_string(std::max(c.level, 1)));
    }
}

} // namespace
