/*
 * Checks the camera's conversions between world, viewport and screen, and which camera counts as
 * the main one, by numbers alone with no pixels read back. MakeCamera places and aims a camera on
 * a new object; the tests then project points and compare the results with hand-worked geometry or
 * with the inverse conversion. The picture size comes from the runtime's input, unless the camera
 * has a target texture.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& lookAt, float fov = 60.0f) {
        GameObject* go = GameObject::Create("Camera");
        // The position comes first, since the direction LookAt turns to depends on where the
        // object stands.
        go->transform().SetPosition(position);
        go->transform().LookAt(lookAt);
        Camera* camera = go->AddComponent<Camera>();
        camera->fieldOfView = fov;
        return camera;
    }
    Runtime runtime;
};

TEST_F(CameraTest, WorldToScreenAndScreenToRayRoundTrip) {
    struct Pose {
        Vector3 position, lookAt;
        float fov;
    };
    const Pose poses[] = {
        {{0, 0, -10}, {0, 0, 0}, 60.0f},
        {{0, 6, 8}, {0, 1, -6}, 50.0f}, // behind the brush, looking down the track
        {{-3, 2, 1}, {4, -1, -9}, 75.0f},
    };
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.5f, -2}, {-2, 3, -4}, {0.3f, -0.8f, 1}};
    for (const Pose& pose : poses) {
        Camera* camera = MakeCamera(pose.position, pose.lookAt, pose.fov);
        for (const Vector3& world : points) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            // A point at or behind the near plane has no usable screen position to convert back,
            // so it is left out.
            if (screen.z <= camera->nearClipPlane)
                continue;
            // The ray takes only x and y; the depth in screen.z is used just by ScreenToWorldPoint
            // below.
            Ray ray = camera->ScreenPointToRay(Vector2(screen));
            // The next step relies on unit length: only then is the dot product the distance along
            // the ray.
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The point lies on the ray...
            float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f);
            // ...and the screen point comes back to it at its depth.
            EXPECT_LT(glm::length(camera->ScreenToWorldPoint(screen) - world), 1e-3f);
        }
        // Each pose's camera is destroyed and a frame run before the next one is made, so cameras
        // do not pile up.
        Destroy(&camera->gameObject());
        runtime.Frame(1.0f / 60.0f);
    }
}

TEST_F(CameraTest, ScreenIsInPixelsFromTheBottomLeftWithDepthAlongForward) {
    runtime.input().SetScreenSize(540, 960);
    Camera* camera = MakeCamera({0, 0, 10}, {0, 0, 0}); // looks toward -z, as along the track
    EXPECT_EQ(camera->pixelWidth(), 540);
    EXPECT_EQ(camera->pixelHeight(), 960);

    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    // Depth is in world units along the view direction, not a normalised value: the camera stands
    // 10 units from the origin.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 270.0f) << "world +x shows on the right";
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 480.0f) << "world +y shows up";

    // The top edge of the view is half the field of view above the axis.
    Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    // With a 60 degree vertical field of view the half angle is 30, so at depth 10 the top edge is
    // 10 * tan(30°), about 5.77 units up.
    EXPECT_NEAR(top.y, 10.0f * std::tan(30.0f * math::kDeg2Rad), 1e-3f);

    Ray centreRay = camera->ScreenPointToRay({270, 480});
    EXPECT_LT(glm::length(centreRay.direction - Vector3(0, 0, -1)), 1e-5f);
}

TEST_F(CameraTest, ScreenRightAndUpPointWhereThePictureMoves) {
    runtime.input().SetScreenSize(540, 960);
    struct Pose {
        Vector3 position, lookAt;
    };
    const Pose poses[] = {
        {{0, 0, 10}, {0, 0, 0}},  // down the track: right is +x
        {{10, 1, 0}, {0, 0, 0}},  // from the +x side, as the finisher looks at the big head: right is -z
        {{-10, 3, 0}, {0, 0, 0}}, // from the -x side: right is +z
        {{4, 8, -6}, {-1, 0, 2}}, // from above at a slant
    };
    for (const Pose& pose : poses) {
        Camera* camera = MakeCamera(pose.position, pose.lookAt);
        const Vector3 centre = camera->WorldToScreenPoint(pose.lookAt);
        // One world unit along ScreenRight has to move the point clearly right and hardly up or
        // down, and likewise for ScreenUp. In the first pose a unit spans about 480 / 5.77 = 83
        // pixels, so the floor of 10 leaves room for the more distant, slanted view.
        const Vector3 right =
            camera->WorldToScreenPoint(pose.lookAt + Camera::ScreenRight(camera->transform()));
        const Vector3 up = camera->WorldToScreenPoint(pose.lookAt + Camera::ScreenUp(camera->transform()));
        EXPECT_GT(right.x - centre.x, 10.0f) << pose.position.x << " " << pose.position.z;
        EXPECT_NEAR(right.y, centre.y, 1.0f);
        EXPECT_GT(up.y - centre.y, 10.0f);
        EXPECT_NEAR(up.x, centre.x, 1.0f);
        EXPECT_NEAR(glm::length(Camera::ScreenRight(camera->transform())), 1.0f, 1e-5f);
        Destroy(&camera->gameObject());
        runtime.Frame(0.0f);
    }
    // An exact check of one pose: seen from the +x side, screen right is -z and not merely
    // something near it.
    EXPECT_LT(
        glm::length(Camera::ScreenRight(MakeCamera({10, 1, 0}, {0, 0, 0})->transform()) - Vector3(0, 0, -1)),
        1e-5f);
}

TEST_F(CameraTest, TargetTextureSetsTheScreenSize) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    // The texture's size replaces the window's: the aspect is 256 / 128 = 2 and the centre falls
    // at x = 128.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 128.0f, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheLowestScreenDepth) {
    Camera* preview = MakeCamera({0, 0, -5}, {0, 0, 0});
    preview->targetTexture = std::make_shared<RenderTexture>(64, 64);
    // This is the lowest depth of the three, yet the camera must not be picked, because it draws
    // to a texture and not to the screen.
    preview->depth = -5.0f;
    Camera* high = MakeCamera({0, 0, -5}, {0, 0, 0});
    high->depth = 3.0f;
    Camera* low = MakeCamera({0, 0, -5}, {0, 0, 0});
    low->depth = 1.0f;
    // No camera is tagged yet, so depth decides between the two screen cameras: 1 comes before 3.
    EXPECT_EQ(Camera::main(), low);
    high->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), high);
    // A disabled camera is passed over even with the tag, so the choice falls back to depth.
    high->SetEnabled(false);
    EXPECT_EQ(Camera::main(), low);
}

} // namespace
