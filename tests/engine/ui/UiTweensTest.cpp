/*
 * These tests drive the tween shortcuts for interface elements by stepping the runtime with fixed
 * frames, so no real time passes. One lets several tweens on the same element finish together and
 * checks their end values; the other destroys the element halfway.
 */
#include "engine/ui/UiTweens.h"

#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::UiTest;

namespace {

class UiTweensTest : public UiTest {
protected:
    // Steps at 60 frames per second until at least `seconds` have been simulated.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            runtime.Frame(1.0f / 60.0f);
    }
};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Bar", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {100, 40});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.0f);
    CanvasGroup* group = image->gameObject().AddComponent<CanvasGroup>();

    UiTweens::Fill(*image, 0.75f, 0.3f);
    UiTweens::ToColor(*image, {1, 0, 0, 1}, 0.3f);
    UiTweens::Size(image->rectTransform(), {300, 60}, 0.3f);
    UiTweens::AnchorPosY(image->rectTransform(), 120.0f, 0.3f);
    UiTweens::Fade(*group, 0.25f, 0.3f);
    // Longer than the 0.3 second tweens, so each has ended.
    Run(0.5f);

    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(300, 60));
    EXPECT_FLOAT_EQ(image->rectTransform().anchoredPosition().y, 120.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

TEST_F(UiTweensTest, DestroyingTheElementKillsItsTweenSilently) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Bar", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {100, 40});
    bool completed = false;
    UiTweens::Fill(*image, 1.0f, 0.5f).OnComplete([&] { completed = true; });
    Run(0.1f);
    Destroy(&image->gameObject());
    // Runs well past the tween's half second, when a surviving tween would have completed.
    Run(1.0f);
    EXPECT_FALSE(completed);
}

} // namespace
