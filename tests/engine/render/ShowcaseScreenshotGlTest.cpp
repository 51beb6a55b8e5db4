// The engine showcase through the real window path: the scene loaded by the scene manager, a second of
// frames so the bounce sequence and the tweens move, a click on its burst button fed as pointer input,
// and the frame written to showcase.png in the working directory (the build's tests folder) for a
// human to look at. Without an OpenGL ES 3 context it fails on CI and is skipped elsewhere.
#include "app/ShowcaseDirector.h"
#include "app/ShowcaseScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "support/MissingOnThisMachine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

using namespace engine;

namespace {

class ShowcaseScreenshotGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        std::string error;
        if (!platform.Initialize(PlatformOptions{}, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no OpenGL ES 3 context on this machine (") + error +
                                             ")");
        if (!Font::Default())
            FOAMLANE_MISSING_ON_THIS_MACHINE("no interface font installed");
        app::ShowcaseScene::Register(runtime);
        runtime.sceneManager().LoadScene(0);
    }
    void TearDown() override { RenderSettings::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    app::ShowcaseDirector* Director() {
        app::ShowcaseDirector* found = nullptr;
        runtime.ForEachObject([&](GameObject& object) {
            if (!found)
                found = object.GetComponent<app::ShowcaseDirector>();
        });
        return found;
    }

    Runtime runtime;
    SdlPlatform platform;
};

TEST_F(ShowcaseScreenshotGlTest, BurstButtonCountsAndThrowsConfettiAndTheFrameIsSaved) {
    Frames(60);
    app::ShowcaseDirector* director = Director();
    ASSERT_NE(director, nullptr) << "the showcase scene was not built";
    ASSERT_NE(director->counter, nullptr);
    EXPECT_EQ(director->counter->text(), "0");
    EXPECT_EQ(platform.renderer().stats().particles, 0);

    Button* burst = EventSystem::FindShownButton("BurstButton");
    ASSERT_NE(burst, nullptr) << "the burst button is not shown";
    EXPECT_EQ(burst->LabelText(), "BURST");
    const Vector2 at = burst->ScreenCenter();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(platform.width()));
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, static_cast<float>(platform.height()));

    Input& input = runtime.input();
    input.FeedPointer(PointerEventType::Down, 0, at);
    Frames(1);
    EXPECT_TRUE(burst->isPressed());
    EXPECT_EQ(director->counter->text(), "0") << "a press alone is not a click";
    input.FeedPointer(PointerEventType::Up, 0, at);
    Frames(1);
    EXPECT_EQ(director->counter->text(), "1");

    // Let the confetti fly a little, then keep the frame.
    Frames(12);
    EXPECT_GT(platform.renderer().stats().particles, 20);
    platform.Present();
    std::string error;
    ASSERT_TRUE(platform.Screenshot("showcase.png", error)) << error;
    std::filesystem::path path = std::filesystem::absolute("showcase.png");
    EXPECT_TRUE(std::filesystem::exists(path));
    std::cout << "showcase screenshot: " << path.string() << std::endl;
    RecordProperty("screenshot", path.string());
}

} // namespace
