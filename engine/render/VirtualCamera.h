// A camera shot: where a camera would like to be and look, with the priority it bids for the real
// camera. The CameraBrain on the real camera gives the picture to the live virtual camera of highest
// priority (on a tie, the one that became live last) and blends when that changes.
//
// Each frame the brain updates every live virtual camera: with a follow target, the position is the
// target's position plus `followOffset` (in world axes, or turned with the target for
// FollowSpace::TargetLocal), reached with `followDamping` per world axis; with a look-at target, the
// rotation turns +z toward the target's position plus `lookAtOffset`, reached with `lookAtDamping`.
// Without targets the object's own pose is used. The result is written back to the object's transform.
// Damping is the time in seconds to close about 95% of a gap (0 = rigid). A virtual camera that has just
// become live, or after SnapToTargets(), jumps straight to its targets. Units: world units, seconds,
// degrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraState.h"
#include "engine/render/LiveList.h"

namespace engine {

enum class FollowSpace { World, TargetLocal };

class VirtualCamera : public Component {
public:
    ~VirtualCamera() override;

    int priority = 10;
    float fieldOfView = 60.0f;
    Vector3 followOffset{0.0f};
    FollowSpace followSpace = FollowSpace::World;
    Vector3 followDamping{0.0f};
    Vector3 lookAtOffset{0.0f};
    float lookAtDamping = 0.0f;

    void SetFollow(Transform* target);
    Transform* follow() const;
    void SetLookAt(Transform* target);
    Transform* lookAt() const;

    // The next update ignores damping.
    void SnapToTargets() { m_stateValid = false; }
    // The pose and lens computed by the last update.
    const CameraState& state() const { return m_state; }
    // Updates the state for a frame of `deltaTime` seconds; repeated calls in one frame do nothing.
    void UpdateState(float deltaTime);
    // Raises the stamp so this camera wins ties with others of its priority.
    void Prioritize();
    uint64_t activationStamp() const { return m_stamp; }

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<VirtualCamera>;
    size_t m_registrySlot = LiveList<VirtualCamera>::kNotListed;

    Handle<GameObject> m_follow;
    Handle<GameObject> m_lookAt;
    CameraState m_state;
    bool m_stateValid = false;
    uint64_t m_stamp = 0;
    uint64_t m_updatedFrame = 0;
    bool m_updatedOnce = false;
};

} // namespace engine
