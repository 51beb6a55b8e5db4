// The cannon's bonus display: step index by thresholds, label text, bounce target and scroll speed.
#include "game/gameplay/ComboFeedback.h"

#include "RunUiFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"

using namespace game;
using namespace game::testing;

namespace {

// A value equal to a threshold has reached it, so 1.5 gives 2 while 1.4 gives 1. Below the first
// threshold the result is 0, and from the last one up it is 3, which is the size of the list and
// so one past its last valid position.
TEST(ComboFeedbackSteps, CountsTheThresholdsNotAboveTheValue) {
    const std::vector<float> steps{1.0f, 1.5f, 2.0f};
    struct Case {
        float value;
        int index;
    };
    for (const Case& c :
         {Case{0.5f, 0}, Case{1.0f, 1}, Case{1.4f, 1}, Case{1.5f, 2}, Case{2.0f, 3}, Case{5.0f, 3}})
        EXPECT_EQ(ComboFeedback::StepIndexFor(steps, c.value), c.index) << c.value;
}

class ComboFeedbackTest : public RunUiFixture {};

TEST_F(ComboFeedbackTest, ShowsTheMultiplierBouncesAndPlaysTheStepsBursts) {
    ComboFeedback* combo = nullptr;
    std::vector<UIParticleBurst*> bursts;
    {
        // Built as a screen is: every field set before the display wakes.
        engine::Runtime::ConstructionScope scope;
        engine::RectTransform* rect =
            UIFactory::Rect("Combo", &Root(), {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 200.0f});
        combo = rect->gameObject().AddComponent<ComboFeedback>();
        // Slot 0 is the label that stays on screen and slot 1 a copy that flashes over it. Each
        // slot's rectangle and text must belong together, as they share the index.
        combo->m_tmpRectArray[0] =
            UIFactory::Rect("Label", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 200.0f});
        combo->m_tmpArray[0] = UIFactory::Label(combo->m_tmpRectArray[0], "", 100.0f);
        combo->m_tmpRectArray[1] =
            UIFactory::Rect("Flash", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 200.0f});
        combo->m_tmpArray[1] = UIFactory::Label(combo->m_tmpRectArray[1], "", 100.0f);
        engine::RectTransform* backParent =
            UIFactory::Rect("BackParent", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 200.0f});
        combo->m_backScroll =
            UIFactory::Stretch("Back", backParent)->gameObject().AddComponent<engine::RawImage>();
        // One burst is made for each of the three thresholds.
        for (int i = 0; i < 3; ++i)
            bursts.push_back(UIParticleBurst::Create(rect, {}));
        combo->m_particleSystemArray = bursts;
        combo->m_valueStepArray = {1.0f, 1.5f, 2.0f};
        combo->m_minMaxScaleSize = {0.9f, 1.3f};
    }
    // Waking hides the label, and the first update shows it.
    EXPECT_FALSE(combo->m_tmpArray[0]->gameObject().activeSelf());

    // The value is 1.4, which passes the threshold 1.0 but not 1.5, so the index is 1. The text
    // keeps one decimal, which hides the rounding of the float sum.
    combo->UpdateCombo(0.1f * 4.0f + 1.0f);
    EXPECT_EQ(combo->currentLevelIndex(), 1);
    EXPECT_TRUE(combo->m_tmpArray[0]->gameObject().activeSelf());
    EXPECT_EQ(combo->m_tmpArray[0]->text(), "BONUS X1.4");
    EXPECT_EQ(combo->m_tmpArray[1]->text(), "BONUS X1.4");
    EXPECT_FLOAT_EQ(combo->backScrollSpeed(), -1.0f);
    // The expected target is 0.7 of the upper scale limit: 1.3 x 0.7 = 0.91.
    EXPECT_FLOAT_EQ(combo->targetScale(), 1.3f * 0.7f);
    EXPECT_EQ(bursts[0]->playCount(), 1);
    // Bursts play from the first up to and including the current index, so index 1 plays two of
    // them and leaves the third alone.
    EXPECT_EQ(bursts[1]->playCount(), 1);
    EXPECT_EQ(bursts[2]->playCount(), 0);

    Seconds(0.8f);
    // By 0.8 s the bounce has settled on its target and the flashing copy has faded out, leaving
    // the plain label in view.
    EXPECT_NEAR(combo->m_tmpRectArray[0]->transform().localScale().x, 1.3f * 0.7f, 1e-3f);
    EXPECT_NEAR(combo->m_tmpArray[1]->alpha(), 0.0f, 1e-3f);
    EXPECT_LT(combo->m_backScroll->uvRect().y, 1.0f);
}

} // namespace
