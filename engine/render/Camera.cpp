/*
 * Builds view and projection matrices from the transform and lens fields, and converts points
 * between world, viewport and screen with them. Screen functions only scale by the pixel size and
 * hand over to the viewport ones; the way back to the world inverts the combined matrix to get a
 * ray. The matrices are computed afresh on each call, so a changed field or transform counts at
 * once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera::~Camera() {
    RenderRegistry::Get().cameras().Remove(this);
}

void Camera::OnBecameLive() {
    RenderRegistry::Get().cameras().Add(this);
}

void Camera::OnBecameDormant() {
    RenderRegistry::Get().cameras().Remove(this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : RenderRegistry::Get().cameras().items()) {
        // The tag wins at once, even for a camera with a target texture or a greater depth. Among
        // untagged screen cameras of equal depth the first listed is kept.
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
        if (!camera->targetTexture && (!best || camera->depth < best->depth))
            best = camera;
    }
    return best;
}

int Camera::pixelWidth() const {
    if (targetTexture)
        return targetTexture->width();
    // At least one pixel keeps aspect() and the screen conversions from dividing by zero while the
    // input reports no size.
    return Runtime::HasCurrent() ? std::max(Runtime::Current().input().screenWidth(), 1) : 540;
}

int Camera::pixelHeight() const {
    if (targetTexture)
        return targetTexture->height();
    return Runtime::HasCurrent() ? std::max(Runtime::Current().input().screenHeight(), 1) : 960;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::projectionMatrix() const {
    // The near plane must be positive and the far plane beyond it, because the projection divides
    // by their difference.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearPlane, farPlane);
}

// The same axes as the view matrix below builds.
Vector3 Camera::ScreenRight(const Transform& pose) {
    // For forward +z and up +y the cross product is -x.
    return glm::normalize(glm::cross(pose.forward(), pose.up()));
}

Vector3 Camera::ScreenUp(const Transform& pose) {
    return glm::cross(ScreenRight(pose), pose.forward());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Vector3 eye = t.position();
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
    // A point level with the eye has w near 0, which would divide by zero. Behind the camera w is
    // negative and x and y come out mirrored, so check that z is positive before using them.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vector3 ndc = Vector3(clip) / w;
    float distance = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Point on the view ray through the viewport position, `z` units along the camera's forward.
    Ray ray = ViewportPointToRay(Vector2(viewport));
    Vector3 forward = transform().forward();
    Vector3 eye = transform().position();
    float along = glm::dot(ray.direction, forward);
    float originDepth = glm::dot(ray.origin - eye, forward);
    // The wanted depth is measured along forward, not along the ray, hence the division by the
    // cosine. With the ray starting at depth 0.3, z = 10 and a cosine of 0.8, the step is 9.7 /
    // 0.8 = 12.125.
    return ray.origin + ray.direction * ((viewport.z - originDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    Matrix4 inverse = glm::inverse(viewProjectionMatrix());
    Vector2 ndc = viewport * 2.0f - Vector2(1.0f);
    // Unprojects the same position on the near (-1) and far (1) planes; dividing by w then undoes
    // the perspective.
    Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    Vector3 a = Vector3(nearPoint) / nearPoint.w;
    Vector3 b = Vector3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

} // namespace engine
