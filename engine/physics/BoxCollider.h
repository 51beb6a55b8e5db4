// A box collider: an oriented box of `size` (local units) around `center`, turned with the object's
// rotation and stretched by its lossy scale. See Collider.h for how colliders take part in physics.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space; default 1 x 1 x 1.
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);

    WorldShape worldShape() const override;

private:
    Vector3 m_size{1.0f};
};

} // namespace engine
