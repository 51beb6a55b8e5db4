// Labels anchored in the world: placed where the game camera sees the anchor, hidden behind it,
// destroyed with the anchor or on request.
#include "game/gameplay/WorldLabel.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UITestSupport.h"
#include "game/gameplay/GameManager.h"

using namespace game;
using namespace game::testing;

namespace {

// Checks labels that follow a world anchor by projecting it through the game manager's camera onto
// the overlay canvas. The constructor sets up the manager, a camera at the origin looking along -z
// and one anchor, which all tests share. A test places the anchor, creates a label on it, changes
// something, lets a frame pass and reads the label's position, visibility or lifetime. Negative z
// is therefore in front of the camera and positive z behind it.
class WorldLabelTest : public UIFixture {
protected:
    WorldLabelTest() {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* cameraObject = engine::GameObject::Create("Camera");
        // At the origin looking along -z.
        cameraObject->transform().SetRotation(engine::math::LookRotation({0.0f, 0.0f, -1.0f}));
        camera = cameraObject->AddComponent<engine::Camera>();
        manager->camera = camera;
        anchor = engine::GameObject::Create("Anchor");
    }
    // Works out the expected position separately from the label: the projected screen point
    // divided by the canvas scale factor, because anchoredPosition is in canvas units and not
    // pixels.
    engine::Vector2 CanvasPoint(const engine::Vector3& world) const {
        engine::Vector3 screen = camera->WorldToScreenPoint(world);
        float scale = WorldLabel::OverlayCanvas().scaleFactor();
        return engine::Vector2(screen.x, screen.y) / scale;
    }

    GameManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* anchor = nullptr;
};

TEST_F(WorldLabelTest, FollowsItsAnchorThroughTheGameCamera) {
    anchor->transform().SetPosition({0.0f, 0.0f, -10.0f});
    // No frame runs before the checks below, so Create itself must already place and show the
    // label. It also turns the text into capitals.
    WorldLabel* label = WorldLabel::Create(anchor->transform(), "x3", 80.0f);
    EXPECT_EQ(label->text().text(), "X3");
    EXPECT_TRUE(label->isVisible());
    // The middle of the screen, in canvas units.
    EXPECT_NEAR(label->rect().anchoredPosition().x, 540.0f, 1.0f);
    EXPECT_NEAR(label->rect().anchoredPosition().y, 960.0f, 1.0f);

    anchor->transform().SetPosition({2.0f, 1.0f, -10.0f});
    label->SetWorldOffset({0.0f, 1.0f, 0.0f});
    label->SetLocalOffset({0.0f, 50.0f});
    Frames(1);
    // The world offset is added before projection, (2, 1, -10) + (0, 1, 0) = (2, 2, -10), and the
    // local offset after it, as 50 canvas units upwards.
    const engine::Vector2 expected = CanvasPoint({2.0f, 2.0f, -10.0f}) + engine::Vector2(0.0f, 50.0f);
    EXPECT_NEAR(label->rect().anchoredPosition().x, expected.x, 1.0f);
    EXPECT_NEAR(label->rect().anchoredPosition().y, expected.y, 1.0f);
    // Makes sure that positive x lies to the right of the middle, so the comparison is not made
    // with a label that never left the centre.
    EXPECT_GT(expected.x, 540.0f);
}

TEST_F(WorldLabelTest, HidesBehindTheCameraAndWhileTheAnchorIsInactive) {
    anchor->transform().SetPosition({0.0f, 0.0f, -5.0f});
    WorldLabel* label = WorldLabel::Create(anchor->transform(), "X2");
    anchor->transform().SetPosition({0.0f, 0.0f, 5.0f});
    Frames(1);
    EXPECT_FALSE(label->isVisible());
    // Hiding switches off the text's object; the label itself lives on and shows again once the
    // anchor returns to view.
    EXPECT_FALSE(label->text().gameObject().activeSelf());

    anchor->transform().SetPosition({0.0f, 0.0f, -5.0f});
    Frames(1);
    EXPECT_TRUE(label->isVisible());

    anchor->SetActive(false);
    Frames(1);
    EXPECT_FALSE(label->isVisible());
    anchor->SetActive(true);
    Frames(1);
    EXPECT_TRUE(label->isVisible());
}

TEST_F(WorldLabelTest, GoesWithItsAnchorOrWhenDestroyed) {
    anchor->transform().SetPosition({0.0f, 0.0f, -5.0f});
    engine::Handle<WorldLabel> first = WorldLabel::Create(anchor->transform(), "A");
    // Two labels share one anchor, so destroying the second shows that neither the anchor nor the
    // first label goes with it.
    engine::Handle<WorldLabel> second = WorldLabel::Create(anchor->transform(), "B");
    second->Destroy();
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);

    // The fixture's anchor pointer must not be used after this. The label gets two frames to
    // notice the loss and go.
    runtime.Destroy(anchor);
    Frames(2);
    EXPECT_FALSE(first);
}

// A label kept on screen is pushed back inside the safe area whichever edge its anchor runs past, turned
// and grown as it is; a label given a zone stays in that zone.
TEST_F(WorldLabelTest, AKeptLabelIsPushedBackInsideItsZone) {
    const engine::Rect screen = WorldLabel::SafeZone(WorldLabel::kScreenMargin);
    // Starts at the same lower edge as the full zone but has a third of its height, so an anchor
    // in the middle of the view is above it and the label has to be pushed down.
    const engine::Rect lowerThird{screen.x, screen.y, screen.width, screen.height / 3.0f};
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool keepOnScreen;
    };
    // The camera looks along -z from the origin: these anchors lie beyond each edge of its view.
    const Case cases[] = {{"past the left edge", {-9.0f, 0.0f, -10.0f}, true},
                          {"past the right edge", {9.0f, 0.0f, -10.0f}, true},
                          {"past the top edge", {0.0f, 9.0f, -10.0f}, true},
                          {"past the bottom edge", {0.0f, -9.0f, -10.0f}, true},
                          {"in the middle, zone below", {0.0f, 0.0f, -10.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor->transform().SetPosition(c.at);
        WorldLabel* label = WorldLabel::Create(anchor->transform(), "SPARKLING!", 90.0f);
        // Turned and grown before the frame, so the pushing has to reckon with the enlarged box
        // and not the plain text.
        label->SetRotation(20.0f);
        label->SetScale(1.4f);
        if (c.keepOnScreen)
            label->SetKeepOnScreen(true);
        else
            label->SetZone(lowerThird);
        Frames(1);
        ASSERT_TRUE(label->isVisible());
        const engine::Rect zone = c.keepOnScreen ? screen : lowerThird;
        const engine::Rect box = label->Bounds();
        // Rules out an empty or unscaled box, which could pass the four edge checks without
        // proving anything.
        EXPECT_GT(box.width, 400.0f) << "the box is the turned, grown text";
        EXPECT_GE(box.x, zone.x - 0.5f);
        EXPECT_GE(box.y, zone.y - 0.5f);
        EXPECT_LE(box.xMax(), zone.xMax() + 0.5f);
        EXPECT_LE(box.yMax(), zone.yMax() + 0.5f);
        // Each case makes its own label, so this one is removed, with a frame to let it go, before
        // the anchor moves again.
        label->Destroy();
        Frames(1);
    }
}

} // namespace
