/*
 * Lists the shadow in the render registry while the component is live and derives its disc from
 * the object's height above the ground.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

BlobShadow::~BlobShadow() {
    RenderRegistry::Get().blobShadows().Remove(this);
}

void BlobShadow::OnBecameLive() {
    RenderRegistry::Get().blobShadows().Add(this);
}

void BlobShadow::OnBecameDormant() {
    RenderRegistry::Get().blobShadows().Remove(this);
}

bool BlobShadow::GroundDisc(Vector3& center, float& discRadius, float& alpha) const {
    Vector3 p = transform().position() + offset;
    float height = p.y - groundHeight;
    // A dip of up to 0.05 below the ground still gives a disc, and the clamp below treats it as
    // height 0.
    if (height < -0.05f || opacity <= 0.0f || radius <= 0.0f)
        return false;
    float t = fadeHeight > 0.0f ? std::clamp(height / fadeHeight, 0.0f, 1.0f) : 0.0f;
    if (t >= 1.0f)
        return false;
    center = {p.x, groundHeight, p.z};
    // With fadeHeight 4 and height 2, t is 0.5: radius 0.5 becomes 0.425 and opacity 0.45 becomes
    // 0.225.
    discRadius = radius * (1.0f - 0.3f * t);
    alpha = opacity * (1.0f - t);
    return true;
}

} // namespace engine
