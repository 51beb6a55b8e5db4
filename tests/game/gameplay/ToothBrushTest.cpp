// The toothbrush: toothpaste load, the press and release, the surface probe and the head angle, the
// trail, obstacles and fever, and the rebuild of the model on equip.

#include "GameplayFixture.h"
#include "game/InputControllers/InputManager.h"
#include "game/core/GameDatas.h"
#include "game/core/ListenedEvents.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/SpikeTrap.h"
#include "game/gameplay/ToothPastePart.h"

#include <gtest/gtest.h>

namespace {

using game::EInputType;
using game::GpeType;
using game::ToothBrush;
using testing_support::BrushParts;
using testing_support::GameplayFixture;
using testing_support::HeadParts;

// Drives a toothbrush through its public calls and the static events it listens to, then reads
// back the model, paste, trails and head. SetUp registers the looks before the brush is made,
// because the brush builds its model from them, and then lets one frame pass. Input arrives as
// raised events, just as the game sends it, and time moves only when a test asks for frames or
// seconds. The later fixtures leave the brush to the test itself, for the physics, teardown and
// punch cases.
class ToothBrushTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        RegisterBrushLooks();
        game::ApplicationManager::datas().SetLevelProgression(1);
        // The level's tutorial hold keeps the brush where the test puts it.
        level->isInTutoGameplay = true;
        brush = MakeBrush();
        Frames(1);
    }
    void Press() { game::InputManager::OnPlayerInput.Raise(EInputType::TouchBegin); }
    void Release() { game::InputManager::OnPlayerInput.Raise(EInputType::TouchEnd); }

    BrushParts brush;
};

TEST_F(ToothBrushTest, CreationBuildsTheModelLooksAndTrailsFromTheEnvironment) {
    ToothBrush& b = *brush.brush;
    ASSERT_NE(b.toothBrushModel(), nullptr);
    // The moving head part is hung under the model's own head, so whatever replaces the model has
    // to carry this part over.
    EXPECT_EQ(brush.headParent->parent(), b.toothBrushModel()->Head());
    ASSERT_NE(b.pasteWhite(), nullptr);
    ASSERT_NE(b.pasteGreen(), nullptr);
    EXPECT_FALSE(b.pasteWhite()->activeSelf());
    EXPECT_FALSE(b.pasteGreen()->activeSelf());
    ASSERT_NE(b.toothpasteTrailfx(), nullptr);
    ASSERT_NE(b.wrongTrailfx(), nullptr);
    // This is the resting height. Later tests expect the model to stay at 3 or to come back to it
    // on release.
    EXPECT_EQ(b.startToothBrushPos().y, 3.0f);
    EXPECT_EQ(ToothBrush::instance, &b);
}

TEST_F(ToothBrushTest, PasteColourFollowsTheLatestPickupAndTheAmountIsClamped) {
    std::vector<float> ratios;
    std::vector<bool> colours;
    // Both events are static and the handlers refer to local vectors, so they must be removed
    // before the test ends. The checks in between are all EXPECT, which do not leave the test
    // early, so the removal is reached.
    uint64_t ratioToken =
        ToothBrush::OnToothpasteValueChangedAction.AddCallable([&](float r) { ratios.push_back(r); });
    uint64_t colourToken =
        ToothBrush::OnToothpasteTypeChangedAction.AddCallable([&](bool w) { colours.push_back(w); });
    ToothBrush& b = *brush.brush;

    b.AddToothPaste(true, 2.0f);
    b.AddToothPaste(false, 2.0f);
    EXPECT_FALSE(b.IsWhiteToothPaste());
    // A change of colour keeps what was already loaded: 2 of white and 2 of green make 4 of green.
    EXPECT_FLOAT_EQ(b.ToothPasteAmount(), 4.0f);
    EXPECT_EQ(colours, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.pasteTarget(), &b.pasteGreen()->transform());
    EXPECT_FALSE(b.pasteWhite()->activeSelf());
    EXPECT_TRUE(b.pasteGreen()->activeSelf());

    // Four more pickups would make 12. The amount stops at 10, which is reported as a ratio of 1.
    for (int i = 0; i < 4; ++i)
        b.AddToothPaste(false, 2.0f);
    EXPECT_FLOAT_EQ(b.ToothPasteAmount(), 10.0f);
    EXPECT_FLOAT_EQ(ratios.back(), 1.0f);
    EXPECT_EQ(colours.size(), 2u) << "the same colour again is no change";

    Seconds(0.5f);
    EXPECT_NEAR(b.pasteTarget()->localScale().y, 1.0f, 1e-4f);

    ToothBrush::OnToothpasteValueChangedAction.RemoveCallable(ratioToken);
    ToothBrush::OnToothpasteTypeChangedAction.RemoveCallable(colourToken);
}

TEST_F(ToothBrushTest, PasteLookGrowsToTheFillRatio) {
    ToothBrush& b = *brush.brush;
    b.AddToothPaste(true, 2.0f);
    // Only the height starts at 0 and grows, while the width is full from the start. An amount of
    // 2 out of 10 ends at a height of 0.2.
    EXPECT_FLOAT_EQ(b.pasteTarget()->localScale().y, 0.0f);
    EXPECT_FLOAT_EQ(b.pasteTarget()->localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(b.pasteTarget()->localScale().y, 0.2f, 1e-4f);
}

TEST_F(ToothBrushTest, FeverRefusesALowerAmountButNotAColourChange) {
    ToothBrush& b = *brush.brush;
    b.AddToothPaste(true, 6.0f);
    b.OnFeverStatusChange(true);
    // The amount stays at 6 where 2 would be expected outside fever, but the colour still turns
    // green. Gains go on counting, giving 8, and once fever is over the same loss of 4 is applied.
    b.AddToothPaste(false, -4.0f);
    EXPECT_FLOAT_EQ(b.ToothPasteAmount(), 6.0f);
    EXPECT_FALSE(b.IsWhiteToothPaste());
    b.AddToothPaste(false, 2.0f);
    EXPECT_FLOAT_EQ(b.ToothPasteAmount(), 8.0f);
    b.OnFeverStatusChange(false);
    b.AddToothPaste(false, -4.0f);
    EXPECT_FLOAT_EQ(b.ToothPasteAmount(), 4.0f);
}

TEST_F(ToothBrushTest, HeadAngleTurnsTheShortWay) {
    struct Case {
        float current, target, r, expected;
    };
    // The difference is wrapped to the short way before the share r is taken. From 170 to -170 it
    // is -340, which becomes +20, so half of it gives 180. The result is not wrapped back, which
    // is why a full step ends at 190 and not at -170.
    const Case cases[] = {
        {170.0f, -170.0f, 1.0f, 190.0f}, // through 180, not back through 0
        {170.0f, -170.0f, 0.5f, 180.0f}, {-170.0f, 170.0f, 0.5f, -180.0f},
        {10.0f, -30.0f, 0.25f, 0.0f},    {0.0f, 0.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(ToothBrush::StepHeadAngle(c.current, c.target, c.r), c.expected, 1e-4f);
    }
}

TEST_F(ToothBrushTest, SurfaceSlopeGivesTheHeadTargetAngle) {
    struct Case {
        engine::Vector3 normal;
        float angle;
    };
    // The slope is measured between the y and z parts, so the normals need not have length 1. A
    // zero normal, as a probe without a surface might give, reads as level.
    const Case cases[] = {
        {{0, 1, 0}, 0.0f}, {{0, 1, 1}, 45.0f}, {{0, 1, -1}, -45.0f}, {{0, 0, 1}, 90.0f}, {{0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ToothBrush::SurfaceAngle(c.normal), c.angle, 1e-3f);
}

TEST_F(ToothBrushTest, PressingWithoutPasteNeverBrushesNorStartsATrail) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    StartRun();
    Press();
    Seconds(1.0f);
    // Brushing here only means that the button is held. It is true without paste, so it cannot be
    // used to tell whether a head is being cleaned.
    EXPECT_TRUE(brush.brush->IsBrushing());
    EXPECT_FLOAT_EQ(head.element->amountOfToothPasteApplied(), 0.0f);
    EXPECT_FALSE(brush.brush->IsTrailRunning());
    EXPECT_FALSE(brush.brush->IsPlayingTrails());
    // Hovering over a head without paste the brush does not follow the surface.
    EXPECT_FLOAT_EQ(brush.model->position().y, 3.0f);
}

TEST_F(ToothBrushTest, PressingWithoutPasteStillLowersTheBrushOntoTheGround) {
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        // The box is 0.5 high and centred at 0.25, so its top is at 0.5. Resting on the origin
        // height puts the model at 0.25 + 0.5 = 0.75, whereas resting on the top would give 1.0,
        // so the check tells the two apart.
        ground->transform().SetPosition({0.0f, 0.25f, 0.0f});
        ground->SetLayer(game::GameLayers::kTrackSurface);
        ground->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 0.5f, 40.0f});
    }
    StartRun();
    Press();
    // The brush approaches its target over time, so the wait is long and the height is checked
    // with a tolerance.
    Seconds(3.0f);
    // Lowest point on the ground's origin height (0.25).
    EXPECT_NEAR(brush.model->position().y, 0.75f, 0.05f);
    EXPECT_FALSE(brush.brush->IsTrailRunning());
    EXPECT_FALSE(brush.brush->IsPlayingTrails());
}

TEST_F(ToothBrushTest, PressingOverAHeadWithPasteLowersTheBrushOntoItAndBrushesIt) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    brush.brush->AddToothPaste(true, 2.0f);
    StartRun();
    // Emptied just before the press, so a light impact found afterwards comes from the brushing
    // and not from the pickup or the start of the run.
    engine::Haptics::DrainRecorded();
    Press();
    Seconds(2.0f);
    EXPECT_TRUE(head.element->BrushComplete());
    // Contact pulses a light haptic through the level's cooldown.
    EXPECT_TRUE(Contains(engine::Haptics::DrainRecorded(), "LightImpact"));
    // The lowest point (0.5 under the model) rests on the surface's origin height (1).
    EXPECT_NEAR(brush.model->position().y, 1.5f, 0.05f);
    Release();
    Seconds(3.0f);
    EXPECT_NEAR(brush.model->position().y, 3.0f, 0.05f);
}

TEST_F(ToothBrushTest, TrailStartsAfterAFifthOfASecondFollowsTheColourAndStopsOnRelease) {
    ToothBrush& b = *brush.brush;
    b.AddToothPaste(true, 2.0f);
    Press();
    // The trail counts as running from the press on, but the effect waits for the delay: nothing
    // plays at 0.1 seconds, and it does at 0.3.
    Seconds(0.1f);
    EXPECT_TRUE(b.IsTrailRunning());
    EXPECT_FALSE(b.toothpasteTrailfx()->isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(b.toothpasteTrailfx()->isPlaying());
    EXPECT_FALSE(b.wrongTrailfx()->isPlaying());

    // The button is still held here. The new colour swaps one effect for the other within two
    // frames, with no new press and no second delay.
    b.AddToothPaste(false, 2.0f);
    Frames(2);
    EXPECT_FALSE(b.toothpasteTrailfx()->isPlaying());
    EXPECT_TRUE(b.wrongTrailfx()->isPlaying());

    // Fever puts its own trail in place of the coloured one at once, without a frame in between.
    // When it ends, the trail of the current colour comes back because the button is still down.
    b.OnFeverStatusChange(true);
    EXPECT_TRUE(brush.feverTrail->isPlaying());
    EXPECT_FALSE(b.wrongTrailfx()->isPlaying());
    b.OnFeverStatusChange(false);
    EXPECT_FALSE(brush.feverTrail->isPlaying());
    EXPECT_TRUE(b.wrongTrailfx()->isPlaying());

    Release();
    Frames(2);
    EXPECT_FALSE(b.IsTrailRunning());
    EXPECT_FALSE(b.IsPlayingTrails());
    EXPECT_FALSE(b.wrongTrailfx()->isPlaying());
}

TEST_F(ToothBrushTest, StopRequestEndsEveryTrail) {
    ToothBrush& b = *brush.brush;
    b.AddToothPaste(true, 2.0f);
    Press();
    Seconds(0.3f);
    ASSERT_TRUE(b.IsPlayingTrails());
    // Passing false stops the trails, despite the name of the call. No release is sent, so the
    // stop has to work while the button is held.
    b.StartTrailToothPastCorout(false);
    EXPECT_FALSE(b.IsPlayingTrails());
    EXPECT_FALSE(b.toothpasteTrailfx()->isPlaying());
}

TEST_F(ToothBrushTest, FeverMakesEveryBrushCorrectWithTheFeverTeeth) {
    for (GpeType type : {GpeType::NormalHead, GpeType::MonsterHead}) {
        SCOPED_TRACE(game::GpeTypeName(type));
        int wrong = 0;
        uint64_t token = game::GpeElement::OnWrongBrush.AddCallable([&] { ++wrong; });
        // The head is placed right at the brush, so it is within reach as soon as the button is
        // pressed.
        HeadParts head = MakeHead(type, brush.brush->transform().position());
        // White is wrong for a monster head and green for a normal one. Outside fever this would
        // count as a wrong brush, so a count of zero shows that fever overrides the colour.
        brush.brush->AddToothPaste(type == GpeType::MonsterHead, 2.0f); // the wrong colour
        brush.brush->OnFeverStatusChange(true);
        StartRun();
        Press();
        Seconds(2.0f);
        Release();
        brush.brush->OnFeverStatusChange(false);
        EXPECT_TRUE(head.element->BrushComplete());
        EXPECT_EQ(wrong, 0);
        EXPECT_FLOAT_EQ(head.face->GetBlendShapeWeight(0), 100.0f);
        EXPECT_EQ(head.model->chosenTopTeeth()->materials()[1]->color(), kFeverTeeth);
        EXPECT_EQ(head.dirt->activeSelf(), type == GpeType::MonsterHead);
        // The handler refers to a counter that belongs to this pass of the loop, so it must go
        // before the pass ends. The state is also set back and the head destroyed, with one frame
        // to take effect, so that the second head type starts afresh.
        game::GpeElement::OnWrongBrush.RemoveCallable(token);
        gameManager->SetGameState(game::GameState::InMenu);
        engine::Destroy(&head.element->gameObject());
        Frames(1);
    }
}

TEST_F(ToothBrushTest, ObstacleHitBreaksTheComboAndHitsTheFirstBarOutsideFever) {
    game::SpikeTrap* trap;
    engine::BoxCollider* frame;
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
        // The tag and the trigger are on the outer object, while the trap sits on a child. The hit
        // therefore has to find the first bar below the collider it was given.
        obstacle->SetTag(game::GameLayers::kObstacleTag);
        frame = obstacle->AddComponent<engine::BoxCollider>();
        frame->SetIsTrigger(true);
        engine::GameObject* bar = engine::GameObject::Create("Bar", &obstacle->transform());
        trap = bar->AddComponent<game::SpikeTrap>();
        trap->m_collider = bar->AddComponent<engine::BoxCollider>();
        trap->m_model = &bar->transform();
    }
    std::vector<float> bonuses;
    engine::Connection recording =
        game::Level::OnIncrementalSpeedTrigger.Connect([&](float v) { bonuses.push_back(v); });

    // The fever pass comes first because a real hit disables the trap's collider. In the other
    // order the bar would already be off and the pass would prove nothing.
    brush.brush->OnFeverStatusChange(true);
    level->SetCounterReward(4);
    brush.brush->OnTriggerEnter(*frame);
    EXPECT_TRUE(trap->m_collider->enabled()) << "fever passes through";
    EXPECT_EQ(level->CounterReward(), 4);

    brush.brush->OnFeverStatusChange(false);
    engine::Haptics::DrainRecorded();
    // Same collider, now without fever: the bar is switched off, the streak of 4 drops to 0 and
    // the last speed bonus sent is 0.
    brush.brush->OnTriggerEnter(*frame);
    EXPECT_FALSE(trap->m_collider->enabled());
    EXPECT_EQ(level->CounterReward(), 0);
    ASSERT_FALSE(bonuses.empty());
    EXPECT_FLOAT_EQ(bonuses.back(), 0.0f);
    EXPECT_TRUE(Contains(engine::Haptics::DrainRecorded(), "RigidImpact"));
}

TEST_F(ToothBrushTest, EquipOfAnyItemTypeRebuildsTheModel) {
    const auto& infos = assets.unlockableContentInfoArray;
    // The first item comes from another slot than the brushes and still has to cause a rebuild.
    // The second is the other brush of slot 0.
    for (const game::UnlockableContent* item :
         {&infos[1].unlockableContentArray[0], &infos[0].unlockableContentArray[1]}) {
        game::ToothBrushModel* before = brush.brush->toothBrushModel();
        // The rebuild happens inside this call, so the new model can be read right away. The old
        // one lives until the next frame, which is why its handle can still be taken below.
        game::GameDatas::onEquipUnlockableContent.Raise(item, false);
        game::ToothBrushModel* after = brush.brush->toothBrushModel();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        // The head part must already be under the new model at this point. Left under the old one,
        // it would be destroyed along with it a frame later.
        EXPECT_EQ(brush.headParent->parent(), after->Head());
        EXPECT_EQ(brush.headParent->localPosition(), engine::Vector3(0.0f));
        engine::Handle<engine::GameObject> old = before->gameObject().handle();
        Frames(1);
        EXPECT_FALSE(old.Get()) << "the old model is destroyed";
        EXPECT_EQ(brush.headParent->parent(), after->Head());
    }
}

TEST_F(ToothBrushTest, FinisherHandOverMovesTheModelThenHidesTheLoad) {
    game::Finisher::SetToothBrushFinisher.Raise(engine::Vector3(1.0f, 2.0f, -30.0f));
    // The move has to be finished after 0.6 seconds. The load is checked only at 1.0 seconds, as
    // it shrinks after the brush has arrived.
    Seconds(0.6f);
    EXPECT_NEAR(glm::distance(brush.model->position(), engine::Vector3(1.0f, 2.0f, -30.0f)), 0.0f, 1e-4f);
    Seconds(0.4f);
    // The scale is read on the parent of the white paste, because hiding works on that holder and
    // not on the paste object itself.
    EXPECT_NEAR(brush.brush->pasteWhite()->transform().parent()->localScale().x, 0.0f, 1e-5f);
}

TEST(ToothBrushSingleton, SecondBrushDestroysItself) {
    engine::Runtime runtime;
    game::ToothBrush* first;
    game::ToothBrush* second;
    {
        // Each brush gets a scope of its own, so the first is complete and registered as the
        // instance before the second is created.
        engine::Runtime::ConstructionScope scope;
        first = engine::GameObject::Create("A")->AddComponent<game::ToothBrush>();
    }
    {
        engine::Runtime::ConstructionScope scope;
        second = engine::GameObject::Create("B")->AddComponent<game::ToothBrush>();
    }
    EXPECT_EQ(game::ToothBrush::instance, first);
    // The second brush is only marked for destruction here, and the instance still points to the
    // first. Destroying everything must then clear the static pointer, or the next test would find
    // a dead brush.
    EXPECT_TRUE(second->gameObject().IsDestroying());
    runtime.DestroyAllImmediate();
    EXPECT_EQ(game::ToothBrush::instance, nullptr);
}

// A brush built in the test, so the test sees the events' handlers before and after it.
class ToothBrushTeardownTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        RegisterBrushLooks();
    }
};

TEST_F(ToothBrushTeardownTest, ADestroyedToothBrushHearsNothing) {
    using testing_support::Listened;
    // The raised equip event needs a real item, as its handler rebuilds a model from it.
    const game::UnlockableContent* brushItem =
        game::ApplicationManager::datas().GetUnlockableContent(game::UnlockableContentType::ToothBrush, 1);
    ASSERT_NE(brushItem, nullptr);
    // Every event the brush listens to, with values its handlers act on (an equip rebuilds the model).
    const std::vector<testing_support::ListenedEvent> events = {
        Listened("Finisher::SetToothBrushFinisher", game::Finisher::SetToothBrushFinisher,
                 engine::Vector3(1.0f, 2.0f, -30.0f)),
        Listened("GameDatas::onEquipUnlockableContent", game::GameDatas::onEquipUnlockableContent, brushItem,
                 true),
        Listened("InputManager::OnPlayerInput", game::InputManager::OnPlayerInput, EInputType::TouchBegin),
        Listened("CircularFeverGauge::OnFeverStatusChangeAction",
                 game::CircularFeverGauge::OnFeverStatusChangeAction, true),
    };
    // Counts are taken before the brush exists, so they hold only the handlers of the rest of the
    // game.
    const std::vector<size_t> before = testing_support::HandlerCounts(events);
    BrushParts brush = MakeBrush();
    Frames(1);
    // This guards the table itself. If the brush did not listen to one of these events, the check
    // after its destruction would pass for that event without proving anything.
    EXPECT_EQ(testing_support::NoNewHandlerSince(events, before), std::vector<std::string>{})
        << "the live brush listens to every event of the table";

    // After this call and the next frame the pointers in the local brush parts are stale, so the
    // rest of the test uses only static events and the runtime.
    runtime->Destroy(&brush.brush->gameObject());
    Frames(1);
    EXPECT_EQ(ToothBrush::instance, nullptr);
    EXPECT_EQ(testing_support::HandlersChangedSince(events, before), std::vector<std::string>{});

    int brushEvents = 0;
    engine::Subscriptions probes;
    // The probes listen to what a brush sends out. A handler left behind would show up here even
    // if the handler counts happened to match.
    probes += ToothBrush::OnToothBrushHeadMove.Connect([&](engine::Vector3) { ++brushEvents; });
    probes += ToothBrush::OnToothpasteValueChangedAction.Connect([&](float) { ++brushEvents; });
    probes += ToothBrush::OnToothpasteTypeChangedAction.Connect([&](bool) { ++brushEvents; });
    StartRun();
    // Taken after the run has started, so objects created by the start are not mistaken for a
    // rebuilt model.
    const size_t objects = runtime->objectCount();
    testing_support::RaiseAll(events);
    EXPECT_EQ(runtime->objectCount(), objects) << "no model was rebuilt";
    // Gives delayed work, such as a movement or a trail, time to show itself before the events are
    // counted.
    Seconds(0.5f);
    EXPECT_EQ(brushEvents, 0);
}

} // namespace

namespace {

class ToothBrushRunTest : public GameplayFixture {};

// Here the contacts come from the physics step, where other tests call OnTriggerEnter by hand.
// Layers, tags and trigger flags therefore have to be right for the pickup and the bar to be
// noticed at all.
TEST_F(ToothBrushRunTest, AdvancingBrushPicksUpPasteAndHitsABarThroughThePhysics) {
    RegisterBrushLooks();
    game::ApplicationManager::datas().SetLevelProgression(2);
    game::GameLayers::NameLayers();
    BrushParts brush = MakeBrush();
    game::ToothPastePart* pickup;
    game::SpikeTrap* trap;
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* paste = engine::GameObject::Create("WhitePaste");
        // The brush travels towards negative z, so it meets the paste at -2 before the bar at -4.
        paste->transform().SetPosition({0.0f, 0.0f, -2.0f});
        paste->SetLayer(game::GameLayers::kTriggers);
        pickup = paste->AddComponent<game::ToothPastePart>();
        pickup->m_collider = paste->AddComponent<engine::BoxCollider>();
        pickup->m_collider->SetIsTrigger(true);

        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->transform().SetPosition({0.0f, 0.0f, -4.0f});
        bar->SetLayer(game::GameLayers::kTriggers);
        bar->SetTag(game::GameLayers::kObstacleTag);
        trap = bar->AddComponent<game::SpikeTrap>();
        trap->m_collider = bar->AddComponent<engine::BoxCollider>();
        trap->m_collider->SetIsTrigger(true);
        trap->m_model = &bar->transform();
    }
    int moves = 0;
    engine::Connection counting = ToothBrush::OnToothBrushHeadMove.Connect([&](engine::Vector3) { ++moves; });
    // The streak starts at 2 so that the drop to 0 caused by the bar can be seen.
    level->SetCounterReward(2);
    // Stops the test before the division below if the level has no speed.
    ASSERT_GT(level->CurrentSpeed(), 0.0f);
    // Time for 6 units of travel, which is 2 more than the distance to the bar from z = 0. The
    // position check asks only for -5 and so leaves a unit for the start of the run.
    const float secondsToPass = 6.0f / level->CurrentSpeed();
    StartRun();
    Seconds(secondsToPass);
    EXPECT_LT(brush.brush->transform().position().z, -5.0f);
    EXPECT_GT(moves, 0);
    // The load from the pickup is still complete after the bar, so the hit costs the streak but no
    // paste.
    EXPECT_FLOAT_EQ(brush.brush->ToothPasteAmount(), 2.0f);
    EXPECT_FALSE(pickup->m_collider->enabled());
    EXPECT_FALSE(trap->m_collider->enabled());
    EXPECT_EQ(level->CounterReward(), 0);
}

} // namespace

namespace {

class ToothBrushPunchTest : public GameplayFixture {};

TEST_F(ToothBrushPunchTest, ObstacleHitPunchesTheBrushAndLetsItGoOnWhereItWas) {
    // The punch acts along z, the same axis as the brush's travel, where a lasting shift would be
    // hardest to tell from normal movement.
    config.game.punchToothbrushOnImpactValue = {0.0f, 0.0f, 2.0f};
    config.game.punchToothbrushOnImpactDuration = 0.5f;
    BrushParts brush = MakeBrush({0.0f, 0.0f, -10.0f});
    engine::BoxCollider* bar;
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* object = engine::GameObject::Create("Bar");
        object->SetTag(game::GameLayers::kObstacleTag);
        bar = object->AddComponent<engine::BoxCollider>();
        bar->SetIsTrigger(true);
        object->AddComponent<game::SpikeTrap>()->m_collider = bar;
    }
    Frames(1);
    brush.brush->OnTriggerEnter(*bar);
    float largest = 0.0f;
    // The punch swings out and back, so one reading could fall near zero. The largest distance
    // from the start at -10 is kept over 20 frames instead.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, std::fabs(brush.brush->transform().position().z + 10.0f));
    }
    EXPECT_GT(largest, 0.1f);
    Seconds(0.5f);
    // The punch must leave no rest behind: the brush is back at its start almost exactly.
    EXPECT_NEAR(brush.brush->transform().position().z, -10.0f, 1e-4f);
    // Moved by something else meanwhile, the brush keeps that move.
    brush.brush->OnTriggerEnter(*bar);
    Frames(5);
    // Moved by -3 while the punch is still running, the brush has to end at -10 - 3 = -13. This
    // holds only if the punch adds and takes back its own offset. Restoring the position saved at
    // the hit would give -10 and lose the move.
    brush.brush->transform().Translate({0.0f, 0.0f, -3.0f}, engine::Space::World);
    Seconds(0.6f);
    EXPECT_NEAR(brush.brush->transform().position().z, -13.0f, 1e-4f);
}

} // namespace
