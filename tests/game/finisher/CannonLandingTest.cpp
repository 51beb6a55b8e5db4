// The cannon shot of the real finisher content with the authored configuration, from the charge to the
// win: the shot only ever flies away from the cannon, the camera stays with it and then frames the head
// it hit, the landing throws its confetti, the hit head reacts and settles back, and the number that
// pops over it is the multiplier the level pays and the one written on that head's plate.
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/UI/DecimalText.h"
#include "game/content/GameContent.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/WorldLabel.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using game::Finisher;

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

class CannonLandingTest : public testing_support::ApplicationManagerFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / game::GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName));
        engine::Canvas::SetScreenSizeOverride(
            {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
        Launch();
        runtime->input().SetScreenSize(kScreenWidth, kScreenHeight);
        game::GameLayers::NameLayers();
        game::RegisterGameContent();
        // No level finished yet: this level ends in the cannon.
        datas->SetTotalLevelDoneCount(0);

        engine::Runtime::ConstructionScope scope;
        engine::EventSystem::Create();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine::Canvas* canvas = engine::Canvas::Create("GameInputCanvas", 0);
        slide = game::SlideArea::Create("SlideArea", &canvas->transform());
        auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        input->m_slideArea = slide;
        // The real camera, driven by the live virtual camera of highest priority.
        engine::GameObject* eye = engine::GameObject::Create("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<engine::CameraBrain>();
        // The run screen's rule for the cannon: 1 + the step per head times the head's index.
        m_subscriptions += Finisher::headCleanedAction.Connect<&CannonLandingTest::OnHeadCleaned>(this);
    }
    void TearDown() override {
        m_subscriptions.Clear();
        runtime->DestroyAllImmediate();
        game::ContentLibrary::Shared().Clear();
        engine::Canvas::ClearScreenSizeOverride();
    }
    void OnHeadCleaned(int32_t index) {
        level->currentMultiplier = 1.0f + config.game.cannonFinisherIncPerHead * static_cast<float>(index);
    }

    void BuildLevel() {
        // Every other level is a cannon level: the count of levels won stays even.
        datas->SetTotalLevelDoneCount(0);
        engine::Template recipe{"Level", [this](engine::GameObject& root) {
                                    level = root.AddComponent<game::Level>();
                                    engine::GameObject* built = engine::Instantiate(
                                        game::ContentLibrary::Shared().Get("Finisher"), engine::Vector3(0.0f),
                                        engine::Quaternion(1, 0, 0, 0), &root.transform());
                                    finisher = built->GetComponent<Finisher>();
                                }};
        engine::Instantiate(recipe);
        ASSERT_NE(finisher, nullptr);
        ASSERT_TRUE(finisher->isCannonLevel());
        gameManager->currentLevel = level;
        gameManager->SetGameState(game::GameState::Finisher);
        finisher->InitFinisher();
        RunSeconds(1.1f);
        game::GamePanel::PlayerCanSPamFinisherAction.Raise();
    }

    // The plate beside `head`: the row's sign standing level with it.
    std::string PlateOf(const game::GpeElement& head) const {
        std::string best;
        float nearest = 1e9f;
        for (engine::Transform* child : finisher->m_newHeadFinisher->children()) {
            const std::string& name = child->gameObject().name();
            if (name.rfind("Plate ", 0) != 0)
                continue;
            const float gap = std::fabs(child->position().z - head.transform().position().z);
            if (gap < nearest) {
                nearest = gap;
                best = name.substr(6);
            }
        }
        return best;
    }

    game::GameManager* gameManager = nullptr;
    game::SlideArea* slide = nullptr;
    game::Level* level = nullptr;
    Finisher* finisher = nullptr;
    engine::Subscriptions m_subscriptions;
};

TEST_F(CannonLandingTest, TheShotFliesOutLandsAndShowsTheMultiplierItPays) {
    struct Charge {
        const char* name;
        int taps; // taps during the charge, one every other frame
    };
    for (const Charge& charge : {Charge{"no tap", 0}, Charge{"a few taps", 6}, Charge{"tapping hard", 200}}) {
        SCOPED_TRACE(charge.name);
        BuildLevel();
        engine::Input& input = runtime->input();
        const engine::Vector2 finger(kScreenWidth * 0.5f, kScreenHeight * 0.7f);
        for (int i = 0; i < charge.taps && !finisher->chargeEnded(); ++i) {
            input.FeedPointer(engine::PointerEventType::Down, 1, finger);
            Run(1);
            input.FeedPointer(engine::PointerEventType::Up, 1, finger);
            Run(1);
        }
        int frames = 0;
        while (!finisher->chargeEnded() && frames++ < 600)
            Run(1);
        ASSERT_TRUE(finisher->chargeEnded());

        // The flight: after the recoil the shot only moves away from the cannon (toward -z).
        const engine::Transform& paste = finisher->m_finisherToothpaste->transform();
        RunSeconds(0.55f);
        float last = paste.position().z;
        const float start = last;
        bool wentBack = false;
        frames = 0;
        while (!finisher->landed() && frames++ < 1200) {
            Run(1);
            wentBack = wentBack || paste.position().z > last + 1e-3f;
            last = paste.position().z;
        }
        ASSERT_TRUE(finisher->landed());
        EXPECT_FALSE(wentBack) << "the shot came back toward the cannon";
        EXPECT_LT(last, start - 5.0f) << "the shot went down the row";

        // The landing: confetti, the head hit and its number.
        ASSERT_NE(finisher->m_landingConfettiFx, nullptr);
        EXPECT_TRUE(finisher->m_landingConfettiFx->isPlaying());
        game::GpeElement* head = finisher->landedHead();
        ASSERT_NE(head, nullptr);
        ASSERT_GE(finisher->headsCleanedCount(), 1);
        EXPECT_EQ(head,
                  finisher->gpeToothFinisherList()[static_cast<size_t>(finisher->headsCleanedCount() - 1)]);
        game::WorldLabel* label = finisher->landingLabel();
        ASSERT_NE(label, nullptr);
        const std::string paid = "X" + game::DecimalText::Of(level->currentMultiplier);
        EXPECT_EQ(label->text().text(), paid);
        EXPECT_EQ(PlateOf(*head), paid) << "the plate beside the head hit reads what is paid";

        // The hit head hops and wobbles, then stands as it stood.
        const engine::Vector3 rest = head->transform().localScale();
        bool reacted = false;
        for (int i = 0; i < 90; ++i) {
            Run(1);
            reacted = reacted || std::fabs(head->transform().localScale().y - rest.y) > 0.05f;
        }
        EXPECT_TRUE(reacted);
        EXPECT_NEAR(head->transform().localScale().y, rest.y, 1e-4f);

        // The camera has gone to the head hit and stays there: it does not go back to the cannon.
        engine::VirtualCamera* camera = finisher->finisherVirtualCamV3;
        EXPECT_EQ(camera->follow(), &head->transform());
        const engine::Vector3 expected = head->transform().position() + finisher->m_landingCameraOffset;
        EXPECT_LT(glm::length(camera->state().position - expected), 1.0f);

        // The level is won two seconds after the landing, with the multiplier shown.
        RunSeconds(1.2f);
        EXPECT_EQ(gameManager->gameState(), game::GameState::EndGame);
        EXPECT_EQ("X" + game::DecimalText::Of(level->currentMultiplier), paid);

        engine::Destroy(&level->gameObject());
        gameManager->currentLevel = nullptr;
        Run(2);
        finisher = nullptr;
        level = nullptr;
    }
}

} // namespace
