// Merges procedural meshes into one mesh with several submeshes, so that one renderer can carry
// several materials (gums and teeth, a dirt overlay over a tooth, a bristle block on a brush head).
// Each added mesh is moved by a local transform and lands in the submesh it names; the result is a
// fresh, writable mesh (blend shapes can be added to it). With a tolerance set, primitives from
// MeshFactory go in with as few segments as keep them within it: the same model, coarser, for a level of
// detail.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class MeshCombiner {
public:
    explicit MeshCombiner(std::string name, float tolerance = 0.0f)
        : m_name(std::move(name)), m_tolerance(tolerance) {}

    // Adds `mesh` placed at `position`, turned by `euler` (degrees) and scaled by `scale`.
    MeshCombiner& Add(const engine::Mesh& mesh, size_t subMesh, const engine::Vector3& position = {},
                      const engine::Vector3& euler = {}, const engine::Vector3& scale = engine::Vector3(1.0f),
                      const engine::Color& tint = engine::Color());
    // The same with a placement matrix.
    MeshCombiner& AddMatrix(const engine::Mesh& mesh, size_t subMesh, const engine::Matrix4& placement,
                            const engine::Color& tint = engine::Color());
    // Vertices added so far (the first vertex of the next Add).
    size_t vertexCount() const { return m_positions.size(); }
    const std::vector<engine::Vector3>& positions() const { return m_positions; }
    std::shared_ptr<engine::Mesh> Build() const;

    // A placement matrix from position, Euler angles (degrees) and scale.
    static engine::Matrix4 Trs(const engine::Vector3& position, const engine::Vector3& euler,
                               const engine::Vector3& scale);

private:
    std::string m_name;
    float m_tolerance = 0.0f; // in the combined mesh's units; 0: every mesh as given
    std::vector<engine::Vector3> m_positions;
    std::vector<engine::Vector3> m_normals;
    std::vector<engine::Vector2> m_uvs;
    std::vector<engine::Color> m_colors;
    std::vector<std::vector<uint32_t>> m_indices;
};

} // namespace game
