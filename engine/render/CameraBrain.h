// Drives the Camera on its object from the virtual cameras (see VirtualCamera.h).
//
// In LateUpdate the brain updates every live virtual camera, picks the one of highest priority (ties: the
// one that became live last) and copies its pose to the transform and its field of view to the Camera.
// When the winner changes it blends from the previous shot to the new one over `defaultBlend` seconds
// (0.6) with `defaultBlendStyle` (ease in and out); SetNextBlend overrides the next change only (0 cuts).
// While blending, the previous shot keeps moving if it is still live; a change in the middle of a blend
// starts from the picture shown at that moment. The very first shot is a cut; a shot after a time with
// no live virtual camera blends from wherever the camera is. With no live virtual camera the camera is
// left alone. Time is scaled unless `ignoreTimeScale`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraState.h"

namespace engine {

class VirtualCamera;
class Camera;

enum class CameraBlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };

// Maps blend progress 0..1 to the weight of the new shot.
float CameraBlendWeight(CameraBlendStyle style, float progress);

class CameraBrain : public Behaviour {
public:
    float defaultBlend = 0.6f;
    CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
    bool ignoreTimeScale = false;

    void SetNextBlend(float seconds, CameraBlendStyle style = CameraBlendStyle::EaseInOut);

    VirtualCamera* activeVirtualCamera() const { return m_active.Get(); }
    bool isBlending() const { return m_blending; }
    // Time through the current blend, 0..1 (1 when not blending), and its eased weight.
    float blendProgress() const;
    float blendWeight() const;
    // What the camera shows after the last update.
    const CameraState& currentState() const { return m_output; }

    // The live virtual camera that would win now, or null.
    static VirtualCamera* ChooseVirtualCamera();

    void LateUpdate() override;
    // One brain step of `deltaTime` seconds (LateUpdate calls it with the frame time).
    void ManualUpdate(float deltaTime);

private:
    CameraState CameraPose() const;
    void Apply(const CameraState& state);

    Handle<VirtualCamera> m_active;
    Handle<VirtualCamera> m_from;
    CameraState m_fromSnapshot;
    CameraState m_output;
    bool m_hasOutput = false;
    bool m_everShot = false;
    bool m_blending = false;
    float m_blendElapsed = 0.0f;
    float m_blendDuration = 0.0f;
    CameraBlendStyle m_blendStyle = CameraBlendStyle::EaseInOut;
    bool m_hasNextBlend = false;
    float m_nextBlend = 0.0f;
    CameraBlendStyle m_nextBlendStyle = CameraBlendStyle::EaseInOut;
};

} // namespace engine
