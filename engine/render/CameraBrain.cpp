/*
 * Runs one step per frame: update the virtual cameras, choose a winner, start or advance a blend
 * if needed, then write the result to the transform and Camera. The written state is kept in
 * m_output, which is where an interrupted blend starts again. A blend's starting shot is held both
 * as a handle, to follow it while it lives, and as a snapshot, to fall back on.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine {

float CameraBlendWeight(CameraBlendStyle style, float progress) {
    float t = std::clamp(progress, 0.0f, 1.0f);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseInOut:
        // A progress of 0.25 gives 0.156 here, 0.0625 with EaseIn and 0.4375 with EaseOut.
        return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
        return t * t;
    case CameraBlendStyle::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

// The override waits until the winner next changes; a second call before then replaces the first.
void CameraBrain::SetNextBlend(float seconds, CameraBlendStyle style) {
    m_hasNextBlend = true;
    m_nextBlend = std::max(seconds, 0.0f);
    m_nextBlendStyle = style;
}

float CameraBrain::blendProgress() const {
    if (!m_blending || m_blendDuration <= 0.0f)
        return 1.0f;
    return std::clamp(m_blendElapsed / m_blendDuration, 0.0f, 1.0f);
}

float CameraBrain::blendWeight() const {
    return m_blending ? CameraBlendWeight(m_blendStyle, blendProgress()) : 1.0f;
}

VirtualCamera* CameraBrain::ChooseVirtualCamera() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : RenderRegistry::Get().virtualCameras().items()) {
        // Priority decides first, and the activation stamp only breaks ties.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    ManualUpdate(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

CameraState CameraBrain::CameraPose() const {
    CameraState pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    // Without a Camera on the object the field of view stays at CameraState's default of 60.
    if (Camera* camera = GetComponent<Camera>())
        pose.fieldOfView = camera->fieldOfView;
    return pose;
}

void CameraBrain::Apply(const CameraState& state) {
    m_output = state;
    m_hasOutput = true;
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    // Updating moves transforms only; the registry does not change under this loop.
    for (VirtualCamera* v : RenderRegistry::Get().virtualCameras().items())
        v->UpdateState(deltaTime);

    VirtualCamera* winner = ChooseVirtualCamera();
    if (!winner) {
        // Nothing to show: leave the camera be, and blend from wherever it is when a shot comes back.
        m_active.Reset();
        // m_everShot is left set, so the next shot blends instead of cutting as the very first one
        // does.
        m_from.Reset();
        m_blending = false;
        m_hasOutput = false;
        return;
    }

    if (winner != m_active.Get()) {
        float duration = m_hasNextBlend ? m_nextBlend : defaultBlend;
        CameraBlendStyle style = m_hasNextBlend ? m_nextBlendStyle : defaultBlendStyle;
        // Any change of winner uses up the override, including a first shot that cuts regardless
        // of it.
        m_hasNextBlend = false;
        if (!m_everShot || duration <= 0.0f || style == CameraBlendStyle::Cut) {
            m_blending = false;
            m_from.Reset();
        } else {
            // From the old shot while it lives; mid-blend or after a gap, from the picture on screen.
            VirtualCamera* previous = m_active.Get();
            // If C takes over while A blends to B, the handle stays empty and the blend starts
            // from the frozen mix of A and B, since following either shot would make the picture
            // jump.
            m_from = (!m_blending && previous && m_hasOutput) ? Handle<VirtualCamera>(previous)
                                                              : Handle<VirtualCamera>();
            m_fromSnapshot = m_hasOutput ? m_output : CameraPose();
            m_blending = true;
            // Time is not added on the step that starts a blend, so that frame has progress 0 and
            // still shows the old picture.
            m_blendElapsed = 0.0f;
            m_blendDuration = duration;
            m_blendStyle = style;
        }
        m_active = Handle<VirtualCamera>(winner);
        m_everShot = true;
    } else if (m_blending) {
        m_blendElapsed += deltaTime;
        // Ending the blend here lets the same step apply the target exactly.
        if (m_blendElapsed >= m_blendDuration) {
            m_blending = false;
            m_from.Reset();
        }
    }

    const CameraState& target = winner->state();
    if (!m_blending) {
        Apply(target);
        return;
    }
    // Keep the snapshot current so the blend does not jump if the old shot is destroyed midway.
    if (VirtualCamera* from = m_from.Get())
        m_fromSnapshot = from->state();
    // With the default 0.6 seconds and ease in and out, 0.15 seconds in is progress 0.25, so the
    // new shot weighs 0.156.
    Apply(CameraState::Lerp(m_fromSnapshot, target, blendWeight()));
}

} // namespace engine
