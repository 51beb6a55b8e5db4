// The giant teeth: dirt pieces coming off with the rubbing, the single cleaned event, the multiplier
// label and the preview highlight.
#include "FinisherTestSupport.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/gameplay/WorldLabel.h"

#include <gtest/gtest.h>

namespace {

using finisher_test::FinisherFixture;
using game::FinisherTooth;

// Each test gets a launched application and a record of the cleaned events raised during it. Tests
// drive a tooth either through RubTo, which goes through the dirt thresholds, or by calling
// setToothCleaned directly, which skips the rubbing.
class FinisherToothTest : public FinisherFixture {
protected:
    void SetUp() override {
        Launch();
        token = FinisherTooth::OnToothCleanedAction.AddCallable(
            [this](FinisherTooth* t) { cleaned.push_back(t); });
    }
    // The action belongs to the class and not to one tooth, so the subscription would outlive the
    // test. The callback captures this fixture and would then push into a destroyed vector.
    void TearDown() override { FinisherTooth::OnToothCleanedAction.RemoveCallable(token); }

    // Sets the accumulated rubbing as the finisher does, then applies it.
    static void RubTo(FinisherTooth& tooth, float value) {
        // The value is the total so far, not an increment: RubTo 0.24 followed by RubTo 0.25 adds
        // only 0.01 of rubbing.
        tooth.cleaningValue = value;
        tooth.ProgressiveToothClean();
    }

    uint64_t token = 0;
    std::vector<FinisherTooth*> cleaned;
};

TEST_F(FinisherToothTest, FourPiecesComeOffAtTheFirstRubAndEachQuarterAndTheToothIsCleanAtThreeQuarters) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 4);
    ASSERT_NE(tooth, nullptr);
    EXPECT_FLOAT_EQ(tooth->percentToCleanByDirts(), 0.25f);

    struct Step {
        float value;
        int piecesOff;
        bool clean;
    };
    // With four pieces a threshold sits every 0.25, but the first piece goes at any value above
    // zero. So 0.24 has one piece off, 0.25 has two, and 0.75 takes the fourth and cleans the
    // tooth. The rows share one tooth, so their values must rise.
    const Step steps[] = {
        {0.0f, 0, false},  {0.01f, 1, false}, {0.24f, 1, false}, {0.25f, 2, false},
        {0.49f, 2, false}, {0.5f, 3, false},  {0.74f, 3, false}, {0.75f, 4, true},
    };
    for (const Step& step : steps) {
        RubTo(*tooth, step.value);
        EXPECT_EQ(tooth->dirtRemoveIndex(), step.piecesOff) << "at " << step.value;
        EXPECT_EQ(tooth->toothIsCleaned, step.clean) << "at " << step.value;
        // While the tooth is dirty the overlay opacity is one minus the rubbing, for instance 0.76
        // at 0.24. The clean step is left out because the fade of the clean feedback drives the
        // overlay from then on.
        if (!step.clean) {
            EXPECT_FLOAT_EQ(Overlay(*tooth), 1.0f - step.value) << "at " << step.value;
        }
    }
    ASSERT_EQ(cleaned.size(), 1u);
    EXPECT_EQ(cleaned[0], tooth);

    // Rubbing on after the tooth is clean changes nothing and raises nothing.
    RubTo(*tooth, 1.0f);
    EXPECT_EQ(tooth->dirtRemoveIndex(), 4);
    EXPECT_EQ(cleaned.size(), 1u);
}

TEST_F(FinisherToothTest, OneLargeRubRemovesSeveralPiecesInTheSameStep) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 4);
    // 0.6 passes the thresholds at zero, 0.25 and 0.5 in one call but not the one at 0.75, so
    // three pieces go and no event is raised.
    RubTo(*tooth, 0.6f);
    EXPECT_EQ(tooth->dirtRemoveIndex(), 3);
    EXPECT_FALSE(tooth->toothIsCleaned);
    EXPECT_TRUE(cleaned.empty());

    // The removed pieces shrink to nothing over 0.2 s; the fourth stays.
    RunSeconds(0.3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(tooth->m_dirts[static_cast<size_t>(i)]->localScale().x, 0.0f, 1e-4f) << "piece " << i;
    EXPECT_FLOAT_EQ(tooth->m_dirts[3]->localScale().x, 1.0f);
}

// Each piece that comes off leaves a puff where it sat, so the rub shows as dirt flying off.
TEST_F(FinisherToothTest, EachPieceThatComesOffPuffsWhereItSat) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 3);
    // The pieces sit at x -0.5, 0 and 0.5, so the position of the puff tells which piece it was
    // played for.
    for (int i = 0; i < 3; ++i)
        tooth->m_dirts[static_cast<size_t>(i)]->SetLocalPosition(
            {-0.5f + 0.5f * static_cast<float>(i), 0.3f, 0.4f});
    auto* puff =
        engine::GameObject::Create("Puff", &tooth->transform())->AddComponent<engine::ParticleSystem>();
    // With looping and timed emission off, a rise in the count comes from the tooth. The five
    // second lifetime keeps the first puff's particles alive for the second comparison.
    puff->playOnAwake = false;
    puff->loop = false;
    puff->rateOverTime = 0.0f;
    puff->simulationSpace = engine::ParticleSpace::World;
    puff->startLifetime = {5.0f, 5.0f};
    puff->startSpeed = {0.0f, 0.0f};
    tooth->m_dirtOffFX = puff;

    RubTo(*tooth, 0.01f);
    EXPECT_GT(puff->particleCount(), 0);
    EXPECT_NEAR(glm::length(puff->transform().position() - tooth->m_dirts[0]->position()), 0.0f, 1e-4f);
    const int afterOne = puff->particleCount();
    // Three pieces put the thresholds a third apart, so 0.4 passes 0.333 but not 0.667 and only
    // the second piece comes off.
    RubTo(*tooth, 0.4f);
    EXPECT_GT(puff->particleCount(), afterOne);
    EXPECT_NEAR(glm::length(puff->transform().position() - tooth->m_dirts[1]->position()), 0.0f, 1e-4f);
}

TEST_F(FinisherToothTest, ASinglePieceComesOffAtTheFirstRub) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 1);
    // The only piece is also the last one, so any rubbing above zero cleans the tooth.
    RubTo(*tooth, 0.05f);
    EXPECT_TRUE(tooth->toothIsCleaned);
    EXPECT_EQ(cleaned.size(), 1u);
}

TEST_F(FinisherToothTest, CleaningACleanToothChangesNothingAndRaisesNothing) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 4);
    tooth->multiplierValue = 2;
    tooth->setToothCleaned();
    ASSERT_EQ(cleaned.size(), 1u);
    EXPECT_FLOAT_EQ(tooth->cleaneValueUpgrade(), 1.0f);
    const std::string label = tooth->multiplierLabelText();

    // A different multiplier makes a repeated clean visible: the label would change from the text
    // saved above.
    tooth->multiplierValue = 5;
    tooth->setToothCleaned();
    EXPECT_EQ(cleaned.size(), 1u);
    EXPECT_EQ(tooth->multiplierLabelText(), label);
}

TEST_F(FinisherToothTest, TheCleanFeedbackShowsTheMultiplierInItsColourAndFadesTheOverlay) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 4);
    tooth->multiplierValue = 3;
    tooth->setToothCleaned();
    EXPECT_EQ(tooth->multiplierLabelText(), "X3");
    // Colours are indexed from zero and multipliers from one, so X3 takes entry 2, which is blue.
    EXPECT_EQ(tooth->multiplierLabelColor(), finisher_test::MultiplierColors()[2]);
    if (game::WorldLabel* label = tooth->multiplierLabel()) {
        EXPECT_EQ(label->text().text(), "X3");
    }

    RunSeconds(1.1f);
    EXPECT_NEAR(Overlay(*tooth), 0.0f, 1e-4f);
    // The label grew from its authored scale (0) to 1.
    EXPECT_NEAR(tooth->labelScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(tooth->m_texpMultiplier->localScale().x, 1.0f, 1e-4f);
}

TEST_F(FinisherToothTest, ATemplateLabelHookReceivesTheTextAndColourInsteadOfAWorldLabel) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 4);
    std::vector<std::pair<std::string, engine::Color>> shown;
    // The hook has to be in place before the tooth is cleaned, since that call shows the label.
    tooth->showMultiplierLabel = [&shown](const std::string& text, engine::Color color) {
        shown.emplace_back(text, color);
    };
    tooth->multiplierValue = 3;
    tooth->setToothCleaned();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "X3");
    EXPECT_EQ(shown[0].second, finisher_test::MultiplierColors()[2]);
    EXPECT_EQ(tooth->multiplierLabel(), nullptr);
}

TEST_F(FinisherToothTest, TheWinningToothPulsesBetweenOneAndOneAndAFifth) {
    // The curve rises from 0 to 1 at its middle key and returns to 0, which the pulse turns into
    // scales from 1 to 1.2 and back.
    config.game.animCurvePreviewTeeth.keys = {
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 2);
    tooth->setToothCleaned();
    RunSeconds(0.3f);
    tooth->SetAnimBounceMultiplier();
    // Both start outside the expected range, so the first sampled frame replaces them.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Run(1);
        float s = tooth->transform().localScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
        EXPECT_FLOAT_EQ(tooth->labelScale(), s);
    }
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 1.2f + 1e-4f);
    // Frames may fall on either side of the exact peak, so reaching 1.15 is enough to prove the
    // pulse.
    EXPECT_GT(high, 1.15f);
}

TEST_F(FinisherToothTest, ThePreviewSetsTheThirdMaterial) {
    FinisherTooth* tooth = BuildTooth({0, 0, 0}, 2);
    tooth->SetValueMatPreview(0.4f);
    EXPECT_FLOAT_EQ(tooth->m_toothMeshRend->materials()[2]->GetFloat("_Opacity"), 0.4f);
    // The overlay is the first material and must keep its full opacity while the preview changes
    // the third.
    EXPECT_FLOAT_EQ(Overlay(*tooth), 1.0f);
}

} // namespace
