// Camera shake over a camera that something else places each frame, and over one left alone.

#include "game/gameplay/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the camera brain: writes the camera's pose in LateUpdate.
class PosePlacer : public engine::Behaviour {
public:
    // This is the resting pose that both tests' distances are measured from; LateUpdate writes it
    // back each frame, over whatever offset the last frame left.
    engine::Vector3 pose{0.0f, 4.0f, 6.0f};
    void LateUpdate() override { transform().SetPosition(pose); }
};

TEST(CameraShake, ShowsOverAPlacedCameraAndEndsOnItsPose) {
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    auto* placer = object->AddComponent<PosePlacer>();
    auto* camera = object->AddComponent<engine::Camera>();
    // One frame before the shake lets the placer put the camera on its pose, so the shake does not
    // begin from the object's default position.
    runtime.Frame(1.0f / 60.0f);
    game::CameraShake::Shake(*camera);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        runtime.Frame(1.0f / 60.0f);
        // A single frame's offset may happen to be near zero, so the largest distance over 20
        // frames is kept.
        largest = std::max(largest, glm::distance(object->transform().position(), placer->pose));
    }
    EXPECT_GT(largest, 0.01f) << "the shake shows after the placer ran";
    // An offset of up to 0.2 on each axis reaches at most 0.2 times the root of 3, about 0.346, at
    // the corner of the cube. The small addition allows for rounding.
    EXPECT_LE(largest, 0.2f * std::sqrt(3.0f) + 1e-4f);
    // With these 30 frames about 0.83 s have passed since the shake began, and it must be over.
    // The comparison is exact because the placer's own value has to show, with no offset left on
    // it.
    for (int i = 0; i < 30; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(object->transform().position(), placer->pose);
}

TEST(CameraShake, LeavesAnUnplacedCameraWhereItWas) {
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    game::CameraShake::Shake(*camera);
    runtime.Frame(1.0f / 60.0f);
    // The camera may be displaced at this point. Taking that position as the new resting place
    // would leave it off (1, 2, 3) at the end, as nothing else writes the position here.
    game::CameraShake::Shake(*camera); // a second hit during the first
    for (int i = 0; i < 60; ++i)
        runtime.Frame(1.0f / 60.0f);
    engine::Vector3 p = object->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    EXPECT_EQ(camera->GetComponent<game::CameraShake>()->offset(), engine::Vector3(0.0f));
}

} // namespace
