/*
 * Works out the pose a virtual camera wants each frame, easing from its previous state toward its
 * follow and look-at targets. Becoming live lists the camera in the shared registry and
 * invalidates its state, so the next UpdateState jumps instead of easing. Position is settled
 * before rotation because the aim is taken from the new position.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

#include <cmath>

namespace engine {

namespace {

// Share of a gap closed in `dt` seconds for a damping of `seconds` (95% after `seconds`).
float DampFactor(float seconds, float dt) {
    // The gap left is exp(-3 * dt / seconds), so two half steps leave the same gap as one full
    // step. For a damping of 1 and dt of 0.1 the share closed is 1 - exp(-0.3), about 0.26. A
    // damping of 0 must return early, as it would divide by zero.
    if (seconds <= 0.0f)
        return 1.0f;
    return 1.0f - std::exp(-3.0f * dt / seconds);
}

} // namespace

VirtualCamera::~VirtualCamera() {
    // The list was given a raw pointer in OnBecameLive, which must not outlive this object.
    RenderRegistry::Get().virtualCameras().Remove(this);
}

void VirtualCamera::OnBecameLive() {
    m_stamp = RenderRegistry::Get().NextActivationStamp();
    m_stateValid = false;
    RenderRegistry::Get().virtualCameras().Add(this);
}

void VirtualCamera::OnBecameDormant() {
    RenderRegistry::Get().virtualCameras().Remove(this);
}

void VirtualCamera::Prioritize() {
    m_stamp = RenderRegistry::Get().NextActivationStamp();
}

void VirtualCamera::SetFollow(Transform* target) {
    // The handle names the target's GameObject and follow() looks it up on each call, so callers
    // must expect null; passing null clears the target.
    m_follow = target ? Handle<GameObject>(&target->gameObject()) : Handle<GameObject>();
}

Transform* VirtualCamera::follow() const {
    GameObject* go = m_follow.Get();
    return go ? &go->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) {
    m_lookAt = target ? Handle<GameObject>(&target->gameObject()) : Handle<GameObject>();
}

Transform* VirtualCamera::lookAt() const {
    GameObject* go = m_lookAt.Get();
    return go ? &go->transform() : nullptr;
}

void VirtualCamera::UpdateState(float deltaTime) {
    uint64_t frame = Runtime::HasCurrent() ? Time::FrameCount() : 0;
    // SnapToTargets clears m_stateValid, so a second call in the same frame still recomputes after
    // it.
    if (m_updatedOnce && frame == m_updatedFrame && m_stateValid)
        return;
    m_updatedOnce = true;
    m_updatedFrame = frame;

    Transform& self = transform();
    bool snap = !m_stateValid;

    Vector3 position = self.position();
    if (Transform* target = follow()) {
        Vector3 offset =
            followSpace == FollowSpace::TargetLocal ? target->rotation() * followOffset : followOffset;
        Vector3 desired = target->position() + offset;
        if (snap) {
            position = desired;
        } else {
            // Eases from the stored state, not from the transform, so moving the object by hand
            // between updates has no effect while it follows a target.
            Vector3 current = m_state.position;
            for (int axis = 0; axis < 3; ++axis)
                current[axis] += (desired[axis] - current[axis]) * DampFactor(followDamping[axis], deltaTime);
            position = current;
        }
    }

    Quaternion rotation = self.rotation();
    if (Transform* target = lookAt()) {
        Vector3 toward = target->position() + lookAtOffset - position;
        // An aim point within 1e-5 units of the camera gives no usable direction, so the last
        // rotation is kept, or the object's own one when snapping.
        if (glm::dot(toward, toward) > 1e-10f) {
            Quaternion desired = math::LookRotation(toward);
            rotation = snap ? desired
                            : glm::normalize(glm::slerp(m_state.rotation, desired,
                                                        DampFactor(lookAtDamping, deltaTime)));
        } else if (!snap) {
            rotation = m_state.rotation;
        }
    }

    m_state.position = position;
    m_state.rotation = rotation;
    m_state.fieldOfView = fieldOfView;
    m_stateValid = true;
    self.SetPosition(position);
    self.SetRotation(rotation);
}

} // namespace engine
