// A perspective camera. It looks along its object's +z with the object's +y up (the transform's forward
// and up); the picture is right-handed, so world +x shows on the right for a camera looking toward -z.
//
// The renderer draws every live camera each frame: cameras with a target texture first, then the screen
// cameras, each group in increasing `depth`. A camera draws the renderers whose layer is in its
// `cullingMask`. Clearing: Sky draws the sky material (the camera's own, else RenderSettings::skybox()),
// SolidColor clears to `backgroundColor`, DepthOnly keeps the colour below, Nothing keeps both.
//
// Screen points are in pixels with the origin at the bottom left (as touches are); their z is the
// distance in front of the camera along its forward axis, in world units. The screen is the target
// texture when set, else the window's drawable (the input's screen size, which the platform keeps).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;
class Material;

enum class CameraClearFlags { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.62f, 0.80f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;
    // Overrides RenderSettings::skybox() for this camera when set.
    std::shared_ptr<Material> skyMaterial;

    // The live camera tagged "MainCamera", else the live screen camera of lowest depth; null when none.
    static Camera* main();
    // The world directions that point right and up on the screen of a camera posed like `pose` (a camera,
    // or a virtual camera it will follow). The picture is right-handed, so screen right is the pose's -x.
    static Vector3 ScreenRight(const Transform& pose);
    static Vector3 ScreenUp(const Transform& pose);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // World -> screen: x, y in pixels, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // World -> viewport: x, y in 0..1 over the screen, z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Screen -> world: `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // A ray from the near plane through the screen point (pixels).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<Camera>;
    size_t m_registrySlot = LiveList<Camera>::kNotListed;
};

} // namespace engine
