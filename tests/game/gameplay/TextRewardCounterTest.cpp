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

// Covers the praise word from choosing it to its end on screen. The lookup is a static function
// tested on a plain list: the streak must match exactly, so 4 finds nothing between 3 and 5, and
// of two entries for 5 the later one wins. The other tests set the streak on the level, ask the
// counter for its word and follow the label it creates through its rise, fade and removal.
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
        // The view points slightly down towards the head at the origin. From height 2 and 8 units
        // away, a slope of 0.2 brings the line of sight to 2 - 1.6 = 0.4 there, so the head is
        // near the middle of the picture.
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
        // A streak without a word still creates a label, only with empty text, so the pointer is
        // expected to be set for all five streaks.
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
    // The raw label pointer is only good while the counter still reports a label, so this is
    // asserted before the label is read again. After the second wait, 1.65 seconds in all, it is
    // no longer touched.
    ASSERT_NE(counter->lastLabel(), nullptr);
    EXPECT_GT(label->rect().anchoredPosition().y, startY + 50.0f);
    EXPECT_NEAR(label->rect().transform().localScale().x, counter->m_popCounterScale, 1e-3f);
    Seconds(0.9f);
    EXPECT_EQ(counter->lastLabel(), nullptr);
}

// The words pop under the middle of the screen, where the heads still to come are, and stay whole in
// their zone as they grow, turn and rise, a long one made smaller to fit.
TEST_F(TextRewardCounterTest, TheWordStaysWholeInItsZoneUnderTheMiddleThird) {
    const engine::Rect screen = WorldLabel::SafeZone(0.0f);
    const engine::Rect zone = TextRewardCounter::WordZone();
    // Screen y grows upwards, so the lowest third ends at y plus a third of the height. The half
    // unit is room for rounding.
    EXPECT_LE(zone.yMax(), screen.y + screen.height / 3.0f + 0.5f);
    EXPECT_GE(zone.x, screen.x);
    EXPECT_LE(zone.xMax(), screen.xMax());

    app.config.game.textReward = {{1, "UNBELIEVABLY SPARKLING!"}, {2, "WOW"}};
    for (int streak : {1, 2}) {
        SCOPED_TRACE(streak);
        level->SetCounterReward(streak);
        counter->SetRewardTxt();
        // A handle is used because the label may be destroyed during the steps below. It then
        // turns empty and ends the loop, where a raw pointer would dangle.
        engine::Handle<WorldLabel> label = counter->lastLabel();
        ASSERT_TRUE(label);
        for (int step = 0; step < 14 && label; ++step) {
            const engine::Rect box = label->Bounds();
            EXPECT_GE(box.x, zone.x - 0.5f) << step;
            EXPECT_GE(box.y, zone.y - 0.5f) << step;
            EXPECT_LE(box.xMax(), zone.xMax() + 0.5f) << step;
            EXPECT_LE(box.yMax(), zone.yMax() + 0.5f) << step;
            Seconds(0.1f);
        }
        // Together with up to 1.4 seconds of steps this outlasts the word, so the long one is gone
        // before the short one is tested.
        Seconds(1.0f);
    }
}

} // namespace
