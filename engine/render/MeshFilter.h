// Holds the mesh a MeshRenderer on the same object draws.
//
// sharedMesh() is the (possibly shared) mesh as set; mesh() makes a private, writable copy on first call
// and uses it from then on, like MeshRenderer::material().
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_ownsCopy = false;
    }
    // This filter's own copy (null when there is no mesh).
    Mesh* mesh();

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_ownsCopy = false;
};

} // namespace engine
