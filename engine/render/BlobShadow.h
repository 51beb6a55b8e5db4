// A soft dark disc on the ground under an object: the cheap contact shadow that keeps moving things
// anchored to the track. The disc sits at `groundHeight` (world y) below the object's position plus
// `offset`, and shrinks and fades as the object rises: at `fadeHeight` above the ground it is gone.
// Units: world units.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"

namespace engine {

class BlobShadow : public Component {
public:
    ~BlobShadow() override;

    float radius = 0.5f;
    float opacity = 0.45f;
    Color color{0.22f, 0.16f, 0.38f, 1.0f};
    float groundHeight = 0.0f;
    Vector3 offset{0.0f};
    float fadeHeight = 4.0f;

    // Where the disc is drawn this frame; false when it has faded out (object too high or below ground).
    bool GroundDisc(Vector3& center, float& discRadius, float& alpha) const;

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<BlobShadow>;
    size_t m_registrySlot = LiveList<BlobShadow>::kNotListed;
};

} // namespace engine
