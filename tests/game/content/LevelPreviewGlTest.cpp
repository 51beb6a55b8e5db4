// A level of each environment through the real GL path, inside a running application: the level
// template built from the first level file, a game camera driven by the camera brain (so the run
// camera frames it), the toothbrush placed a few steps down the track, and the finisher with its
// camera raised. Frames are kept as level_<environment>.png and finisher_<form>.png in the working
// directory. Without an OpenGL ES 3 context it fails on CI and is skipped elsewhere.
#include "engine/core/Template.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/content/GameContent.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/ToothBrush.h"
#include "support/MissingOnThisMachine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);

class LevelPreviewGlTest : public testing_support::ApplicationManagerFixture {
protected:
    void SetUp() override {
        engine::RenderSettings::Reset();
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / game::GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName));
        Launch();
        game::GameLayers::NameLayers();
        std::string error;
        if (!platform.Initialize(engine::PlatformOptions{}, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no OpenGL ES 3 context on this machine (") + error +
                                             ")");
        game::RegisterGameContent();
        engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->SetDirection(
            {0.35f, -0.85f, -0.4f});
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
    }
    void TearDown() override {
        game::ContentLibrary::Shared().Clear();
        engine::RenderSettings::Reset();
    }

    void Shot(const std::string& file) {
        platform.Present();
        std::string error;
        ASSERT_TRUE(platform.Screenshot(file, error)) << error;
        std::cout << "level preview: " << std::filesystem::absolute(file).string() << std::endl;
    }

    engine::SdlPlatform platform;
};

TEST_F(LevelPreviewGlTest, EachEnvironmentAndTheFinisherRenderToPictures) {
    game::LevelDefinition definition;
    ASSERT_FALSE(game::LevelFile::Load(kDataFolder / "levels/level_12.json", definition));
    for (size_t e = 0; e < assets.enviros.size(); ++e) {
        SCOPED_TRACE(assets.enviros[e].name);
        // Only environment e: the level's look follows the catalog's current environment.
        game::GameAssets single = assets;
        std::rotate(single.enviros.begin(), single.enviros.begin() + static_cast<std::ptrdiff_t>(e),
                    single.enviros.end());
        std::swap(assets.enviros, single.enviros);
        engine::GameObject* root =
            engine::Instantiate(game::ContentLibrary::Shared().MakeLevelTemplate(definition));
        auto* level = root->GetComponent<game::Level>();
        ASSERT_NE(level, nullptr);
        Run(2);
        level->m_toothBrush->transform().SetPosition({0, 0, -14.0f});
        Run(40);
        Shot("level_" + assets.enviros[0].name + ".png");
        if (e == 0) {
            // The first level ends with the cannon: show the big head of the teeth forms for the picture.
            level->finisher->m_headFinisher->gameObject().SetActive(true);
            level->finisher->m_newHeadFinisher->gameObject().SetActive(false);
            level->finisher->finisherVirtualCam->priority = 20;
            Run(60);
            Shot("finisher_teeth.png");
            level->finisher->finisherVirtualCam->priority = 0;
            level->finisher->m_headFinisher->gameObject().SetActive(false);
            level->finisher->m_newHeadFinisher->gameObject().SetActive(true);
            level->finisher->finisherVirtualCamV3->priority = 20;
            Run(60);
            Shot("finisher_cannon.png");
        }
        std::swap(assets.enviros, single.enviros);
        engine::Destroy(root);
        Run(2);
    }
}

} // namespace
