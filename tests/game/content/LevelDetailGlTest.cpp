// The first level through the real GL path at a phone's portrait and landscape sizes, as the home screen
// and the start of a run show it (the game camera framing the brush at the start of the track): the
// frame's triangle count stays within the budget, the far heads draw coarser levels than the near ones, a
// head right in front of the camera draws its full mesh, and the same still frames drawn with every
// renderer on its full mesh barely differ. Frames are kept as level_detail_<size>*.png for a look.
#include "engine/core/Template.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/GameContent.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelFile.h"
#include "support/MissingOnThisMachine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);
constexpr int kTriangleBudget = 100000;

struct SizeCase {
    int width;
    int height;
};

class LevelDetailGlTest : public testing_support::ApplicationManagerFixture,
                          public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        engine::RenderSettings::Reset();
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / game::GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName));
        Launch();
        game::GameLayers::NameLayers();
        engine::PlatformOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        std::string error;
        if (!platform.Initialize(options, error))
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

    // The next frame without moving time, as RGBA.
    std::vector<uint8_t> StillFrame() {
        Run(1, 0.0f);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        std::string error;
        EXPECT_TRUE(platform.ReadFramePixels(rgba, width, height, error)) << error;
        platform.Present();
        return rgba;
    }
    void Save(const std::string& name) {
        std::string error;
        EXPECT_TRUE(platform.Screenshot("level_detail_" + Size() + "_" + name + ".png", error)) << error;
    }
    static std::string Size() {
        return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // Share of the pixels where some channel differs by more than 24 of 255.
    static float ChangedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size() || a.empty())
            return 1.0f;
        size_t changed = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > 24) {
                    ++changed;
                    break;
                }
        return static_cast<float>(changed) / static_cast<float>(a.size() / 4);
    }

    engine::SdlPlatform platform;
};

TEST_P(LevelDetailGlTest, TheStartOfTheFirstLevelFitsTheTriangleBudgetAndCloseHeadsDrawInFull) {
    game::LevelDefinition definition;
    ASSERT_FALSE(game::LevelFile::Load(kDataFolder / "levels/level_01.json", definition));
    engine::GameObject* root =
        engine::Instantiate(game::ContentLibrary::Shared().MakeLevelTemplate(definition));
    ASSERT_NE(root->GetComponent<game::Level>(), nullptr);
    Run(40);
    platform.Present();
    const std::string file =
        "level_detail_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    std::string error;
    ASSERT_TRUE(platform.Screenshot(file, error)) << error;
    std::cout << "level detail: " << std::filesystem::absolute(file).string() << std::endl;

    const engine::RenderStats& stats = platform.renderer().stats();
    EXPECT_GT(stats.triangles, 0);
    EXPECT_LE(stats.triangles, kTriangleBudget) << stats.drawCalls << " draws";
    std::cout << "level detail " << Size() << ": " << stats.triangles << " triangles, " << stats.drawCalls
              << " draws" << std::endl;

    // The heads by distance from the camera: the farthest on a coarser level than the nearest.
    const engine::Vector3 eye = engine::Camera::main()->transform().position();
    std::vector<std::pair<float, engine::SkinnedMeshRenderer*>> heads;
    for (game::CharacterModel* model : root->GetComponentsInChildren<game::CharacterModel>())
        if (engine::SkinnedMeshRenderer* skin = model->m_headSkinMeshRend;
            skin && skin->gameObject().activeInHierarchy())
            heads.emplace_back(glm::length(skin->transform().position() - eye), skin);
    ASSERT_GE(heads.size(), 10u);
    std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_GT(heads.back().second->lodLevel(), heads.front().second->lodLevel())
        << "the nearest head " << heads.front().first << " away, the farthest " << heads.back().first;

    // Right in front of the camera (as the brush reaches it in a run) a head draws its full mesh.
    engine::SkinnedMeshRenderer* nearest = heads.front().second;
    engine::Transform& camera = engine::Camera::main()->transform();
    engine::Camera::main()->GetComponent<engine::CameraBrain>()->SetEnabled(false);
    const engine::Vector3 homePosition = camera.position();
    const engine::Quaternion homeRotation = camera.rotation();
    camera.SetPosition(nearest->transform().position() + engine::Vector3(0.0f, 3.0f, 4.0f));
    camera.LookAt(nearest->transform().position());
    Run(1, 0.0f);
    EXPECT_EQ(nearest->lodLevel(), -1);

    // The coarser levels barely show: the same still scene with every renderer on its full mesh differs
    // in a few scattered pixels close to a head, and along the far heads' outlines (by a pixel or so) at
    // the start of the track.
    const std::vector<uint8_t> close = StillFrame();
    EXPECT_EQ(ChangedShare(close, StillFrame()), 0.0f) << "a still frame draws the same picture again";
    Save("close_levels");
    camera.SetPosition(homePosition);
    camera.SetRotation(homeRotation);
    const std::vector<uint8_t> start = StillFrame();
    Save("start_levels");
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>())
        renderer->SetLodLevels(std::vector<engine::MeshLodLevel>{});
    EXPECT_LT(ChangedShare(start, StillFrame()), 0.01f) << "the start of the track: far outlines move";
    Save("start_full");
    camera.SetPosition(nearest->transform().position() + engine::Vector3(0.0f, 3.0f, 4.0f));
    camera.LookAt(nearest->transform().position());
    EXPECT_LT(ChangedShare(close, StillFrame()), 0.002f) << "close to a head";
    Save("close_full");
    engine::Destroy(root);
    Run(2);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, LevelDetailGlTest,
                         ::testing::Values(SizeCase{540, 960}, SizeCase{720, 1280}, SizeCase{1280, 720}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
