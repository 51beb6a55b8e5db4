/*
 * Mixes two camera states; t is not clamped, and normalising after the slerp keeps rounding errors
 * out of the rotation's length.
 */
#include "engine/render/CameraState.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

} // namespace engine
