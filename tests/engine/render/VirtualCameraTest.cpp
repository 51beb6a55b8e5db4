/*
 * Checks how a CameraBrain on the real camera picks one live VirtualCamera, moves the camera to it
 * and blends when the choice changes. The fixture puts Camera and CameraBrain on one object, and
 * the tests add shots, run fixed 60 Hz frames and read the result from the camera's transform and
 * field of view. A change of priority or liveness reaches the picture when a frame runs, while
 * ChooseVirtualCamera can be asked without one.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }

    // Priority and field of view are set after AddComponent, so the choice has to read them when
    // it is made, not when the shot goes live.
    VirtualCamera* Shot(const char* name, int priority, const Vector3& position, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        VirtualCamera* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(kDt);
    }

    Vector3 cameraPosition() const { return camera->transform().position(); }

    // GameObject::Create takes no runtime argument, so this member must exist before SetUp creates
    // the camera object.
    Runtime runtime;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityWinsAndTiesGoToTheLatestLive) {
    VirtualCamera* a = Shot("A", 10, {0, 0, 0});
    VirtualCamera* b = Shot("B", 20, {5, 0, 0});
    VirtualCamera* c = Shot("C", 20, {9, 0, 0});
    EXPECT_EQ(CameraBrain::ChooseVirtualCamera(), c);
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true); // live again, now the latest of the two
    EXPECT_EQ(CameraBrain::ChooseVirtualCamera(), b);
    // B and C still tie at 20; Prioritize makes C the later of the two without toggling it.
    c->Prioritize();
    EXPECT_EQ(CameraBrain::ChooseVirtualCamera(), c);
    b->SetEnabled(false);
    c->SetEnabled(false);
    EXPECT_EQ(CameraBrain::ChooseVirtualCamera(), a);
    a->priority = -5;
    EXPECT_EQ(CameraBrain::ChooseVirtualCamera(), a) << "a lone live camera wins whatever its priority";
}

TEST_F(VirtualCameraTest, FirstShotCutsAndAChangeBlendsWithEaseInOut) {
    Shot("Start", 10, {0, 0, 0}, 40.0f);
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    Shot("Run", 20, {10, 0, 0}, 80.0f);
    // The frame that notices the change uses none of the blend time, so progress is still 0 and
    // the later counts start after it: 9 frames are 0.15 s, and 0.15 / 0.6 = 0.25.
    Frames(1); // the change: blending starts from the old shot
    EXPECT_TRUE(brain->isBlending());
    EXPECT_FLOAT_EQ(brain->blendProgress(), 0.0f);
    EXPECT_NEAR(cameraPosition().x, 0.0f, 1e-4f);

    // Default 0.6 s: a quarter of the way in time is smoothstep(0.25) = 0.15625 of the way in space.
    Frames(9);
    EXPECT_NEAR(brain->blendProgress(), 0.25f, 1e-3f);
    EXPECT_NEAR(cameraPosition().x, 10.0f * 0.15625f, 1e-2f);
    Frames(9);
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(cameraPosition().x, 5.0f, 1e-2f);
    // Field of view is blended with the same weight as position: halfway from 40 to 80 is 60.
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.1f);
    Frames(18);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(VirtualCameraTest, NextBlendOverridesOnceAndZeroCuts) {
    VirtualCamera* a = Shot("A", 10, {0, 0, 0});
    Frames(1);
    // The override must be set before the frame that sees the new shot, because that frame uses it
    // up.
    brain->SetNextBlend(0.0f);
    VirtualCamera* b = Shot("B", 20, {4, 0, 0});
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), Vector3(4, 0, 0));

    brain->SetNextBlend(1.0f, CameraBlendStyle::Linear);
    b->SetEnabled(false);
    // One frame starts the blend and 30 advance it by 0.5 s of 1 s. Linear weight is then 0.5,
    // which puts x halfway from 4 to 0. The incoming shot already counts as the active one.
    Frames(31);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_NEAR(brain->blendWeight(), 0.5f, 1e-3f);
    EXPECT_NEAR(cameraPosition().x, 2.0f, 1e-2f);

    b->SetEnabled(true); // mid-blend change: starts from the picture on screen, default blend again
    Frames(1);
    EXPECT_NEAR(cameraPosition().x, 2.0f, 5e-2f);
    // The default 0.6 s blend needs 36 frames, so 40 finish it. Had the 1 s override still
    // applied, the camera would not have arrived yet.
    Frames(40);
    EXPECT_EQ(cameraPosition(), Vector3(4, 0, 0));
}

TEST_F(VirtualCameraTest, FollowKeepsTheOffsetAndDampingLagsBehind) {
    GameObject* brush = GameObject::Create("Brush");
    VirtualCamera* rigid = Shot("Rigid", 10, {0, 0, 0});
    rigid->SetFollow(&brush->transform());
    rigid->SetLookAt(&brush->transform());
    rigid->followOffset = {0, 3, 6};
    Frames(1);
    EXPECT_EQ(cameraPosition(), Vector3(0, 3, 6));
    // Looking at the brush: forward points from the camera to it.
    Vector3 forward = camera->transform().forward();
    EXPECT_LT(glm::length(forward - glm::normalize(Vector3(0, -3, -6))), 1e-4f);

    rigid->followDamping = {0, 0, 0.5f};
    // The followed position is now -10 + 6 = -4 in z, a gap of 10 from where the camera stands.
    // After one damped frame z must lie strictly between the two.
    brush->transform().SetPosition({0, 0, -10});
    Frames(1);
    float lagging = cameraPosition().z;
    EXPECT_GT(lagging, -4.0f + 1e-3f);
    EXPECT_LT(lagging, 6.0f);
    EXPECT_NEAR(cameraPosition().y, 3.0f, 1e-5f) << "undamped axes follow at once";
    Frames(30); // 0.5 s: about 95% of the gap closed
    EXPECT_NEAR(cameraPosition().z, -4.0f, 0.6f);
    // Snapping drops the remaining lag, so the next frame lands on the target although the damping
    // is still set.
    rigid->SnapToTargets();
    Frames(1);
    EXPECT_NEAR(cameraPosition().z, -4.0f, 1e-4f);
}

// With no shot to follow, the brain must not write a default pose over one set by hand.
TEST_F(VirtualCameraTest, NoLiveShotLeavesTheCameraAlone) {
    camera->transform().SetPosition({1, 2, 3});
    Frames(2);
    EXPECT_EQ(cameraPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
}

} // namespace
