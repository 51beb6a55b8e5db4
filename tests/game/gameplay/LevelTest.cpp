// Level: speeds, track layout, gems, incremental bonus, touch slow-down, fever sky, tutorial pauses,
// finish line, revive, cooldown haptics, the monster-head swap after the shop and the unsubscriptions;
// the finisher form of the game's own level by the count of levels won.
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/InputControllers/InputManager.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/content/GameContent.h"
#include "game/core/ListenedEvents.h"
#include "game/core/Vibration.h"
#include "game/finisher/Cannon.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/RunFixture.h"

#include <cmath>
#include <filesystem>

using namespace game;
using testing_support::RunFixture;

namespace {

using T = GpeType;

// Checks the level from its plain rules up to the game's own level. The static rules are called
// directly with settings and a table of cases; after that, levels are built from short step lists,
// driven by raising events, setting the game state or moving the brush, and read back after some
// frames. The events are static and outlive a level, so a handler that captures locals has to be
// disconnected before those locals go. Settings, player data and game state are shared by the
// passes of a loop, so they are set before the level that should see them is built. The last test
// loads the real template through the game manager.
TEST(LevelRules, SpeedRangeFollowsTheLevelsWon) {
    GameSettings s; // 5 / 3 at level 1, 3 / 6 at level 20
    struct Case {
        int32_t done;
        float first, second;
    };
    // Both values move in a straight line over 20 wins and then stay put. At 10 wins the first is
    // 5 - 2 * 10/20 = 4 and the second 3 + 3 * 10/20 = 4.5; at 19 they are 3.1 and 5.85. The count
    // of 35 checks that they do not run past the end.
    for (const Case& c : {Case{0, 5.0f, 3.0f}, Case{10, 4.0f, 4.5f}, Case{19, 3.1f, 5.85f},
                          Case{20, 3.0f, 6.0f}, Case{35, 3.0f, 6.0f}}) {
        auto [first, second] = Level::SpeedRange(s, c.done);
        EXPECT_NEAR(first, c.first, 1e-5f) << c.done;
        EXPECT_NEAR(second, c.second, 1e-5f) << c.done;
    }
}

TEST(LevelRules, AFixedSpeedCountsFromAMagnitudeOfOneHundredth) {
    struct Case {
        float speed;
        bool set;
    };
    // The limit itself counts as set, and the sign is ignored: -2 is a fixed speed, while -0.0099
    // is as good as none.
    for (const Case& c : {Case{0.0f, false}, Case{0.0099f, false}, Case{-0.0099f, false}, Case{0.01f, true},
                          Case{-2.0f, true}, Case{7.5f, true}})
        EXPECT_EQ(Level::IsGameSpeedSet(c.speed), c.set) << c.speed;
}

TEST(LevelRules, TheGapDependsOnThePlacedKindAndForHeadsOnTheNextStep) {
    GameSettings s;
    // Three different gaps, so a result shows which setting was used.
    s.smallOffsetBetweenHeads = 1.0f;
    s.offsetBetweenToothPaste = 3.0f;
    s.offsetBetweenObstacle = 7.0f;
    LevelGpe head, white, green, obstacle;
    head.gpeType = T::NormalHead;
    white.gpeType = T::WhiteToothpaste;
    green.gpeType = T::GreenToothPaste;
    obstacle.gpeType = T::Obstacle;
    struct Case {
        GpeType placed;
        const LevelGpe* next;
        float gap;
    };
    // Only a head looks ahead: with either paste next it takes the paste gap, otherwise the small
    // one, also when it is the last step. An obstacle keeps its own gap whatever follows, and the
    // remaining kinds here use the paste gap. A null next means the end of the list.
    const Case cases[] = {
        {T::NormalHead, &head, 1.0f},         {T::MonsterHead, &head, 1.0f},
        {T::NormalHead, &white, 3.0f},        {T::MonsterHead, &green, 3.0f},
        {T::NormalHead, &obstacle, 1.0f},     {T::NormalHead, nullptr, 1.0f},
        {T::Obstacle, &white, 7.0f},          {T::Obstacle, &head, 7.0f},
        {T::Obstacle, nullptr, 7.0f},         {T::WhiteToothpaste, &head, 3.0f},
        {T::CollectiblFinisher, &head, 3.0f}, {T::SkinCollectible, nullptr, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level::GapAfter(c.placed, c.next, s), c.gap) << GpeTypeName(c.placed);
}

TEST(LevelRules, GemsRoundHalvesToEven) {
    struct Case {
        float factor;
        uint64_t gain;
    };
    // With a base of 5, a factor of 1.5 gives 7.5 and goes up to 8, while 2.5 gives 12.5 and goes
    // down to 12. Rounding halves upwards would give 13 there.
    for (const Case& c : {Case{1.0f, 5}, Case{2.0f, 10}, Case{1.5f, 8}, Case{2.5f, 12}, Case{1.3f, 6}})
        EXPECT_EQ(Level::GemGain(c.factor, 5), c.gain) << c.factor;
}

class LevelTest : public RunFixture {
protected:
    void SetUp() override { Start(); }

    static float Z(const engine::Component* c) { return c->transform().position().z; }
    // Jumps the brush to a spot on the track's axis. The level reacts only in frames run
    // afterwards, so a call is followed by Run. The track runs towards negative z, so a smaller z
    // is further along.
    void Brush(Level* level, float z) {
        level->m_toothBrush->transform().SetPosition(engine::Vector3(0.0f, 0.0f, z));
    }
};

TEST_F(LevelTest, TheTrackIsLaidFromTheAnchorWithTheGapRule) {
    LevelGpe linked = Step(T::NormalHead);
    linked.collectibleLinkToGpe = true;
    linked.CollectibleHigh = 1.5f;
    LevelGpe obstacle = Step(T::Obstacle);
    obstacle.lowObstacleEnabled = true;
    obstacle.highObstacleEnabled = true;
    LevelGpe tongue = Step(T::MonsterHead);
    tongue.isTongueOut = true;
    // The steps are picked so that each gap rule is used, with a step that places nothing in the
    // middle and a collectible at the end, whose gap sets the finish line.
    Level* level = BuildLevel(
        Definition("Track", {Step(T::NormalHead), Step(T::WhiteToothpaste), linked, Step(T::NormalHead),
                             obstacle, Step(T::FinisherTooth), tongue, Step(T::CollectiblFinisher)}));
    ASSERT_NE(level, nullptr);
    const auto& list = level->ListGpeElement();
    ASSERT_EQ(list.size(), 8u);
    // head -> paste 3, paste 3, head -> head 1, head -> obstacle 1, obstacle 7, nothing, head 1.
    const float expected[] = {-6.0f, -9.0f, -12.0f, -13.0f, -14.0f, 0.0f, -21.0f, -22.0f};
    // A step that places nothing still keeps its slot, so the index in the list equals the index
    // of the step. The 0 in the table at that slot is a filler and is not compared.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i == 5) {
            EXPECT_EQ(list[i], nullptr) << "a finisher tooth places nothing";
            continue;
        }
        ASSERT_NE(list[i], nullptr) << i;
        EXPECT_FLOAT_EQ(Z(list[i]), expected[i]) << i;
    }
    EXPECT_FLOAT_EQ(list[7]->transform().position().x, -0.75f);
    EXPECT_FLOAT_EQ(list[7]->transform().position().y, 1.3f);
    EXPECT_TRUE(list[4]->lowEnabled());
    EXPECT_FALSE(list[4]->mediumEnabled());
    EXPECT_TRUE(list[4]->highEnabled());
    EXPECT_FALSE(list[6]->canUseTeethPaste);
    EXPECT_TRUE(list[0]->canUseTeethPaste);

    // The linked collectible: a second object at the head's z, not in the list.
    int collectiblesAtLinkedZ = 0;
    // Linked collectibles can be found only among the children of the heads' parent, so the search
    // goes by kind and by z, with a small tolerance.
    for (engine::Transform* child : level->m_parentHeads->children()) {
        auto* e = child->gameObject().GetComponent<GpeElement>();
        if (e && e->gpeType == T::CollectiblFinisher && std::fabs(child->position().z + 12.0f) < 1e-4f) {
            ++collectiblesAtLinkedZ;
            // The collectible's normal height of 1.3 plus the step's CollectibleHigh of 1.5.
            EXPECT_FLOAT_EQ(child->position().y, 2.8f);
        }
    }
    EXPECT_EQ(collectiblesAtLinkedZ, 1);
    // Last step at -22, a collectible (gap 3): the finish line at -25.
    ASSERT_NE(level->FinisherInstance(), nullptr);
    EXPECT_FLOAT_EQ(level->FinisherInstance()->transform().position().z, -25.0f);
}

TEST_F(LevelTest, ASkinCollectiblePlacesNothingOnceEveryBrushIsWon) {
    struct Case {
        bool allWon;
        bool placed;
    };
    // The order matters: the unlock in the second pass stays in the player data, so the case with
    // a brush still to win has to come first.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        if (c.allWon)
            datas->UnlockContent(UnlockableContentType::ToothBrush, 1);
        Level* level = BuildLevel(Definition("Skin", {Step(T::SkinCollectible), Step(T::NormalHead)}));
        ASSERT_NE(level, nullptr);
        const auto& list = level->ListGpeElement();
        // The slot exists in both cases and is null when nothing was placed, which keeps the head
        // at index 1.
        EXPECT_EQ(list[0] != nullptr, c.placed);
        // A step that placed nothing keeps z where it was.
        EXPECT_FLOAT_EQ(Z(list[1]), c.placed ? -9.0f : -6.0f);
    }
}

TEST_F(LevelTest, BaseSpeedIsTheFixedOneOrADrawInTheRange) {
    struct Case {
        float gameSpeed;
        int32_t done;
    };
    // 0.0099 is below the limit for a fixed speed and so leads to a draw; -2 is above it in
    // magnitude and is taken as it is, sign included.
    for (const Case c : {Case{0.0099f, 0}, Case{0.0f, 10}, Case{0.0f, 25}, Case{-2.0f, 0}}) {
        datas->SetTotalLevelDoneCount(c.done);
        Level* level = BuildLevel(Definition("Speed", {Step(T::NormalHead)}, c.gameSpeed));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->DefaultSpeed(), level->CurrentSpeedGpe());
        if (Level::IsGameSpeedSet(c.gameSpeed)) {
            EXPECT_EQ(level->DefaultSpeed(), c.gameSpeed);
        } else {
            // The ends of the range can come in either order, as the pair 5 and 3 at no wins
            // shows, so they are sorted before the comparison.
            const float lo = std::min(level->SpeedRangeMin(), level->SpeedRangeMax());
            const float hi = std::max(level->SpeedRangeMin(), level->SpeedRangeMax());
            EXPECT_GE(level->DefaultSpeed(), lo) << c.done;
            EXPECT_LE(level->DefaultSpeed(), hi) << c.done;
        }
    }
}

TEST_F(LevelTest, HoldingTheFingerDividesTheBaseSpeedButNotTheBonus) {
    Level* level = BuildLevel(Definition("Touch", {Step(T::NormalHead)}, 6.0f));
    // Two bonus steps of 0.5 first, so a divided bonus would show: (6 + 1) / 2 = 3.5, not 6 / 2 + 1.
    gameManager->SetGameState(GameState::InGame);
    // The bonus grows once per second, so two and a half seconds give two steps with half a second
    // to spare.
    RunSeconds(2.5f);
    ASSERT_FLOAT_EQ(level->IncrementalBonusSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(level->CurrentSpeed(), 7.0f);
    InputManager::OnPlayerInput.Raise(EInputType::TouchBegin);
    // The base of 6 is halved to 3 and the bonus of 1 is added whole.
    EXPECT_FLOAT_EQ(level->CurrentSpeed(), 4.0f);
    InputManager::OnPlayerInput.Raise(EInputType::TouchEnd);
    EXPECT_FLOAT_EQ(level->CurrentSpeed(), 7.0f);
}

TEST_F(LevelTest, GemPortionsByFeverAndUpgrades) {
    struct Case {
        bool fever, upgraders;
        float feverStart;
        uint64_t gain;
    };
    // The portion is 5 outside fever, whatever the upgrades. Fever without upgrades doubles it to
    // 10 and ignores the start multiplier. With upgrades the multiplier counts: 1.5 * 5 = 7.5
    // becomes 8, 2.5 * 5 = 12.5 becomes 12, and 1.3 * 5 = 6.5 becomes 6.
    const Case cases[] = {
        {false, false, 1.0f, 5}, {true, false, 1.5f, 10}, {false, true, 2.5f, 5},
        {true, true, 1.5f, 8},   {true, true, 2.5f, 12},  {true, true, 1.3f, 6},
    };
    for (const Case& c : cases) {
        config.game.useUpgraders = c.upgraders;
        config.game.feverStartMultiplier = c.feverStart;
        // With no increase per upgrade, the fever factor is just the start multiplier of the case.
        config.game.feverUpgradeIncrease = 0.0f;
        Level* level = BuildLevel(Definition("Gems", {Step(T::NormalHead)}));
        CircularFeverGauge::OnFeverStatusChangeAction.Raise(c.fever);
        std::vector<std::pair<uint64_t, uint64_t>> raised;
        uint64_t token = Level::OnCollectGemAction.AddCallable(
            [&](uint64_t from, uint64_t to) { raised.emplace_back(from, to); });
        GpeElement::GemCollectAction.Raise();
        Finisher::onToothCleanGemAction.Raise();
        // Disconnected before the assertion below, which leaves the function when it fails; the
        // handler holds a reference to a vector of this pass.
        Level::OnCollectGemAction.RemoveCallable(token);
        ASSERT_EQ(raised.size(), 2u);
        // A head and a cleaned tooth are worth the same portion. Each event carries the total
        // before and after, so the second starts where the first ended.
        EXPECT_EQ(raised[0], std::make_pair(uint64_t{0}, c.gain)) << c.fever << c.upgraders << c.feverStart;
        EXPECT_EQ(raised[1], std::make_pair(c.gain, 2 * c.gain));
        EXPECT_EQ(level->GemCollectCount(), 2 * c.gain);
    }
}

TEST_F(LevelTest, TheBonusClimbsToItsCapAndAWrongBrushRestartsTheWait) {
    Level* level = BuildLevel(Definition("Bonus", {Step(T::NormalHead)}, 4.0f));
    std::vector<float> steps;
    uint64_t token = Level::OnIncrementalSpeedTrigger.AddCallable([&](float b) { steps.push_back(b); });
    gameManager->SetGameState(GameState::InGame);
    RunSeconds(3.5f);
    // Raised after one, two and three seconds. The third step would reach 1.5 and is cut to the
    // cap of 1.2.
    EXPECT_EQ(steps, (std::vector<float>{0.5f, 1.0f, 1.2f}));
    RunSeconds(1.0f);
    EXPECT_EQ(steps.back(), 1.2f) << "raised again at the cap";
    EXPECT_FLOAT_EQ(level->CurrentSpeed(), 5.2f);

    RunSeconds(0.5f);
    steps.clear();
    GpeElement::OnWrongBrush.Raise();
    // The drop to zero is announced at once, without waiting for a frame.
    EXPECT_EQ(steps, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(level->CurrentSpeed(), 4.0f);
    // 0.9 seconds is short of the one-second wait and 1.1 is past it. Had the earlier wait gone on
    // instead of starting over, a step could already show here.
    RunSeconds(0.9f);
    EXPECT_EQ(steps.size(), 1u) << "the full wait starts again";
    RunSeconds(0.2f);
    EXPECT_EQ(steps, (std::vector<float>{0.0f, 0.5f}));
    Level::OnIncrementalSpeedTrigger.RemoveCallable(token);
}

TEST_F(LevelTest, NoBonusOutsideTheRunOrDuringATutorialPause) {
    Level* level = BuildLevel(Definition("Still", {Step(T::NormalHead)}));
    // Two seconds would be enough for two bonus steps during a run, so a zero means the bonus was
    // held back. The same time is used for the pause below.
    RunSeconds(2.0f);
    EXPECT_EQ(level->IncrementalBonusSpeed(), 0.0f) << "menu";
    gameManager->SetGameState(GameState::InGame);
    level->isInTutoGameplay = true;
    RunSeconds(2.0f);
    EXPECT_EQ(level->IncrementalBonusSpeed(), 0.0f) << "tutorial pause";
}

TEST_F(LevelTest, TheFirstLevelPausesBeforeTheFirstElementAndTheFirstGreenPaste) {
    Level* level = BuildLevel(Definition("Tuto", {Step(T::WhiteToothpaste), Step(T::NormalHead),
                                                  Step(T::GreenToothPaste), Step(T::MonsterHead)}));
    // The green paste is the third step, index 2. The assertion also guards the positions read
    // from the list below.
    ASSERT_EQ(level->FirstShitGpeIndexInLevel0(), 2);
    int shown = 0;
    uint64_t token = Level::ShowTutoGameplayAction.AddCallable([&] { ++shown; });
    gameManager->SetGameState(GameState::InGame);
    const float z0 = Z(level->ListGpeElement()[0]); // -6
    const float zg = Z(level->ListGpeElement()[2]); // -12
    // At 2.5 units before the first element nothing happens yet; at 2.0 the pause comes.
    Brush(level, z0 + 2.5f);
    Run(2);
    EXPECT_EQ(shown, 0);
    Brush(level, z0 + 2.0f);
    Run(2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(level->isInTutoGameplay);
    level->isInTutoGameplay = false; // the in-run panel lets go
    // 2.1 units before the green paste is still too far, which shows that the second pause has the
    // same kind of distance check as the first.
    Brush(level, zg + 2.1f);
    Run(2);
    EXPECT_EQ(shown, 1);
    Brush(level, zg + 1.0f);
    Run(2);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(level->UseTutoGameplay(), 2);
    level->isInTutoGameplay = false;
    // Far beyond the green paste, no third pause may follow: the count stays at two.
    Brush(level, zg - 5.0f);
    Run(2);
    EXPECT_EQ(shown, 2);
    Level::ShowTutoGameplayAction.RemoveCallable(token);
}

TEST_F(LevelTest, TutorialPausesByProgressionAndFirstGreenStep) {
    struct Case {
        int32_t progression;
        bool greenFirst;
        int pauses;
    };
    // With the green paste as first step, both reasons to pause fall on the same element and give
    // one pause, not two. A player past the first level gets none.
    for (const Case c : {Case{0, true, 1}, Case{0, false, 2}, Case{1, false, 0}}) {
        datas->SetLevelProgression(c.progression);
        std::vector<LevelGpe> steps =
            c.greenFirst
                ? std::vector<LevelGpe>{Step(T::GreenToothPaste), Step(T::MonsterHead), Step(T::MonsterHead)}
                : std::vector<LevelGpe>{Step(T::WhiteToothpaste), Step(T::NormalHead),
                                        Step(T::GreenToothPaste)};
        Level* level = BuildLevel(Definition("Tuto", steps));
        int shown = 0;
        uint64_t token = Level::ShowTutoGameplayAction.AddCallable([&] { ++shown; });
        gameManager->SetGameState(GameState::InGame);
        // Moves the brush half a unit per frame past all the steps. Clearing the flag after each
        // frame does the panel's part, so that one pause does not block the next.
        for (float z = 0.0f; z > -20.0f; z -= 0.5f) {
            Brush(level, z);
            Run(1);
            level->isInTutoGameplay = false;
        }
        Level::ShowTutoGameplayAction.RemoveCallable(token);
        EXPECT_EQ(shown, c.pauses) << c.progression << " " << c.greenFirst;
        // Leaves the run, so the next pass builds its level outside a run as the first one did.
        gameManager->SetGameState(GameState::InMenu);
    }
}

TEST_F(LevelTest, CrossingTheFinishLineHandsOverHalfASecondLater) {
    Level* level = BuildLevel(Definition("Finish", {Step(T::NormalHead)}));
    gameManager->SetGameState(GameState::InGame);
    const float line = level->FinisherInstance()->transform().position().z;
    // A tenth of a unit before the line the level goes on; standing exactly on it counts as
    // crossed.
    Brush(level, line + 0.1f);
    Run(3);
    EXPECT_FALSE(level->IsEndGame());
    Brush(level, line);
    Run(2);
    EXPECT_TRUE(level->IsEndGame());
    // The end is known at once but the state changes later: 0.4 seconds are within the half second
    // of delay, and 0.2 more are beyond it.
    RunSeconds(0.4f);
    EXPECT_EQ(gameManager->gameState(), GameState::InGame);
    RunSeconds(0.2f);
    EXPECT_EQ(gameManager->gameState(), GameState::Finisher);
}

TEST_F(LevelTest, FeverTweensTheLevelsOwnSkyAndItsEndResetsTheCombo) {
    Level* level = BuildLevel(Definition("Sky", {Step(T::NormalHead)}));
    const std::shared_ptr<engine::Material>& sky = level->CurrentSkybox();
    ASSERT_NE(sky, nullptr);
    // The level's material is also the one the renderer draws, so colours changed on it show on
    // screen.
    EXPECT_EQ(engine::RenderSettings::skybox(), sky);
    const auto& start = assets.enviros[0].skyBox.skyColors;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(level->StartSkyboxColors()[i], start[i]);

    // A combo above zero before fever starts, so the test can tell that the start keeps it and the
    // end clears it.
    level->SetCounterReward(4);
    CircularFeverGauge::OnFeverStatusChangeAction.Raise(true);
    EXPECT_TRUE(level->IsInFever());
    RunSeconds(0.25f);
    // A quarter of a second in, the red of the first colour has to lie strictly between its start
    // and full, which shows a gradual change and not a jump.
    const engine::Color mid = sky->GetColor("_SkyColor1");
    EXPECT_GT(mid.r, start[0].r);
    EXPECT_LT(mid.r, 1.0f);
    // 0.6 seconds in all, past the end of the tween, so the colours can be compared exactly. The
    // material's colour names count from 1, the arrays from 0.
    RunSeconds(0.35f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sky->GetColor("_SkyColor" + std::to_string(i + 1)), assets.enviros[0].feverSkyboxColors[i]);
    EXPECT_EQ(level->CounterReward(), 4);

    CircularFeverGauge::OnFeverStatusChangeAction.Raise(false);
    // Read before a frame runs: the combo is cleared by the event itself, not by the end of the
    // tween back.
    EXPECT_EQ(level->CounterReward(), 0);
    RunSeconds(0.6f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sky->GetColor("_SkyColor" + std::to_string(i + 1)), start[i]);
}

TEST_F(LevelTest, TheReviveResumesTheRunInFever) {
    BuildLevel(Definition("Revive", {Step(T::NormalHead)}));
    gameManager->SetGameState(GameState::EndGame);
    bool feverStarted = false;
    // The state is read inside the handler, so the order is tested as well: the run has to be
    // resumed before fever is announced.
    uint64_t token = Level::StartFeverModeAction.AddCallable(
        [&] { feverStarted = gameManager->gameState() == GameState::InGame; });
    LosePopup::OnReviveClickAction.Raise();
    Level::StartFeverModeAction.RemoveCallable(token);
    EXPECT_TRUE(feverStarted);
}

TEST_F(LevelTest, HapticsWaitForTheCooldown) {
    config.game.HapticCooldown = 0.1f;
    Level* level = BuildLevel(Definition("Haptic", {Step(T::NormalHead)}));
    // Empties the record, so haptics from building the level are not counted.
    engine::Haptics::DrainRecorded();
    level->HapticWithCooldown(engine::HapticPreset::LightImpact);
    level->HapticWithCooldown(engine::HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::DrainRecorded().size(), 1u);
    // Half the cooldown: still silent. The 0.1 seconds added below bring it to 0.15, past the
    // cooldown of 0.1.
    RunSeconds(0.05f);
    level->HapticWithCooldown(engine::HapticPreset::LightImpact);
    EXPECT_TRUE(engine::Haptics::DrainRecorded().empty());
    RunSeconds(0.1f);
    level->HapticWithCooldown(engine::HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::DrainRecorded(), std::vector<std::string>{"LightImpact"});
}

TEST_F(LevelTest, MonsterHeadsAreReplacedInPlaceOnlyAfterAHeadChangeInTheShop) {
    Level* level = BuildLevel(Definition("Heads", {Step(T::MonsterHead), Step(T::NormalHead),
                                                   Step(T::MonsterHead), Step(T::WhiteToothpaste)}));
    // A copy, since the level's own list changes later. The old pointers serve only for
    // comparison, as their heads may be gone by then.
    const std::vector<GpeElement*> before = level->ListGpeElement();
    ShopPanel::onQuitPanel.Raise();
    Run(1);
    EXPECT_EQ(level->ListGpeElement(), before) << "leaving the shop without a change";

    // Other kinds of content must not mark the heads as changed, or leaving the shop would replace
    // them for nothing.
    datas->EquipUnlockableMultiContent(UnlockableContentType::ToothBrush, 0); // not a head: ignored
    datas->SetCurrentUnlockableContent(UnlockableContentType::Cannon, 0);
    ShopPanel::onQuitPanel.Raise();
    EXPECT_EQ(level->ListGpeElement(), before);

    datas->UnlockContent(UnlockableContentType::ZombieHead, 2);
    // The new head is equipped before the two old ones are taken off, so at no point is the player
    // without a head.
    datas->EquipUnlockableMultiContent(UnlockableContentType::ZombieHead, 2);
    datas->UnequipUnlockableMultiContent(UnlockableContentType::ZombieHead, 0);
    datas->UnequipUnlockableMultiContent(UnlockableContentType::ZombieHead, 1);
    // Equipping alone changes nothing in the level; the list of heads is renewed when the shop
    // panel closes.
    EXPECT_EQ(level->AvailableMonsterHeadList(), (std::vector<std::string>{"MonsterA", "MonsterB"}));
    ShopPanel::onQuitPanel.Raise();
    EXPECT_EQ(level->AvailableMonsterHeadList(), std::vector<std::string>{"MonsterC"});
    Run(1);
    const std::vector<GpeElement*>& after = level->ListGpeElement();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i : {size_t{0}, size_t{2}}) {
        EXPECT_NE(after[i], before[i]) << i;
        EXPECT_EQ(after[i]->gameObject().name(), "MonsterC");
    }
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    // The steps before the third are two heads with a gap of 1 each, so it stands at -6 - 1 - 1 =
    // -8, and its replacement has to stand there too.
    EXPECT_FLOAT_EQ(Z(after[0]), -6.0f);
    EXPECT_FLOAT_EQ(Z(after[2]), -8.0f);
    int monsters = 0;
    // Counted among the parent's children and not in the list, because a head left behind would be
    // missing from the list but still hang here.
    for (engine::Transform* child : level->m_parentHeads->children())
        if (auto* e = child->gameObject().GetComponent<GpeElement>(); e && e->gpeType == T::MonsterHead)
            ++monsters;
    EXPECT_EQ(monsters, 2) << "the old heads are gone";
}

TEST_F(LevelTest, ADestroyedLevelHearsNothing) {
    using testing_support::Listened;
    // Passed along with the equip event below, whose handler needs real content to act on.
    const UnlockableContent* head = datas->GetUnlockableContent(UnlockableContentType::ZombieHead, 2);
    ASSERT_NE(head, nullptr);
    // Every event the level listens to, with values its handlers act on: the revive and a wrong brush
    // raise the level's own events, the gem portions too, the end of fever resets the combo, and a head
    // equipped before leaving the shop replaces the monster heads.
    const std::vector<testing_support::ListenedEvent> events = {
        Listened("LosePopup::OnReviveClickAction", LosePopup::OnReviveClickAction),
        Listened("GameManager::OnLevelStart", GameManager::OnLevelStart),
        Listened("InputManager::OnPlayerInput", InputManager::OnPlayerInput, EInputType::TouchBegin),
        Listened("CircularFeverGauge::OnFeverStatusChangeAction",
                 CircularFeverGauge::OnFeverStatusChangeAction, false),
        Listened("GpeElement::GemCollectAction", GpeElement::GemCollectAction),
        Listened("GpeElement::OnWrongBrush", GpeElement::OnWrongBrush),
        Listened("Finisher::onToothCleanGemAction", Finisher::onToothCleanGemAction),
        Listened("GameDatas::onEquipUnlockableContent", GameDatas::onEquipUnlockableContent, head, true),
        Listened("ShopPanel::onQuitPanel", ShopPanel::onQuitPanel),
    };
    // The starting point for two comparisons: with the level alive every event must have gained a
    // handler, and after its removal the counts must be back to these.
    const std::vector<size_t> before = testing_support::HandlerCounts(events);
    BuildLevel(Definition("Gone", {Step(T::MonsterHead)}));
    EXPECT_EQ(testing_support::NoNewHandlerSince(events, before), std::vector<std::string>{})
        << "the live level listens to every event of the table";

    gameManager->RemoveCurrentLevel();
    Run(1);
    EXPECT_EQ(testing_support::HandlersChangedSince(events, before), std::vector<std::string>{});

    // What the level's handlers would do: raise its own events, resume the run, place new heads.
    int levelEvents = 0;
    // Declared after the counter they capture, so they are destroyed before it.
    engine::Subscriptions probes;
    probes += Level::OnCollectGemAction.Connect([&](uint64_t, uint64_t) { ++levelEvents; });
    probes += Level::OnCounterRewardUpdate.Connect([&](int32_t) { ++levelEvents; });
    probes += Level::OnIncrementalSpeedTrigger.Connect([&](float) { ++levelEvents; });
    probes += Level::StartFeverModeAction.Connect([&] { ++levelEvents; });
    const GameState state = gameManager->gameState();
    // Taken just before the events are raised and compared before the next frame, so an object
    // placed by a leftover handler cannot vanish unseen.
    const size_t objects = runtime->objectCount();
    testing_support::RaiseAll(events);
    EXPECT_EQ(runtime->objectCount(), objects) << "no head was placed";
    Run(1);
    EXPECT_EQ(levelEvents, 0);
    EXPECT_EQ(gameManager->gameState(), state);
}

// The game's own level template (ground, brush, finisher with its cannon anchor and heads), loaded by
// the game manager with the game's data and content.
class GameLevelTest : public testing_support::ApplicationManagerFixture {
protected:
    // Configuration and assets are read before the launch, and the content is registered before a
    // level template is asked for. A failed assertion here also keeps the test body from running.
    // The construction scope lasts to the end of the method and covers the creation of the game
    // manager.
    void SetUp() override {
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / GameAssets::kFileName));
        Launch();
        GameLayers::NameLayers();
        RegisterGameContent();
        ASSERT_FALSE(LevelFile::Load(kDataFolder / assets.mainStreamLevel().front(), definition));
        engine::Runtime::ConstructionScope scope;
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // The content library is shared and outlives the test, so it is emptied for the next one, but
    // only after the objects of this test are destroyed.
    void TearDown() override {
        runtime->DestroyAllImmediate();
        ContentLibrary::Shared().Clear();
    }

    static inline const std::filesystem::path kDataFolder{FOAMLANE_DATA_DIR};
    LevelDefinition definition;
    GameManager* gameManager = nullptr;
};

// Levels won so far even: the finisher is the cannon (its row of heads, the equipped cannon, its camera
// when the brush arrives); odd: the big head of the teeth forms, and no cannon shows even when one is
// equipped in the shop before the run starts.
TEST_F(GameLevelTest, TheFinisherIsTheCannonOnEvenWinCountsAndTheTeethOnOddOnes) {
    // Two even and two odd counts, played one after the other with the same game manager, so the
    // form also has to switch from one level to the next.
    for (int32_t done : {0, 1, 2, 7}) {
        SCOPED_TRACE(done);
        const bool cannonLevel = done % 2 == 0;
        // Set before the level is loaded, since the finisher's form depends on this count.
        datas->SetTotalLevelDoneCount(done);
        gameManager->LoadLevel(ContentLibrary::Shared().MakeLevelTemplate(definition), 0);
        Run(3);
        Level* level = gameManager->currentLevel;
        ASSERT_NE(level, nullptr);
        Finisher* finisher = level->finisher;
        ASSERT_NE(finisher, nullptr);
        EXPECT_EQ(finisher->isCannonLevel(), cannonLevel);
        EXPECT_EQ(finisher->cannon() != nullptr, cannonLevel);
        EXPECT_EQ(finisher->m_newHeadFinisher->gameObject().activeSelf(), cannonLevel) << "the cannon's row";
        EXPECT_EQ(finisher->m_headFinisher->gameObject().activeSelf(), !cannonLevel) << "the big head";

        // Equipping a cannon in the shop builds it at its anchor; the run's start hides it on a teeth level.
        datas->SetCurrentUnlockableContent(UnlockableContentType::Cannon, 0);
        // On a teeth level there was no cannon until now, so this shows that the shop's choice
        // builds one whatever the form.
        ASSERT_NE(finisher->cannon(), nullptr);
        gameManager->StartGame();
        // Looks at the whole chain of parents, so a cannon hidden through its parent counts as
        // hidden too.
        EXPECT_EQ(finisher->cannon()->gameObject().activeInHierarchy(), cannonLevel);

        // Across the finish line: the finisher's camera of the form played takes over.
        ASSERT_NE(level->FinisherInstance(), nullptr);
        // Half a unit past the line, as the track runs towards negative z. The 0.7 seconds that
        // follow cover the half second before the finisher takes over.
        level->m_toothBrush->transform().SetPosition(
            {0.0f, 0.0f, level->FinisherInstance()->transform().position().z - 0.5f});
        RunSeconds(0.7f);
        ASSERT_EQ(gameManager->gameState(), GameState::Finisher);
        // Exactly one of the two cameras has a priority above zero, so the form that is not played
        // cannot take the view.
        EXPECT_EQ(finisher->finisherVirtualCamV3->priority > 0, cannonLevel);
        EXPECT_EQ(finisher->finisherVirtualCam->priority > 0, !cannonLevel);
        // Back to the menu, so the next pass starts a fresh run and not one that is still in its
        // finisher.
        gameManager->SetGameState(GameState::InMenu);
    }
}

} // namespace
