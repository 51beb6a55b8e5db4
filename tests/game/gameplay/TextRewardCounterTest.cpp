// The praise word: looked up from the configured list by streak, popped over the head, gone after its
// rise.
#include "game/gameplay/TextRewardCounter.h"

#include "RunUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/TextReward.h"

using namespace game;
using namespace game::testing;

namespace {

TEST(TextRewardLookup, TheLastEntryForTheStreakWinsAndNoMatchIsEmpty) {
    const std::vector<TextReward> rewards{{3, "NICE"}, {5, "GREAT"}, {5, "AWESOME"}};
    EXPECT_EQ(TextRewardCounter::RewardTextFor(rewards, 3), "NICE");
    EXPECT_EQ(TextRewardCounter::RewardTextFor(rewards, 5), "AWESOME");
    for (int streak : {0, 1, 4, 6})
        EXPECT_EQ(TextRewardCounter::RewardTextFor(rewards, streak), "") << streak;
}

class TextRewardCounterTest : public RunUiFixture {
protected:
    TextRewardCounterTest() {
        app.config.game.textReward = {{3, "NICE"}, {5, "GREAT"}};
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform().SetPosition({0.0f, 2.0f, 8.0f});
        cameraObject->transform().SetRotation(engine::math::LookRotation({0.0f, -0.2f, -1.0f}));
        manager->camera = cameraObject->AddComponent<engine::Camera>();
        head = engine::GameObject::Create("Head");
        counter = head->AddComponent<TextRewardCounter>();
    }
    engine::GameObject* head = nullptr;
    TextRewardCounter* counter = nullptr;
};

TEST_F(TextRewardCounterTest, ThirdAndFifthGoodHeadsShowTheirWords) {
    const char* expected[] = {"", "", "NICE", "", "GREAT"};
    for (int streak = 1; streak <= 5; ++streak) {
        level->SetCounterReward(streak);
        counter->SetRewardTxt();
        ASSERT_NE(counter->lastLabel(), nullptr);
        EXPECT_EQ(counter->lastLabel()->text().text(), expected[streak - 1]) << streak;
    }
}

TEST_F(TextRewardCounterTest, TheWordRisesFadesAndIsDestroyed) {
    level->SetCounterReward(3);
    counter->SetRewardTxt();
    WorldLabel* label = counter->lastLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    const float startY = label->rect().anchoredPosition().y;
    Seconds(0.75f);
    ASSERT_NE(counter->lastLabel(), nullptr);
    EXPECT_GT(label->rect().anchoredPosition().y, startY + 50.0f);
    EXPECT_NEAR(label->rect().transform().localScale().x, counter->m_popCounterScale, 1e-3f);
    Seconds(0.9f);
    EXPECT_EQ(counter->lastLabel(), nullptr);
}

} // namespace
