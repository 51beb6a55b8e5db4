// A MeshRenderer that holds its mesh itself instead of reading a MeshFilter: the usual home of a mesh
// with blend shapes (faces that smile and frown). Everything else is MeshRenderer's.
#pragma once

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    Mesh* sourceMesh() const override { return m_mesh.get(); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
