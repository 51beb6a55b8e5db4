// Track elements: brushing progress, the two washings and their reactions, obstacle bars, collectibles,
// and the two obstacle parts.

#include "GameplayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/Helpers/AutoRotate.h"
#include "game/gameplay/SpikeTrap.h"
#include "game/gameplay/Tongue.h"

#include <gtest/gtest.h>

namespace {

using game::GpeElement;
using game::GpeType;
using testing_support::GameplayFixture;
using testing_support::HeadParts;

// Counts the raises of the element events while alive.
struct EventCounter {
    // Raised when a head is brushed correctly to the end; a wrong brush raises the next one
    // instead. No case expects both for the same head.
    int gems = 0;
    int wrong = 0;
    int collected = 0;
    int skins = 0;
    uint64_t tokens[4];
    // The callbacks capture this object's address, so a counter must stay where it was built and
    // not be copied or moved.
    EventCounter() {
        tokens[0] = GpeElement::GemCollectAction.AddCallable([this] { ++gems; });
        tokens[1] = GpeElement::OnWrongBrush.AddCallable([this] { ++wrong; });
        tokens[2] = GpeElement::CollectibleFinisherCollectedAction.AddCallable([this] { ++collected; });
        tokens[3] = GpeElement::OnSkinCollectibleGetAction.AddCallable([this] { ++skins; });
    }
    // The events are static and outlive the test. A callback left behind would write into a
    // counter that no longer exists at the next raise.
    ~EventCounter() {
        GpeElement::GemCollectAction.RemoveCallable(tokens[0]);
        GpeElement::OnWrongBrush.RemoveCallable(tokens[1]);
        GpeElement::CollectibleFinisherCollectedAction.RemoveCallable(tokens[2]);
        GpeElement::OnSkinCollectibleGetAction.RemoveCallable(tokens[3]);
    }
};

class GpeElementTest : public GameplayFixture {
protected:
    // Slot 1 of the chosen top set holds the tooth colour. The head must have been through
    // InitGpe, which MakeHead takes care of.
    static engine::Material& TeethMaterial(const HeadParts& head) {
        return *head.model->chosenTopTeeth()->materials()[1];
    }
    // Calls the contact step directly instead of moving a brush over the head, so the number of
    // steps is exact and no time passes between them.
    void Brush(const HeadParts& head, bool correct, int steps) {
        for (int i = 0; i < steps; ++i)
            head.element->FillToothPaste(correct);
    }
};

TEST_F(GpeElementTest, HeadCompletesOnTheFifthContactStepAndIgnoresLaterOnes) {
    struct Case {
        int steps;
        bool complete;
    };
    // Just under the limit, exactly on it, and well past it. With 9 steps the amount still reads 5
    // and the gem event still counts 1, since the steps after completion do nothing.
    for (Case c : {Case{4, false}, Case{5, true}, Case{9, true}}) {
        SCOPED_TRACE(c.steps);
        // Created inside the loop, so the counts begin at zero for each case. Heads from earlier
        // cases stay in the scene, but they are complete or no longer brushed and raise nothing
        // more.
        EventCounter events;
        HeadParts head = MakeHead(GpeType::NormalHead);
        Brush(head, true, c.steps);
        Frames(3);
        EXPECT_EQ(head.element->BrushComplete(), c.complete);
        EXPECT_FLOAT_EQ(head.element->amountOfToothPasteApplied(), c.complete ? 5.0f : 4.0f);
        EXPECT_EQ(events.gems, c.complete ? 1 : 0);
        EXPECT_EQ(head.gemFx->activeSelf(), c.complete);
    }
}

TEST_F(GpeElementTest, WashingFollowsThePasteAndTheHeadKind) {
    struct Case {
        GpeType type;
        bool correct;
        engine::Color teeth;
        bool happy;
    };
    // The colour follows the paste used and the mood follows whether it was right. A monster wants
    // the dirty look, so its correct brush ends with dirty teeth and a happy face, while a wrong
    // one leaves it clean and sad.
    const Case cases[] = {
        {GpeType::NormalHead, true, kCleanTeeth, true},
        {GpeType::NormalHead, false, kDirtyTeeth, false},
        {GpeType::MonsterHead, true, kDirtyTeeth, true},
        {GpeType::MonsterHead, false, kCleanTeeth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << game::GpeTypeName(c.type) << " correct=" << c.correct);
        EventCounter events;
        // Starting from 3 makes both outcomes visible: a correct brush adds one and gives 4, a
        // wrong one resets the counter to 0. From 0, a reset could not be told from no change.
        level->SetCounterReward(3);
        HeadParts head = MakeHead(c.type);
        EXPECT_EQ(TeethMaterial(head).color(), kNeutralTeeth);
        Brush(head, c.correct, 5);
        // Long enough for the colour change, the face, the bounce and the swing to finish, as the
        // checks below are about the final state.
        Seconds(2.0f);
        EXPECT_EQ(TeethMaterial(head).color(), c.teeth);
        EXPECT_FLOAT_EQ(TeethMaterial(head).GetFloat("_Clean"), 1.0f);
        // Both chosen sets wear the same look.
        EXPECT_EQ(head.model->chosenBottomTeeth()->materials()[1]->color(), c.teeth);
        EXPECT_EQ(head.dirt->activeSelf(), c.teeth == kDirtyTeeth);
        // Index 0 is Happy and 1 is Sad, in the order MakeHead added them. One has to be at full
        // weight and the other back at zero.
        EXPECT_FLOAT_EQ(head.face->GetBlendShapeWeight(c.happy ? 0 : 1), 100.0f);
        EXPECT_FLOAT_EQ(head.face->GetBlendShapeWeight(c.happy ? 1 : 0), 0.0f);
        EXPECT_EQ(events.gems, c.happy ? 1 : 0);
        EXPECT_EQ(events.wrong, c.happy ? 0 : 1);
        EXPECT_EQ(level->CounterReward(), c.happy ? 4 : 0);
        // Draining in each round also empties the record, so a pulse from one case cannot satisfy
        // the check of the next.
        auto haptics = engine::Haptics::DrainRecorded();
        EXPECT_TRUE(Contains(haptics, c.happy ? "MediumImpact" : "Failure"));
        // The bounce and the swing put the head model back as it was.
        EXPECT_EQ(head.model->transform().localScale(), engine::Vector3(1.0f));
        EXPECT_NEAR(head.model->transform().localEulerAngles().z, 0.0f, 1e-3f);
    }
}

TEST_F(GpeElementTest, WrongBrushOnAMonsterTintsItSadAndShadesIt) {
    HeadParts head = MakeHead(GpeType::MonsterHead);
    Brush(head, false, 5);
    Seconds(0.5f);
    engine::Material& face = *head.face->material();
    // The shadow colour is set along with the main colour; if only one changed, the shaded parts
    // of the face would keep their old tone.
    EXPECT_EQ(face.color(), head.model->m_zombieSadColor);
    EXPECT_EQ(face.GetColor("_ShadowColor"), head.model->m_zombieSadColor);
}

TEST_F(GpeElementTest, DailyHeadCounterCountsOnlyCorrectBrushesWithMissionsUnlocked) {
    struct Case {
        bool missions;
        bool correct;
        int counted;
    };
    for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << "missions=" << c.missions << " correct=" << c.correct);
        game::ApplicationManager::datas().SetMissionUnlocked(c.missions);
        game::ApplicationManager::datas().SetDailySessionHeadCleanedCount(2);
        HeadParts head = MakeHead(GpeType::MonsterHead);
        // Seven steps are two more than needed, so this also shows that a finished head is counted
        // once. Starting from 2, the first case must end at 3 and the others stay at 2.
        Brush(head, c.correct, 7);
        EXPECT_TRUE(head.element->BrushComplete());
        EXPECT_EQ(game::ApplicationManager::datas().dailySessionHeadCleanedCount(), 2 + c.counted);
    }
}

TEST_F(GpeElementTest, HeadWithItsTongueOutShowsItAndArmsTheTongueCollider) {
    // The two heads differ only in the last argument and in their place on the track. No frame is
    // run before the checks, so they see what building and InitGpe alone have set.
    HeadParts in = MakeHead(GpeType::NormalHead, {0, 0, 0}, true);
    HeadParts out = MakeHead(GpeType::NormalHead, {0, 0, -3}, false);
    EXPECT_FALSE(in.tongueCollider->enabled());
    EXPECT_TRUE(in.model->m_tongueIn->activeSelf());
    EXPECT_FALSE(in.model->m_tongueOut->activeSelf());
    EXPECT_FALSE(in.model->m_animator->IsTriggerSet("TongueOut"));
    EXPECT_TRUE(out.tongueCollider->enabled());
    EXPECT_FALSE(out.model->m_tongueIn->activeSelf());
    EXPECT_TRUE(out.model->m_tongueOut->activeSelf());
    EXPECT_TRUE(out.model->m_animator->IsTriggerSet("TongueOut"));
}

class ObstacleBarsTest : public GameplayFixture {};

TEST_F(ObstacleBarsTest, SupportFrameOnlyWithTheMediumOrHighBar) {
    struct Case {
        bool low, medium, high;
        bool support;
    };
    // The expected support equals medium or high. The low bar alone and no bar at all are the two
    // cases without it.
    const Case cases[] = {
        {true, false, false, false}, {false, true, false, true},   {false, false, true, true},
        {true, true, true, true},    {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << c.medium << c.high);
        engine::GameObject *support, *low, *medium, *high;
        GpeElement* element;
        {
            engine::Runtime::ConstructionScope scope;
            engine::GameObject* root = engine::GameObject::Create("Obstacle");
            element = root->AddComponent<GpeElement>();
            element->gpeType = GpeType::Obstacle;
            support = engine::GameObject::Create("Support", &root->transform());
            low = engine::GameObject::Create("Low", &root->transform());
            medium = engine::GameObject::Create("Medium", &root->transform());
            high = engine::GameObject::Create("High", &root->transform());
            element->m_supportObstacle = support;
            element->m_lowObstacle = low;
            element->m_mediumObstacle = medium;
            element->m_highObstacle = high;
        }
        // The three flags say which bars this obstacle has. The active states are read only after
        // InitGpe has followed.
        element->SetObstacleValues(c.low, c.medium, c.high);
        element->InitGpe();
        EXPECT_EQ(support->activeSelf(), c.support);
        EXPECT_EQ(low->activeSelf(), c.low);
        EXPECT_EQ(medium->activeSelf(), c.medium);
        EXPECT_EQ(high->activeSelf(), c.high);
    }
}

TEST_F(ObstacleBarsTest, BarFallsForwardOrAsideOnceHit) {
    for (bool bottom : {true, false}) {
        SCOPED_TRACE(bottom);
        game::SpikeTrap* trap;
        engine::BoxCollider* collider;
        {
            engine::Runtime::ConstructionScope scope;
            engine::GameObject* bar = engine::GameObject::Create("Bar");
            trap = bar->AddComponent<game::SpikeTrap>();
            collider = bar->AddComponent<engine::BoxCollider>();
            collider->SetIsTrigger(true);
            trap->m_collider = collider;
            trap->m_model = &engine::GameObject::Create("BarModel", &bar->transform())->transform();
            trap->m_bottomTrap = bottom;
        }
        trap->Impact();
        // Checked before any frame runs: the collider has to go off at the moment of the hit, not
        // at the end of the fall, so that one bar cannot be hit twice.
        EXPECT_FALSE(collider->enabled());
        Seconds(0.6f);
        engine::Quaternion expected =
            engine::math::Euler(bottom ? engine::Vector3(-90, 0, 0) : engine::Vector3(0, -90, 0));
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared. A result of 1 means the same orientation.
        EXPECT_NEAR(std::fabs(glm::dot(trap->m_model->localRotation(), expected)), 1.0f, 1e-4f);
    }
}

TEST_F(ObstacleBarsTest, TongueHitWagsFasterAndSwitchesItsColliderOff) {
    HeadParts head = MakeHead(GpeType::NormalHead, {0, 0, 0}, false);
    game::Tongue* tongue;
    {
        engine::Runtime::ConstructionScope scope;
        // Added after the head is built, in a scope of its own, so m_element is set before the
        // component wakes.
        tongue = head.tongueCollider->gameObject().AddComponent<game::Tongue>();
        tongue->m_element = head.element;
    }
    // The collider must be on beforehand, or finding it off after the hit would prove nothing.
    ASSERT_TRUE(head.tongueCollider->enabled());
    tongue->Impact();
    EXPECT_FLOAT_EQ(head.model->m_animator->GetFloat("TongueSpeed"), 2.0f);
    EXPECT_FALSE(head.tongueCollider->enabled());
}

class CollectibleTest : public GameplayFixture {};

TEST_F(CollectibleTest, FinisherCollectibleIsTakenOnceAndFliesAway) {
    EventCounter events;
    GpeElement* element;
    engine::BoxCollider* collider;
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* root = engine::GameObject::Create("Collectible");
        root->transform().SetPosition({-0.75f, 2.0f, -4.0f});
        element = root->AddComponent<GpeElement>();
        element->gpeType = GpeType::CollectiblFinisher;
        collider = root->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        element->m_collider = collider;
    }
    element->InitGpe();
    element->SetCollectibleCollect();
    // The repeated call is the point of the test: the count, the event and the flight must all
    // come from the first one only.
    element->SetCollectibleCollect();
    EXPECT_EQ(level->collectibleFinisherCount, 1);
    EXPECT_EQ(events.collected, 1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(element->collectibleFinisherIsCollected());
    Seconds(1.2f);
    // It starts at y = 2 and ends at 7, a rise of 5, while its scale shrinks to nothing.
    EXPECT_NEAR(element->transform().position().y, 7.0f, 1e-4f);
    EXPECT_NEAR(element->transform().localScale().x, 0.0f, 1e-5f);
}

} // namespace

namespace {

class SkinCollectibleTest : public GameplayFixture {
protected:
    // Returns the sparkle and the spinner through the reference parameters, since both are checked
    // after the bubble is taken.
    GpeElement* MakeBubble(engine::ParticleSystem*& sparkle, game::AutoRotate*& spinner) {
        engine::Runtime::ConstructionScope scope;
        // The bubble needs a parent of its own, because the sparkle is expected to move up to that
        // parent when the bubble is taken.
        engine::GameObject* parent = engine::GameObject::Create("Elements");
        engine::GameObject* root = engine::GameObject::Create("Bubble", &parent->transform());
        root->transform().SetPosition({-0.75f, 2.0f, -5.0f});
        GpeElement* element = root->AddComponent<GpeElement>();
        element->gpeType = GpeType::SkinCollectible;
        sparkle = AddFx(root->transform(), "Sparkle");
        element->m_cleanFx = sparkle;
        spinner = engine::GameObject::Create("Brush", &root->transform())->AddComponent<game::AutoRotate>();
        element->m_brushAutoRotate = spinner;
        return element;
    }
};

TEST_F(SkinCollectibleTest, BubbleIsRemovedWhenNoToothbrushCanBeWon) {
    // Turns both toothbrushes into mission rewards, so none is left that a random pick could give
    // and the bubble has nothing to offer.
    for (auto& item : assets.unlockableContentInfoArray[0].unlockableContentArray)
        item.claimType = game::ClaimType::Mission;
    engine::ParticleSystem* sparkle;
    game::AutoRotate* spinner;
    GpeElement* bubble = MakeBubble(sparkle, spinner);
    bubble->InitGpe();
    EXPECT_FALSE(bubble->gameObject().activeSelf());
}

TEST_F(SkinCollectibleTest, BubbleBobsAndShrinksAwayWhenTaken) {
    // The opposite of the test above: with no toothbrush to win, InitGpe would hide the bubble and
    // the rest would be meaningless.
    ASSERT_TRUE(game::ApplicationManager::datas().HasRandomUnlockableContentRemaining(
        game::UnlockableContentType::ToothBrush));
    EventCounter events;
    engine::ParticleSystem* sparkle;
    game::AutoRotate* spinner;
    GpeElement* bubble = MakeBubble(sparkle, spinner);
    bubble->InitGpe();
    ASSERT_TRUE(bubble->gameObject().activeSelf());
    // The bob goes from 2 down to 1.5 in two seconds and back up in the next two, so one full
    // cycle takes four.
    Seconds(2.0f);
    EXPECT_NEAR(bubble->transform().position().y, 1.5f, 0.02f);
    Seconds(2.0f);
    EXPECT_NEAR(bubble->transform().position().y, 2.0f, 0.02f);

    // Moves into the next downward stroke, so the height is changing when the bubble is taken. A
    // bob that kept running would then show up in the last check.
    Seconds(0.5f);
    float y = bubble->transform().position().y;
    bubble->GetSkinCollectible();
    EXPECT_TRUE(level->skinCollected);
    EXPECT_EQ(events.skins, 1);
    EXPECT_FLOAT_EQ(spinner->speed.y, -100.0f);
    // The sparkle leaves the bubble for the bubble's parent, so it keeps its size and goes on
    // playing while the bubble shrinks to zero.
    EXPECT_EQ(sparkle->transform().parent(), bubble->transform().parent());
    EXPECT_TRUE(sparkle->isPlaying());
    Seconds(0.6f);
    EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bubble->transform().position().y, y) << "the bob is paused";
}

} // namespace
