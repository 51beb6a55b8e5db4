// The water jet of the real finisher content, aimed through the game screen's slide area the way a
// player does it: a finger, the mouse, the arrow keys and the gamepad stick, each pushed one way. The
// teeth it cleans must lie that way on the finisher camera's screen.
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/content/GameContent.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinisherTooth.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::Finisher;
using game::FinisherTooth;

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);
constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

enum class Device { Finger, Mouse, Keys, Stick };

const char* DeviceName(Device device) {
    switch (device) {
    case Device::Finger:
        return "finger";
    case Device::Mouse:
        return "mouse";
    case Device::Keys:
        return "keys";
    case Device::Stick:
        return "stick";
    }
    return "?";
}

class FinisherAimTest : public testing_support::ApplicationManagerFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / game::GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName));
        config.game.finisherVersion = 0;
        engine::Canvas::SetScreenSizeOverride(
            {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
        Launch();
        runtime->input().SetScreenSize(kScreenWidth, kScreenHeight);
        game::GameLayers::NameLayers();
        game::RegisterGameContent();
        // An odd count of finished levels: this level ends in the configured finisher, not the cannon.
        datas->SetTotalLevelDoneCount(1);

        engine::Runtime::ConstructionScope scope;
        engine::EventSystem::Create();
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        // The game screen's slide area as the main scene has it.
        engine::Canvas* canvas = engine::Canvas::Create("GameInputCanvas", 0);
        slide = game::SlideArea::Create("SlideArea", &canvas->transform());
        slide->horizontalOnly = false;
        auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        input->m_slideArea = slide;
    }
    void TearDown() override {
        runtime->DestroyAllImmediate();
        game::ContentLibrary::Shared().Clear();
        engine::Canvas::ClearScreenSizeOverride();
    }

    // A level holding the real finisher, played up to the jet's input phase.
    void StartJet() {
        engine::Template recipe{"Level", [this](engine::GameObject& root) {
                                    level = root.AddComponent<game::Level>();
                                    engine::GameObject* built = engine::Instantiate(
                                        game::ContentLibrary::Shared().Get("Finisher"), engine::Vector3(0.0f),
                                        engine::Quaternion(1, 0, 0, 0), &root.transform());
                                    finisher = built->GetComponent<Finisher>();
                                }};
        levelRoot = engine::Instantiate(recipe);
        ASSERT_NE(finisher, nullptr);
        gameManager->currentLevel = level;
        gameManager->SetGameState(game::GameState::Finisher);
        finisher->InitFinisher();
        RunSeconds(1.2f);
        ASSERT_TRUE(finisher->canInput());
        ASSERT_EQ(finisher->playedVersion(), 0);

        // A camera where the finisher's virtual camera stands, to see the teeth as the player does.
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        const engine::Transform& view = finisher->finisherVirtualCam->transform();
        eye->transform().SetPosition(view.position());
        eye->transform().SetRotation(view.rotation());
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = finisher->finisherVirtualCam->fieldOfView;
        const engine::Vector3 a = finisher->m_delimitationTopLeft->position();
        const engine::Vector3 b = finisher->m_delimitationBotRight->position();
        aimCentre = Screen({a.x, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f});
    }
    void EndJet() {
        engine::Destroy(levelRoot);
        engine::Destroy(&camera->gameObject());
        gameManager->currentLevel = nullptr;
        Run(2);
        finisher = nullptr;
    }

    engine::Vector2 Screen(const engine::Vector3& world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Pushes `device` toward screen direction `dir` (one axis, +1 / -1) for about a second and a half.
    void Push(Device device, engine::Vector2 dir) {
        engine::Input& input = runtime->input();
        const engine::Vector2 start(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
        switch (device) {
        case Device::Finger:
        case Device::Mouse: {
            const int fingerId = device == Device::Finger ? 1 : 0;
            input.FeedPointer(engine::PointerEventType::Down, fingerId, start);
            Run(1);
            for (int i = 1; i <= 40; ++i) {
                input.FeedPointer(engine::PointerEventType::Move, fingerId,
                                  start + dir * (6.0f * static_cast<float>(i)));
                Run(1);
            }
            input.FeedPointer(engine::PointerEventType::Up, fingerId, start + dir * 240.0f);
            Run(1);
            break;
        }
        case Device::Keys: {
            const engine::Key key = dir.x > 0.0f   ? engine::Key::Right
                                    : dir.x < 0.0f ? engine::Key::Left
                                    : dir.y > 0.0f ? engine::Key::Up
                                                   : engine::Key::Down;
            input.FeedKey(key, true);
            RunSeconds(1.5f);
            input.FeedKey(key, false);
            Run(1);
            break;
        }
        case Device::Stick:
            input.FeedAnalogAxes(dir.x, dir.y);
            RunSeconds(1.5f);
            input.FeedAnalogAxes(0.0f, 0.0f);
            Run(1);
            break;
        }
    }

    std::vector<FinisherTooth*> CleanedTeeth() const {
        std::vector<FinisherTooth*> cleaned;
        for (FinisherTooth* tooth : finisher->m_finisherToothArray)
            if (tooth->toothIsCleaned)
                cleaned.push_back(tooth);
        return cleaned;
    }

    game::GameManager* gameManager = nullptr;
    game::SlideArea* slide = nullptr;
    game::Level* level = nullptr;
    engine::GameObject* levelRoot = nullptr;
    Finisher* finisher = nullptr;
    engine::Camera* camera = nullptr;
    engine::Vector2 aimCentre{0.0f};
};

TEST_F(FinisherAimTest, EveryInputCleansTheTeethOnTheSideItPushesTo) {
    struct Direction {
        const char* name;
        engine::Vector2 dir;
        // The jet starts between the rows and its first hit is the upper row's middle tooth, so a push
        // straight up has no new tooth to reach.
        bool reachesNewTooth;
    };
    const Direction directions[] = {{"right", {1.0f, 0.0f}, true},
                                    {"left", {-1.0f, 0.0f}, true},
                                    {"up", {0.0f, 1.0f}, false},
                                    {"down", {0.0f, -1.0f}, true}};
    // Teeth are over a hundred pixels apart on this screen; a tooth lies to one side of the aim's
    // starting point when it is beyond this margin.
    const float margin = 20.0f;
    for (Device device : {Device::Finger, Device::Mouse, Device::Keys, Device::Stick}) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::string(DeviceName(device)) + " " + d.name);
            StartJet();
            if (!finisher)
                return;
            const std::vector<FinisherTooth*> atStart = CleanedTeeth();
            ASSERT_EQ(atStart.size(), 1u) << "the jet hits one tooth where it starts";
            Push(device, d.dir);

            int newTeeth = 0;
            for (FinisherTooth* tooth : CleanedTeeth()) {
                if (tooth == atStart.front())
                    continue;
                ++newTeeth;
                const engine::Vector2 onScreen = Screen(tooth->transform().position());
                EXPECT_GT(glm::dot(onScreen - aimCentre, d.dir), margin)
                    << "cleaned a tooth at " << onScreen.x << ", " << onScreen.y << " (the aim started at "
                    << aimCentre.x << ", " << aimCentre.y << ")";
            }
            if (d.reachesNewTooth) {
                EXPECT_GT(newTeeth, 0) << "the push cleaned no tooth";
            }
            // Where the jet points now is that way on screen too.
            const engine::Vector2 aim = finisher->currentPos();
            const engine::Vector2 aimed =
                Screen({finisher->m_delimitationTopLeft->position().x, aim.y, aim.x});
            EXPECT_GT(glm::dot(aimed - aimCentre, d.dir), margin);
            EndJet();
        }
    }
}

// The spray gun stands beside the teeth, never over the progress bar under them, wherever it aims.
TEST_F(FinisherAimTest, TheSprayGunStaysClearOfTheProgressBar) {
    game::MainSceneUIManager* ui = game::MainSceneUIManager::Create();
    Run(1);
    auto* panel = ui->OpenPanel<game::GamePanel>(true, false);
    StartJet();
    if (!finisher)
        return;
    ASSERT_NE(panel->m_finisherGaugeMoveAndFade, nullptr);
    panel->m_finisherGaugeMoveAndFade->Show(0.0f);
    Run(2);
    const engine::Rect bar = panel->m_finisherGaugeFillImg->rectTransform().ScreenRect();
    ASSERT_GT(bar.width, 0.0f);

    // The screen bounds of every part of the gun, from the corners of its meshes.
    auto gunOnScreen = [this] {
        engine::Vector2 low(1e9f), high(-1e9f);
        for (engine::MeshRenderer* part :
             finisher->m_karcher->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Mesh* mesh = part->sourceMesh();
            if (!mesh)
                continue;
            const engine::Vector3 a = mesh->boundsMin();
            const engine::Vector3 b = mesh->boundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y,
                                            (corner & 4) ? b.z : a.z);
                const engine::Vector2 p = Screen(part->transform().TransformPoint(local));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        return std::pair{low, high};
    };
    for (engine::Vector2 dir :
         {engine::Vector2(0.0f), engine::Vector2(1.0f, -1.0f), engine::Vector2(-1.0f, -1.0f),
          engine::Vector2(1.0f, 1.0f), engine::Vector2(-1.0f, 1.0f)}) {
        SCOPED_TRACE(std::to_string(dir.x) + ", " + std::to_string(dir.y));
        if (glm::length(dir) > 0.0f)
            Push(Device::Stick, dir);
        const auto [low, high] = gunOnScreen();
        const engine::Rect gun{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_FALSE(gun.Overlaps(bar))
            << "gun " << gun.x << ".." << gun.xMax() << " x " << gun.y << ".." << gun.yMax() << ", bar "
            << bar.x << ".." << bar.xMax() << " x " << bar.y << ".." << bar.yMax();
    }
    EndJet();
}

} // namespace
