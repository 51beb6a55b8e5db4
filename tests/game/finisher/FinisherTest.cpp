// The finisher's three forms on small fixtures: a level root with a Level, a finisher whose big head
// holds a few plain teeth (colliders on the teeth layer), a row of plain finisher heads and a cannon
// registered as content.
#include "game/finisher/Finisher.h"

#include "FinisherTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/PointerEventData.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/finisher/Cannon.h"
#include "game/finisher/FinisherScrubBrush.h"
#include "game/finisher/FinisherWaterStream.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using finisher_test::FinisherFixture;
using game::Finisher;
using game::FinisherTooth;
using game::GameState;

constexpr int kTeethPerRowHead = 3;
const char* const kHeadNames[] = {"FinisherHeadA", "FinisherHeadB", "FinisherHeadC"};

class FinisherTest : public FinisherFixture {
protected:
    void SetUp() override {
        for (const char* name : kHeadNames)
            assets.finisherHeads.push_back(name);
        game::UnlockableContent cannonItem;
        cannonItem.unlockableContentType = game::UnlockableContentType::Cannon;
        cannonItem.contentToLoad = "TestCannon";
        game::UnlockableContent otherCannon = cannonItem;
        otherCannon.contentToLoad = "OtherCannon";
        assets.unlockableContentInfoArray[1].unlockableContentArray = {cannonItem, otherCannon};
        RegisterContent();
        Launch();
        BuildGameManager();
        Subscribe();
    }
    void TearDown() override {
        for (auto& unsubscribe : m_unsubscribe)
            unsubscribe();
        game::ContentLibrary::Shared().Clear();
    }

    static void RegisterContent() {
        auto& library = game::ContentLibrary::Shared();
        for (const char* name : kHeadNames) {
            library.Register(name, [](engine::GameObject& root) {
                auto* element = root.AddComponent<game::GpeElement>();
                element->gpeType = game::GpeType::FinisherTooth;
                for (int i = 0; i < kTeethPerRowHead; ++i) {
                    auto* tooth = engine::GameObject::Create("Tooth", &root.transform());
                    tooth->transform().SetLocalPosition({0.0f, 0.0f, 1.0f - static_cast<float>(i)});
                    element->m_meshRenderers.push_back(tooth->AddComponent<engine::MeshRenderer>(
                        engine::Material::Create(engine::ShaderKind::Transparent)));
                }
            });
        }
        for (const char* name : {"TestCannon", "OtherCannon"}) {
            library.Register(name, [](engine::GameObject& root) {
                auto* cannon = root.AddComponent<game::Cannon>();
                auto* hole = engine::GameObject::Create("Hole", &root.transform());
                hole->transform().SetLocalPosition({0.0f, 1.0f, -1.0f});
                auto* seat = engine::GameObject::Create("BrushSeat", &root.transform());
                seat->transform().SetLocalPosition({0.0f, 0.5f, 2.0f});
                cannon->m_cannonHole = &hole->transform();
                cannon->m_toothBrushPosition = &seat->transform();
                cannon->m_barrel = &hole->transform();
            });
        }
    }

    void BuildGameManager() {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        gameManager = object->AddComponent<game::GameManager>();
        auto* cameraObject = engine::GameObject::Create("MainCamera");
        // Looks along -z from z = 10 at the big head.
        cameraObject->transform().SetPosition({0.0f, 0.0f, 10.0f});
        cameraObject->transform().SetRotation(engine::math::Euler({0.0f, 180.0f, 0.0f}));
        camera = cameraObject->AddComponent<engine::Camera>();
        gameManager->camera = camera;
        gameManager->m_mainCamera = camera;
        auto* inputObject = engine::GameObject::Create("InputManager");
        slide = inputObject->AddComponent<game::SlideArea>();
        slide->horizontalOnly = false;
        inputManager = inputObject->AddComponent<game::InputManager>();
        inputManager->m_slideArea = slide;
    }

    // A finger on the slide area (the charging taps) or off it.
    void Press() {
        engine::PointerEventData data;
        slide->OnPointerDown(data);
    }
    void Release() {
        engine::PointerEventData data;
        slide->OnPointerUp(data);
    }

    template <typename E, typename F>
    void Listen(E& event, F handler) {
        uint64_t token = event.AddCallable(std::move(handler));
        m_unsubscribe.push_back([&event, token] { event.RemoveCallable(token); });
    }

    void Subscribe() {
        Listen(Finisher::onToothCleanGemAction, [this] { ++gemPayouts; });
        Listen(Finisher::headCleanedAction, [this](int32_t head) { headsReported.push_back(head); });
        Listen(Finisher::enableSpamTutoFinisherAction, [this](bool show) { spamTuto.push_back(show); });
        Listen(Finisher::GaugeFinisherChangedAction, [this](float v) { gauge.push_back(v); });
        Listen(Finisher::OnPlayerInputDuringSpamFinisherAction, [this] { ++tapsCounted; });
        Listen(Finisher::OnGaugeFinisherSpamChangedAction, [this](float v) { spamGauge.push_back(v); });
        Listen(game::GameManager::OnLevelEnd, [this](bool won) { levelEnds.push_back(won); });
    }

    // A level root with a Level and a finisher: a big head with `teeth` teeth in a row along x at z = 0,
    // the aiming rectangle around it, the row anchor further down the track and the cannon anchor.
    Finisher* BuildLevel(int32_t levelsDone, int teeth = 4, int32_t headCount = 5) {
        datas->SetTotalLevelDoneCount(levelsDone);
        engine::Template recipe{"Level", [this, teeth, headCount](engine::GameObject& root) {
                                    level = root.AddComponent<game::Level>();
                                    auto* node = engine::GameObject::Create("Finisher", &root.transform());
                                    finisher = node->AddComponent<Finisher>();
                                    BuildFinisherParts(*finisher, teeth, headCount);
                                }};
        engine::Instantiate(recipe);
        if (gameManager)
            gameManager->currentLevel = level;
        return finisher;
    }

    static engine::Transform* Node(const char* name, engine::Transform& parent, engine::Vector3 position) {
        auto* object = engine::GameObject::Create(name, &parent);
        object->transform().SetPosition(position);
        return &object->transform();
    }

    void BuildFinisherParts(Finisher& f, int teeth, int32_t headCount) {
        engine::Transform& root = f.transform();
        auto* vcam = engine::GameObject::Create("FinisherCam", &root);
        f.finisherVirtualCam = vcam->AddComponent<engine::VirtualCamera>();
        f.finisherVirtualCam->priority = 0;
        auto* vcam3 = engine::GameObject::Create("FinisherCamV3", &root);
        f.finisherVirtualCamV3 = vcam3->AddComponent<engine::VirtualCamera>();
        f.finisherVirtualCamV3->priority = 0;
        f.m_headFinisher = Node("BigHead", root, {0.0f, 0.0f, 0.0f});
        f.m_headPosFinisherV0 = Node("HeadPosV0", root, {0.0f, 0.0f, 0.0f});
        f.m_headPosFinisherV1 = Node("HeadPosV1", root, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < teeth; ++i) {
            float x = 2.0f * (static_cast<float>(i) - static_cast<float>(teeth - 1) * 0.5f);
            f.m_finisherToothArray.push_back(BuildTooth({x, 0.0f, 0.0f}, 4, f.m_headFinisher));
        }
        // The jet aims in the plane x = topLeft.x, at (height, track z) inside the rectangle; the
        // tooth in the middle of the rectangle (x = -1 for four teeth) is in the way.
        f.m_delimitationTopLeft = Node("TopLeft", root, {-1.0f, 1.0f, -1.0f});
        f.m_delimitationBotRight = Node("BotRight", root, {3.0f, -1.0f, 1.0f});
        f.m_startWaterPos = Node("Water", root, {-6.0f, 0.0f, 0.0f});
        f.m_karcher = Node("Karcher", root, {-6.0f, 0.0f, 0.0f});
        auto* splash = engine::GameObject::Create("Splash", &root);
        f.m_waterHitFx = splash->AddComponent<engine::ParticleSystem>();
        auto* scratch = engine::GameObject::Create("Scratch", &root);
        f.m_FxToothScratch = scratch->AddComponent<engine::ParticleSystem>();
        f.m_FxToothScratch->playOnAwake = false;
        f.m_newHeadFinisher = Node("Row", root, {0.0f, 0.0f, -20.0f});
        f.m_headCount = headCount;
        f.m_parentCannon = Node("CannonAnchor", root, {0.0f, 0.0f, -10.0f});
        auto* paste = engine::GameObject::Create("Paste", &root);
        f.m_finisherToothpaste = paste->AddComponent<game::FinishertToothpasteMun>();
        auto* spin = engine::GameObject::Create("Spin", &paste->transform());
        f.m_finisherToothpaste->meshToRotate = &spin->transform();
    }

    // The brush has crossed the finish line.
    void StartFinisher() {
        gameManager->SetGameState(GameState::Finisher);
        finisher->InitFinisher();
    }

    game::GameManager* gameManager = nullptr;
    game::InputManager* inputManager = nullptr;
    game::SlideArea* slide = nullptr;
    engine::Camera* camera = nullptr;
    game::Level* level = nullptr;
    Finisher* finisher = nullptr;
    int gemPayouts = 0;
    int tapsCounted = 0;
    std::vector<int32_t> headsReported;
    std::vector<bool> spamTuto;
    std::vector<float> gauge;
    std::vector<float> spamGauge;
    std::vector<bool> levelEnds;

private:
    std::vector<std::function<void()>> m_unsubscribe;
};

// ------------------------------------------------------------------ set-up

TEST_F(FinisherTest, EvenLevelCountsPlayTheCannonAndOddOnesTheConfiguredVersion) {
    struct Case {
        int32_t levelsDone;
        bool cannon;
    };
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}}) {
        Finisher* f = BuildLevel(c.levelsDone);
        EXPECT_EQ(f->isCannonLevel(), c.cannon) << "levels done " << c.levelsDone;
        EXPECT_EQ(f->m_newHeadFinisher->gameObject().activeSelf(), c.cannon);
        EXPECT_EQ(f->m_headFinisher->gameObject().activeSelf(), !c.cannon);
        EXPECT_EQ(f->m_finisherToothpaste->gameObject().activeSelf(), c.cannon);
        EXPECT_FALSE(f->m_karcher->gameObject().activeSelf());
        EXPECT_EQ(f->cannon() != nullptr, c.cannon);
        engine::Destroy(&f->transform().root()->gameObject());
        Run(1);
    }
}

TEST_F(FinisherTest, TheTeethGetEveryMultiplierFromOneToTheirCountOnce) {
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 12; ++round) {
        Finisher* f = BuildLevel(1, 6);
        std::vector<int> values;
        for (FinisherTooth* tooth : f->m_finisherToothArray)
            values.push_back(tooth->multiplierValue);
        orders.insert(values);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        engine::Destroy(&f->transform().root()->gameObject());
        Run(1);
    }
    // Dealt at random: twelve rounds do not all give the same order.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(FinisherTest, TheBigHeadStandsAtThePlaceOfItsVersion) {
    config.game.finisherVersion = 0;
    Finisher* f = BuildLevel(1);
    EXPECT_EQ(f->playedVersion(), 0);
    EXPECT_EQ(f->m_headFinisher->position(), f->m_headPosFinisherV0->position());
}

TEST_F(FinisherTest, NeighbourRuleTakesTheNextTemplateOrThePreviousOneAtTheEnd) {
    struct Case {
        int32_t drawn, previous, count, expected;
    };
    const Case cases[] = {
        {2, -1, 3, 2}, // first head: no previous
        {1, 0, 3, 1},  // different: kept
        {0, 0, 3, 1},  // same: the next one
        {2, 2, 3, 1},  // same and last: the one before
        {1, 1, 2, 0},  // two templates
    };
    for (const Case& c : cases)
        EXPECT_EQ(Finisher::NeighbourTemplateIndex(c.drawn, c.previous, c.count), c.expected)
            << c.drawn << " after " << c.previous;
}

TEST_F(FinisherTest, TheCannonRowNeverRepeatsATemplateNextToItself) {
    Finisher* f = BuildLevel(0, 4, 40);
    const std::vector<int32_t>& row = f->rowTemplateIndices();
    ASSERT_EQ(row.size(), 40u);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_NE(row[i], row[i - 1]) << "heads " << i - 1 << " and " << i;
    ASSERT_EQ(f->gpeToothFinisherList().size(), 40u);
    EXPECT_EQ(f->toothToCleanedByHead(), kTeethPerRowHead);
    EXPECT_EQ(f->listToothmeshRenderers().size(), 40u * kTeethPerRowHead);
    // The row runs down the track from its anchor, one spacing apart.
    EXPECT_FLOAT_EQ(f->gpeToothFinisherList()[1]->transform().position().z, -20.0f - 13.5f);
}

TEST_F(FinisherTest, TheEquippedCannonIsBuiltAtItsAnchorAndReplacedOnEquip) {
    Finisher* f = BuildLevel(0);
    ASSERT_NE(f->cannon(), nullptr);
    game::Cannon* first = f->cannon();
    EXPECT_EQ(first->transform().parent(), f->m_parentCannon);
    EXPECT_EQ(f->m_finisherToothpaste->transform().position(), first->cannonHole()->position());

    const game::UnlockableContent& other = assets.unlockableContentInfoArray[1].unlockableContentArray[1];
    game::GameDatas::onEquipUnlockableContent.Raise(&other, false);
    EXPECT_NE(f->cannon(), first);
    ASSERT_NE(f->cannon(), nullptr);

    f->HideCanon();
    EXPECT_FALSE(f->cannon()->gameObject().activeSelf());

    // A destroyed finisher no longer listens.
    engine::Destroy(&f->transform().root()->gameObject());
    Run(1);
    game::GameDatas::onEquipUnlockableContent.Raise(&other, false);
    game::GamePanel::PlayerCanSPamFinisherAction.Raise();
    Run(1);
}

// ------------------------------------------------------------------ teeth forms

TEST_F(FinisherTest, TheMultiplierIsTheHighestCleanedToothAndTheLevelIsWonTwoSecondsAfterTheThird) {
    Finisher* f = BuildLevel(1);
    StartFinisher();
    EXPECT_EQ(f->finisherVirtualCam->priority, 20);
    FinisherTooth* byValue[5] = {};
    for (FinisherTooth* tooth : f->m_finisherToothArray)
        byValue[tooth->multiplierValue] = tooth;

    byValue[2]->setToothCleaned();
    EXPECT_FLOAT_EQ(level->currentMultiplier, 2.0f);
    byValue[3]->setToothCleaned();
    byValue[1]->setToothCleaned();
    EXPECT_FLOAT_EQ(level->currentMultiplier, 3.0f);
    EXPECT_EQ(f->maxToothMultiplierUse(), byValue[3]);
    EXPECT_TRUE(byValue[3]->isBouncing());
    EXPECT_EQ(gemPayouts, 3);
    EXPECT_EQ(gameManager->gameState(), GameState::EndGame);

    // A fourth tooth still pays but changes nothing else.
    byValue[4]->setToothCleaned();
    EXPECT_EQ(gemPayouts, 4);
    EXPECT_FLOAT_EQ(level->currentMultiplier, 3.0f);

    RunSeconds(1.9f);
    EXPECT_TRUE(levelEnds.empty());
    ASSERT_FALSE(gauge.empty());
    EXPECT_FLOAT_EQ(gauge.back(), 0.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(levelEnds, (std::vector<bool>{true}));
}

TEST_F(FinisherTest, TheScratchGaugeSumsTheMostRubbedTeeth) {
    Finisher* f = BuildLevel(1);
    const float values[] = {0.2f, 1.0f, 0.5f, 0.5f};
    for (size_t i = 0; i < 4; ++i)
        f->m_finisherToothArray[i]->cleaningValue = values[i];
    // Three most rubbed: 1.0 + 0.5 + 0.5 out of 3 x 1.0.
    EXPECT_NEAR(f->SetValueGaugeFinisher(), 1.0f - 2.0f / 3.0f, 1e-5f);
    for (FinisherTooth* tooth : f->m_finisherToothArray)
        tooth->cleaningValue = 0.0f;
    EXPECT_FLOAT_EQ(f->SetValueGaugeFinisher(), 1.0f);
}

TEST_F(FinisherTest, ThePressureWasherCleansTheToothInItsAimOnceAndHittingItAgainDoesNothing) {
    config.game.finisherVersion = 0;
    Finisher* f = BuildLevel(1);
    StartFinisher();
    RunSeconds(0.9f);
    EXPECT_FALSE(f->canInput());
    EXPECT_FALSE(f->m_karcher->gameObject().activeSelf());
    RunSeconds(0.3f);
    ASSERT_TRUE(f->canInput());
    EXPECT_TRUE(f->m_karcher->gameObject().activeSelf());
    // Aim at the rectangle's centre: z = 0, height 0.
    EXPECT_EQ(f->currentPos(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(gemPayouts, 1);
    EXPECT_EQ(f->toothCleanCount(), 1);

    // The first tooth on the jet's way (x = -3) is hit; the splash sits 0.3 beyond its centre.
    EXPECT_TRUE(f->m_finisherToothArray[0]->toothIsCleaned);
    const engine::Vector3 splash = f->m_waterHitFx->transform().position();
    EXPECT_NEAR(splash.x, -2.7f, 1e-4f);
    EXPECT_NEAR(splash.y, 0.0f, 1e-4f);
    EXPECT_NEAR(splash.z, 0.0f, 1e-4f);
    // Looking at the far side of the rectangle (+x), turned a quarter about its own vertical axis.
    const engine::Vector3 forward = f->m_karcher->forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);

    // The jet keeps hitting the same (clean) tooth: no further payout.
    RunSeconds(0.5f);
    EXPECT_EQ(gemPayouts, 1);
    EXPECT_EQ(f->toothCleanCount(), 1);
    EXPECT_EQ(gameManager->gameState(), GameState::Finisher);

    // The aim stays inside the rectangle: z in [-1, 1], height in [-1, 1].
    struct Slide {
        engine::Vector2 delta, expected;
    };
    for (Slide slideCase : {Slide{{100.0f, 100.0f}, {1.0f, 1.0f}}, Slide{{-100.0f, -100.0f}, {-1.0f, -1.0f}},
                            Slide{{0.5f, 0.25f}, {-0.5f, -0.75f}}}) {
        slide->pointerDelta = slideCase.delta;
        Run(4);
        EXPECT_NEAR(f->currentPos().x, slideCase.expected.x, 1e-4f);
        EXPECT_NEAR(f->currentPos().y, slideCase.expected.y, 1e-4f);
    }

    // Two more teeth where the jet reaches them at either end of the track range: aiming there
    // cleans them, the third cleaned tooth ends the finisher and the level is won 2 s later.
    // (The clean first tooth steps out of the way.)
    f->m_finisherToothArray[0]->transform().SetPosition({-3.0f, 0.0f, 50.0f});
    f->m_finisherToothArray[1]->transform().SetPosition({-1.5f, 0.0f, 0.9f});
    f->m_finisherToothArray[2]->transform().SetPosition({-1.5f, 0.0f, -0.9f});
    slide->pointerDelta = engine::Vector2(100.0f, 0.5f); // z = 1, height 0
    Run(4);
    EXPECT_TRUE(f->m_finisherToothArray[1]->toothIsCleaned);
    EXPECT_EQ(gameManager->gameState(), GameState::Finisher);
    slide->pointerDelta = engine::Vector2(-100.0f, 0.0f); // z = -1
    Run(4);
    EXPECT_TRUE(f->m_finisherToothArray[2]->toothIsCleaned);
    EXPECT_EQ(gameManager->gameState(), GameState::EndGame);
    EXPECT_EQ(gemPayouts, 3);
    RunSeconds(2.2f);
    EXPECT_EQ(levelEnds, (std::vector<bool>{true}));
}

TEST_F(FinisherTest, AnUnknownVersionPlaysTheScratchForm) {
    config.game.finisherVersion = 7;
    Finisher* f = BuildLevel(1);
    EXPECT_EQ(f->playedVersion(), 1);
    StartFinisher();
    RunSeconds(1.2f);
    EXPECT_TRUE(f->canInput());
    EXPECT_FALSE(f->m_karcher->gameObject().activeSelf());
    for (FinisherTooth* tooth : f->m_finisherToothArray)
        tooth->setToothCleaned();
    RunSeconds(2.2f);
    EXPECT_EQ(levelEnds, (std::vector<bool>{true}));
}

TEST_F(FinisherTest, RubbingATouchedToothCleansItAndRubbingAnAlreadyCleanToothStopsTheEffect) {
    Finisher* f = BuildLevel(1, 1);
    StartFinisher();
    RunSeconds(1.5f);
    ASSERT_TRUE(f->canInput());
    engine::Input& input = engine::Runtime::Current().input();
    const engine::Vector2 centre(static_cast<float>(camera->pixelWidth()) * 0.5f,
                                 static_cast<float>(camera->pixelHeight()) * 0.5f);
    FinisherTooth* tooth = f->m_finisherToothArray[0];
    input.FeedPointer(engine::PointerEventType::Down, 0, centre);
    Run(1);
    // Each step rubs 0.1: pieces at 0, 0.25, 0.5, 0.75 of 1.0; clean at the eighth step.
    int steps = 0;
    while (!tooth->toothIsCleaned && steps < 30) {
        slide->pointerDelta = engine::Vector2(0.06f, -0.04f);
        Run(1);
        ++steps;
    }
    ASSERT_TRUE(tooth->toothIsCleaned);
    EXPECT_NEAR(tooth->cleaningValue, 0.8f, 0.11f);
    EXPECT_EQ(f->toothCleanCount(), 1);
    EXPECT_EQ(gemPayouts, 1);
    ASSERT_FALSE(gauge.empty());
    EXPECT_LT(gauge.back(), 1.0f);

    for (int i = 0; i < 5; ++i) {
        slide->pointerDelta = engine::Vector2(0.1f, 0.0f);
        Run(1);
    }
    EXPECT_EQ(f->toothCleanCount(), 1);
    EXPECT_EQ(gemPayouts, 1);
    EXPECT_FALSE(f->m_FxToothScratch->isEmitting());
    EXPECT_LE(tooth->cleaningValue, 1.0f);
    input.FeedPointer(engine::PointerEventType::Up, 0, centre);
    Run(1);
}

TEST_F(FinisherTest, TheScratchInputStartsAfterASecondWithAPreviewOfEachToothInTurn) {
    config.game.animCurvePreviewTeeth.keys = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    int scratchTutos = 0;
    Listen(Finisher::enableScratchTutoFinisherAction, [&scratchTutos] { ++scratchTutos; });
    Finisher* f = BuildLevel(1, 3);
    StartFinisher();
    EXPECT_EQ(scratchTutos, 1);
    RunSeconds(0.95f);
    EXPECT_FALSE(f->canInput());
    auto preview = [](FinisherTooth* tooth) {
        return tooth->m_toothMeshRend->materials()[2]->GetFloat("_Opacity");
    };
    std::vector<bool> lit(3, false);
    std::vector<int> firstLit(3, -1);
    for (int frame = 0; frame < 60; ++frame) {
        Run(1);
        for (size_t i = 0; i < 3; ++i) {
            if (preview(f->m_finisherToothArray[i]) > 0.5f && !lit[i]) {
                lit[i] = true;
                firstLit[i] = frame;
            }
        }
    }
    EXPECT_TRUE(f->canInput());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(lit[i]) << "tooth " << i;
        EXPECT_FLOAT_EQ(preview(f->m_finisherToothArray[i]), 0.0f) << "tooth " << i;
    }
    // One after the other, about 0.2 s apart.
    EXPECT_LT(firstLit[0], firstLit[1]);
    EXPECT_LT(firstLit[1], firstLit[2]);
    EXPECT_NEAR(firstLit[2] - firstLit[1], 12, 2);
}

// ------------------------------------------------------------------ cannon

TEST_F(FinisherTest, NeverTappingAfterTheTutorialStillFiresWithPowerOne) {
    std::vector<engine::Vector3> seats;
    Listen(Finisher::SetToothBrushFinisher, [&seats](engine::Vector3 p) { seats.push_back(p); });
    Finisher* f = BuildLevel(0, 4, 5);
    StartFinisher();
    EXPECT_EQ(f->finisherVirtualCamV3->priority, 20);
    EXPECT_EQ(f->finisherVirtualCam->priority, 0);
    ASSERT_EQ(seats.size(), 1u);
    EXPECT_EQ(seats[0], f->cannon()->toothBrushPosition()->position());
    EXPECT_EQ(spamTuto, (std::vector<bool>{true}));
    RunSeconds(1.0f);
    EXPECT_EQ(tapsCounted, 0); // waiting for the tutorial tap
    game::GamePanel::PlayerCanSPamFinisherAction.Raise();
    Run(1);
    EXPECT_EQ(tapsCounted, 1);
    // The power decays to nothing over the 4 s and is raised to 1 for the shot.
    RunSeconds(4.1f);
    EXPECT_TRUE(f->chargeEnded());
    EXPECT_EQ(spamTuto, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(f->currentTapCount(), 1.0f);
}

TEST_F(FinisherTest, TheShotReportsEachCompletedHeadFromZeroAndWinsTwoSecondsAfterItStops) {
    config.game.speedToothPasteFinisher = 10.0f;
    config.game.animCurveHeadHead.keys = {
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    Finisher* f = BuildLevel(0, 4, 5);
    StartFinisher();
    game::GamePanel::PlayerCanSPamFinisherAction.Raise();
    RunSeconds(4.2f);
    ASSERT_TRUE(f->chargeEnded());
    // Power 1: the shot stops around head 1 (within 4.5 of its z).
    // Recoil 0.5 s, flight 4 x distance / (power x speed) (at most 4 x 27 / 10), then 2 s.
    RunSeconds(0.5f + 10.8f + 2.0f + 0.5f);
    ASSERT_FALSE(headsReported.empty());
    EXPECT_EQ(headsReported[0], 0);
    for (size_t i = 0; i < headsReported.size(); ++i)
        EXPECT_EQ(headsReported[i], static_cast<int32_t>(i));
    EXPECT_LE(headsReported.size(), 2u);
    EXPECT_EQ(gemPayouts, 0);
    // The cheered heads are back to their own scale.
    EXPECT_FLOAT_EQ(f->gpeToothFinisherList()[0]->transform().localScale().y, 1.0f);
    // The first head's teeth were all reached and faded; the last head was never reached.
    const auto& meshes = f->listToothmeshRenderers();
    for (int i = 0; i < kTeethPerRowHead; ++i) {
        EXPECT_NEAR(meshes[static_cast<size_t>(i)]->materials()[0]->GetFloat("_Opacity"), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(
            meshes[meshes.size() - 1 - static_cast<size_t>(i)]->materials()[0]->GetFloat("_Opacity"), 1.0f);
    }
    EXPECT_EQ(levelEnds, (std::vector<bool>{true}));
}

TEST_F(FinisherTest, ReachingFullPowerEndsTheChargingAtOnce) {
    Finisher* f = BuildLevel(0, 4, 5);
    StartFinisher();
    game::GamePanel::PlayerCanSPamFinisherAction.Raise();
    Run(1);
    int frames = 0;
    while (!f->chargeEnded() && frames < 240) {
        if (frames % 2)
            Release();
        else
            Press();
        Run(1);
        ++frames;
    }
    EXPECT_TRUE(f->chargeEnded());
    EXPECT_LT(static_cast<float>(frames) / 60.0f, 4.0f);
    EXPECT_FLOAT_EQ(f->currentTapCount(), Finisher::kMaxTapCount);
    ASSERT_FALSE(spamGauge.empty());
    EXPECT_FLOAT_EQ(spamGauge.back(), 1.0f);
    // The power decays between taps, so it takes more than ten.
    EXPECT_GT(tapsCounted, 10);
    Release();

    // Power 10 points past the five heads: the shot stops at the last one, and every head before it
    // is reported in order.
    RunSeconds(0.5f + 4.0f * 60.0f / 100.0f + 2.0f + 0.5f);
    ASSERT_GE(headsReported.size(), 4u);
    EXPECT_LE(headsReported.size(), 5u);
    for (size_t i = 0; i < headsReported.size(); ++i)
        EXPECT_EQ(headsReported[i], static_cast<int32_t>(i));
    EXPECT_EQ(levelEnds, (std::vector<bool>{true}));
}

// ------------------------------------------------------------------ tools

// The brush of the scratch form rides on the teeth's plane under the finger while the teeth can be
// rubbed, and nowhere else: not before the input starts, not without a finger, not once the finisher
// is complete, and never in the cannon form.
TEST_F(FinisherTest, TheScrubBrushShowsUnderTheFingerOnlyWhileTheTeethCanBeRubbed) {
    auto addBrush = [this](Finisher* f) {
        auto* holder = engine::GameObject::Create("ScrubBrush", &f->transform());
        auto* brush = holder->AddComponent<game::FinisherScrubBrush>();
        brush->m_finisher = f;
        // The teeth's front plane z = 0, facing the camera at z = 10.
        brush->m_surface = Node("Surface", f->transform(), {0.0f, 0.0f, 0.0f});
        brush->m_orientation = Node("Orientation", f->transform(), {0.0f, 0.0f, 0.0f});
        brush->m_tool = Node("Tool", holder->transform(), {0.0f, 0.0f, 0.0f});
        brush->m_tool->gameObject().SetActive(false);
        return brush;
    };
    engine::Input& input = engine::Runtime::Current().input();
    const engine::Vector2 centre(static_cast<float>(camera->pixelWidth()) * 0.5f,
                                 static_cast<float>(camera->pixelHeight()) * 0.5f);

    Finisher* f = BuildLevel(1, 3);
    game::FinisherScrubBrush* brush = addBrush(f);
    StartFinisher();
    input.FeedPointer(engine::PointerEventType::Down, 0, centre);
    RunSeconds(0.5f);
    EXPECT_FALSE(brush->m_tool->gameObject().activeSelf()) << "no rubbing before the input starts";
    RunSeconds(0.7f);
    ASSERT_TRUE(f->canInput());
    ASSERT_TRUE(brush->m_tool->gameObject().activeSelf());
    // The finger at the centre of the screen meets the plane on the camera's axis.
    EXPECT_NEAR(glm::length(brush->m_tool->position() - engine::Vector3(0.0f, 0.0f, brush->m_hover)), 0.0f,
                1e-3f);

    // The brush follows the finger across the teeth.
    const engine::Vector2 right =
        centre + engine::Vector2(static_cast<float>(camera->pixelWidth()) * 0.25f, 0.0f);
    input.FeedPointer(engine::PointerEventType::Move, 0, right);
    RunSeconds(0.5f);
    const engine::Ray ray = camera->ScreenPointToRay(right);
    const engine::Vector3 onPlane = ray.GetPoint(-ray.origin.z / ray.direction.z);
    EXPECT_NEAR(glm::length(brush->m_tool->position() - (onPlane + engine::Vector3(0, 0, brush->m_hover))),
                0.0f, 1e-2f);
    EXPECT_GT(std::fabs(brush->m_tool->position().x), 1.0f);

    input.FeedPointer(engine::PointerEventType::Up, 0, right);
    Run(2);
    EXPECT_FALSE(brush->m_tool->gameObject().activeSelf()) << "hidden with the finger up";

    // Once the finisher is complete a finger no longer brings it back.
    for (FinisherTooth* tooth : f->m_finisherToothArray)
        tooth->setToothCleaned();
    ASSERT_TRUE(f->completed());
    input.FeedPointer(engine::PointerEventType::Down, 0, centre);
    Run(2);
    EXPECT_FALSE(brush->m_tool->gameObject().activeSelf());
    input.FeedPointer(engine::PointerEventType::Up, 0, centre);
    RunSeconds(2.5f);

    // The cannon form has no brush to show.
    Finisher* cannon = BuildLevel(2);
    game::FinisherScrubBrush* idle = addBrush(cannon);
    StartFinisher();
    input.FeedPointer(engine::PointerEventType::Down, 0, centre);
    RunSeconds(1.5f);
    EXPECT_FALSE(idle->m_tool->gameObject().activeSelf());
    input.FeedPointer(engine::PointerEventType::Up, 0, centre);
    Run(1);
}

// The washer's jet runs from the nozzle's tip to the aim point on the teeth's plane, and shows only
// while the nozzle does.
TEST_F(FinisherTest, TheWaterJetRunsFromTheNozzleToTheAimPoint) {
    config.game.finisherVersion = 0;
    Finisher* f = BuildLevel(1);
    auto* holder = engine::GameObject::Create("WaterStream", &f->transform());
    auto* stream = holder->AddComponent<game::FinisherWaterStream>();
    stream->m_finisher = f;
    stream->m_nozzle = f->m_karcher;
    stream->m_tip = f->m_startWaterPos;
    stream->m_jet = Node("Jet", holder->transform(), {0.0f, 0.0f, 0.0f});
    StartFinisher();
    Run(2);
    EXPECT_FALSE(stream->m_jet->gameObject().activeSelf());
    RunSeconds(1.2f);
    ASSERT_TRUE(f->m_karcher->gameObject().activeSelf());
    ASSERT_TRUE(stream->m_jet->gameObject().activeSelf());

    // Tip (-6, 0, 0), aim (topLeft x = -1, height, track z): the jet's middle, its length along its z.
    for (engine::Vector2 delta : {engine::Vector2(0.0f, 0.0f), engine::Vector2(0.6f, -0.4f)}) {
        slide->pointerDelta = delta;
        Run(2);
        const engine::Vector2 aim = f->currentPos();
        const engine::Vector3 to(-1.0f, aim.y, aim.x);
        const engine::Vector3 from = f->m_startWaterPos->position();
        EXPECT_NEAR(glm::length(stream->m_jet->position() - (from + to) * 0.5f), 0.0f, 1e-3f);
        EXPECT_NEAR(stream->m_jet->localScale().z, glm::length(to - from), 1e-3f);
        EXPECT_NEAR(glm::dot(stream->m_jet->forward(), glm::normalize(to - from)), 1.0f, 1e-4f);
    }
}

} // namespace
