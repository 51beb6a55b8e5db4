// A sphere collider: a sphere of `radius` (local units) around `center`. The radius is scaled by the
// largest absolute axis of the object's lossy scale, so the volume stays a sphere under any scale.
// See Collider.h for how colliders take part in physics.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    // Local radius; default 0.5.
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    WorldShape worldShape() const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
