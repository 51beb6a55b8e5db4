/*
 * Hands out the shared mesh until mesh() swaps in one private clone.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (m_mesh && !m_ownsCopy) {
        m_mesh = m_mesh->Clone();
        m_ownsCopy = true;
    }
    return m_mesh.get();
}

} // namespace engine
