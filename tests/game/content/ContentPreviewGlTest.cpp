// Renders single content templates (a head, a brush, the finisher's big head, a cannon, the pickups)
// through the real GL path and keeps each frame as content_<name>.png in the working directory (the
// build's tests folder), so the models can be looked at one by one. Skipped where no OpenGL ES 3
// context can be made.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/content/ContentLibrary.h"
#include "game/content/GameContent.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/GpeElement.h"
#include "support/MissingOnThisMachine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

using namespace engine;

namespace {

struct Shot {
    std::string templateName;
    Vector3 camera;
    Vector3 target;
    // Calls on the built head model before the frame (tongue out, teeth look).
    bool tongueOut = false;
};

class ContentPreviewGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        std::string error;
        if (!platform.Initialize(PlatformOptions{}, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no OpenGL ES 3 context on this machine (") + error +
                                             ")");
        game::RegisterGameContent();
    }
    void TearDown() override {
        game::ContentLibrary::Shared().Clear();
        RenderSettings::Reset();
    }

    void Render(const Shot& shot) {
        auto sky = std::make_shared<Material>(ShaderKind::Sky);
        sky->SetColor("_SkyColor1", Color::FromHex(0x8fd3ff));
        sky->SetColor("_SkyColor2", Color::FromHex(0xd9f2ff));
        sky->SetColor("_SkyColor3", Color::FromHex(0xffffff));
        RenderSettings::SetSkybox(sky);
        GameObject* stage = GameObject::Create("Stage");
        GameObject::Create("Sun", &stage->transform())
            ->AddComponent<Light>()
            ->SetDirection({0.45f, -0.8f, -0.4f});
        GameObject* cam = GameObject::Create("Camera", &stage->transform());
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(shot.camera);
        cam->transform().LookAt(shot.target);
        cam->AddComponent<Camera>();
        GameObject* floor = GameObject::Create("Floor", &stage->transform());
        floor->AddComponent<MeshFilter>(MeshFactory::Plane({30, 30}));
        floor->AddComponent<MeshRenderer>(Material::Create(ShaderKind::ToonLit, Color::FromHex(0xcfefff)));
        GameObject* built =
            Instantiate(game::ContentLibrary::Shared().Get(shot.templateName), &stage->transform());
        ASSERT_NE(built, nullptr);
        if (auto* element = built->GetComponent<game::GpeElement>();
            element && element->gpeType == game::GpeType::Obstacle) {
            element->SetObstacleValues(true, true, true);
            element->InitGpe();
        }
        if (shot.tongueOut)
            if (auto* model = built->GetComponentInChildren<game::CharacterModel>())
                model->SetTongueOut(true);
        for (int i = 0; i < 20; ++i)
            runtime.Frame(1.0f / 60.0f);
        platform.Present();
        std::string error;
        const std::string file = "content_" + shot.templateName + ".png";
        ASSERT_TRUE(platform.Screenshot(file, error)) << error;
        std::cout << "content preview: " << std::filesystem::absolute(file).string() << std::endl;
        Destroy(stage);
        runtime.Frame(1.0f / 60.0f);
    }

    Runtime runtime;
    SdlPlatform platform;
};

TEST_F(ContentPreviewGlTest, TemplatesRenderToPictures) {
    const Vector3 headCam{2.2f, 4.2f, 4.4f};
    const Vector3 headAt{0, 1.4f, 0};
    const Shot shots[] = {
        {"HumanHeadRound", headCam, headAt},
        {"HumanHeadTall", headCam, headAt, true},
        {"HumanHeadPigtails", headCam, headAt},
        {"HumanHeadSunhat", headCam, headAt},
        {"HumanHeadNightcap", headCam, headAt},
        {"HumanHeadBeard", headCam, headAt},
        {"ZombieHeadHorns", headCam, headAt},
        {"ZombieHeadCyclops", headCam, headAt, true},
        {"ZombieHeadPurple", headCam, headAt},
        {"ZombieHeadMummy", headCam, headAt},
        {"ZombieHeadSlime", headCam, headAt},
        {"ZombieHeadFangs", headCam, headAt},
        {"ToothBrushClassic", {3, 2.5f, 3}, {0, 0, 1.2f}},
        {"ToothBrushRocket", {3, 2.5f, 3}, {0, 0, 1.2f}},
        {"ToothBrushCandy", {3, 2.5f, 3}, {0, 0, 1.2f}},
        {"ToothBrushBamboo", {3, 2.5f, 3}, {0, 0, 1.2f}},
        {"WhiteToothPaste", {2.5f, 2.5f, 3}, {0, 0.5f, 0}},
        {"GreenToothPaste", {2.5f, 2.5f, 3}, {0, 0.8f, 0}},
        {"Obstacle", {3, 3, 8}, {0, 1.5f, 0}},
        {"CollectibleFinisher", {1.5f, 1, 2.5f}, {0, 0, 0}},
        {"SkinCollectible", {1.5f, 1, 3}, {0, 0, 0}},
        {"CannonClassic", {4, 3, 4}, {0, 1, 0}},
        {"CannonLaser", {4, 3, 4}, {0, 1, 0}},
        {"FinishLine", {0, 4, 10}, {0, 2, 0}},
        {"FinisherHeadRound", headCam * 1.3f, headAt * 1.3f},
        {"Finisher", {14.0f, 4.6f, 0.0f}, {4.0f, 2.4f, 0.0f}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.templateName);
        Render(shot);
    }
}

} // namespace
