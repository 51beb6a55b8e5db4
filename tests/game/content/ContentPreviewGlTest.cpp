// Renders single content templates (a head, a brush, the finisher's big head, a cannon, the pickups)
// through the real GL path and keeps each frame as content_<name>.png in the working directory (the
// build's tests folder), so the models can be looked at one by one. Each picture is checked against the
// same stage drawn without the model: the model covers a fair part of the frame and lies inside it.
// Without an OpenGL ES 3 context the test fails on CI and is skipped elsewhere.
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
#include "game/content/GameContent.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GpeElement.h"
#include "support/MissingOnThisMachine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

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

    // The last frame, rows top to bottom.
    struct Picture {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
    };
    // The pixels where two pictures differ (some channel by more than 24 of 255), and their bounds.
    struct Change {
        int pixels = 0;
        int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    };

    Picture Capture() {
        Picture picture;
        std::string error;
        EXPECT_TRUE(platform.ReadFramePixels(picture.rgba, picture.width, picture.height, error)) << error;
        return picture;
    }

    static Change Compare(const Picture& before, const Picture& after) {
        Change change;
        if (before.rgba.size() != after.rgba.size())
            return change;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const size_t at =
                    (static_cast<size_t>(y) * static_cast<size_t>(after.width) + static_cast<size_t>(x)) * 4;
                int difference = 0;
                for (size_t c = 0; c < 3; ++c)
                    difference = std::max(difference, std::abs(before.rgba[at + c] - after.rgba[at + c]));
                if (difference <= 24)
                    continue;
                ++change.pixels;
                change.left = std::min(change.left, x);
                change.right = std::max(change.right, x);
                change.top = std::min(change.top, y);
                change.bottom = std::max(change.bottom, y);
            }
        return change;
    }

    // The stage (sky, sun, camera, floor) alone, then with the template built on it; the change between
    // the two pictures is the model and its shadow.
    Change Render(const Shot& shot) {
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
        for (int i = 0; i < 2; ++i)
            runtime.Frame(1.0f / 60.0f);
        platform.Present();
        const Picture empty = Capture();

        GameObject* built =
            Instantiate(game::ContentLibrary::Shared().Get(shot.templateName), &stage->transform());
        EXPECT_NE(built, nullptr);
        if (!built) {
            Destroy(stage);
            return {};
        }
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
        const Change change = Compare(empty, Capture());
        std::string error;
        const std::string file = "content_" + shot.templateName + ".png";
        EXPECT_TRUE(platform.Screenshot(file, error)) << error;
        std::cout << "content preview: " << std::filesystem::absolute(file).string() << std::endl;
        Destroy(stage);
        runtime.Frame(1.0f / 60.0f);
        return change;
    }

    Runtime runtime;
    SdlPlatform platform;
};

TEST_F(ContentPreviewGlTest, EachTemplateShowsWholeInItsPicture) {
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
        {"ToothBrushClassic", {7, 4.5f, 1.8f}, {0, 0.3f, 1.8f}},
        {"ToothBrushRocket", {7, 4.5f, 1.8f}, {0, 0.3f, 1.8f}},
        {"ToothBrushCandy", {7, 4.5f, 1.8f}, {0, 0.3f, 1.8f}},
        {"ToothBrushBamboo", {7, 4.5f, 1.8f}, {0, 0.3f, 1.8f}},
        {"WhiteToothPaste", {2.5f, 2.5f, 3}, {0, 0.5f, 0}},
        {"GreenToothPaste", {2.5f, 2.5f, 3}, {0, 0.8f, 0}},
        {"Obstacle", {4, 4, 12}, {0, 1.5f, 0}},
        {"CollectibleFinisher", {1.5f, 1, 2.5f}, {0, 0, 0}},
        {"SkinCollectible", {1.5f, 1, 3}, {0, 0, 0}},
        {"CannonClassic", {6.5f, 4, 6}, {0, 1, 0}},
        {"CannonLaser", {6.5f, 4, 6}, {0, 1, 0}},
        {"FinishLine", {0, 6, 16}, {0, 2, 0}},
        {"FinisherHeadRound", headCam * 1.3f, headAt * 1.3f},
        {"Finisher", {22.0f, 6.0f, 0.0f}, {4.0f, 2.4f, 0.0f}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.templateName);
        const Change change = Render(shot);
        const int width = platform.width(), height = platform.height();
        // A fair part of the frame: the model, not a stray pixel or a shadow alone.
        EXPECT_GT(change.pixels, width * height / 50) << "pixels changed by the model";
        // Whole, with a margin to every edge, and standing where the camera looks (the frame's centre).
        EXPECT_GE(change.left, 2);
        EXPECT_LE(change.right, width - 3);
        EXPECT_GE(change.top, 2);
        EXPECT_LE(change.bottom, height - 3);
        EXPECT_LE(change.left, width / 2);
        EXPECT_GE(change.right, width / 2);
        EXPECT_LE(change.top, height / 2);
        EXPECT_GE(change.bottom, height / 2);
    }
}

} // namespace
