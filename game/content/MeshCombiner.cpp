/*
 * Collects transformed copies of meshes and joins them into one mesh with several submeshes. Add
 * turns position, angles and scale into a matrix and passes it to AddMatrix, which appends to
 * shared vertex arrays and to one index list per submesh. Build then lays those lists end to end.
 * It leaves the collected data untouched, so more parts can be added and Build called again.
 */
#include "game/content/MeshCombiner.h"

#include "engine/core/HeadlessShortcuts.h"
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace game {

// Applies scale first, then rotation, then translation: with scale 2, no turn and position (0, 0,
// 5), the point (1, 0, 0) lands at (2, 0, 5).
engine::Matrix4 MeshCombiner::Trs(const engine::Vector3& position, const engine::Vector3& euler,
                                  const engine::Vector3& scale) {
    engine::Matrix4 m = glm::translate(engine::Matrix4(1.0f), position);
    m = m * glm::mat4_cast(engine::math::Euler(euler));
    return glm::scale(m, scale);
}

MeshCombiner& MeshCombiner::Add(const engine::Mesh& mesh, size_t subMesh, const engine::Vector3& position,
                                const engine::Vector3& euler, const engine::Vector3& scale,
                                const engine::Color& tint) {
    return AddMatrix(mesh, subMesh, Trs(position, euler, scale), tint);
}

MeshCombiner& MeshCombiner::AddMatrix(const engine::Mesh& given, size_t subMesh, const engine::Matrix4& m,
                                      const engine::Color& tint) {
    // Coarser parts only where something is drawn.
    std::shared_ptr<engine::Mesh> coarse;
    if (m_tolerance > 0.0f && !engine::HeadlessShortcuts::enabled()) {
        const glm::mat3 linear(m);
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        // The tolerance is in combined units, so it is divided by the largest axis stretch: 0.01
        // at scale 2 allows 0.005 in the source mesh. The floor avoids dividing by zero.
        coarse = engine::MeshFactory::Coarser(given, m_tolerance / std::max(scale, 1e-6f));
    }
    const engine::Mesh& mesh = coarse ? *coarse : given;
    // Must be read before the positions are appended. With 24 vertices already stored, source
    // index 3 becomes 27.
    const auto base = static_cast<uint32_t>(m_positions.size());
    const auto& positions = mesh.positions();
    for (const engine::Vector3& p : positions)
        m_positions.push_back(engine::Vector3(m * engine::Vector4(p, 1.0f)));
    // Build keeps no other stream in a run that draws nothing.
    if (!engine::HeadlessShortcuts::enabled()) {
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling; it changes their length, hence the normalizing below.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t i = 0; i < positions.size(); ++i) {
            engine::Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : engine::Vector3(0, 1, 0);
            n = normalMatrix * n;
            const float length = glm::length(n);
            m_normals.push_back(length > 1e-6f ? n / length : engine::Vector3(0, 1, 0));
            // Missing source data gets a default, here and for normals and colours, so each stream
            // keeps one entry per position.
            m_uvs.push_back(i < mesh.uvs().size() ? mesh.uvs()[i] : engine::Vector2(0.0f));
            engine::Color c = i < mesh.colors().size() ? mesh.colors()[i] : engine::Color();
            m_colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
    // Submesh numbers may be skipped; the gaps become empty ranges in Build, which keeps later
    // submeshes matched to their material slots.
    if (m_indices.size() <= subMesh)
        m_indices.resize(subMesh + 1);
    for (uint32_t index : mesh.indices())
        m_indices[subMesh].push_back(base + index);
    return *this;
}

std::shared_ptr<engine::Mesh> MeshCombiner::Build() const {
    auto mesh = std::make_shared<engine::Mesh>(m_name);
    mesh->SetPositions(m_positions);
    // Normals, texture coordinates, colours and triangles are only ever drawn: a run that draws nothing
    // keeps positions (bounds, blend shapes) and the submesh count only (its parts have no triangles).
    if (!engine::HeadlessShortcuts::enabled()) {
        mesh->SetNormals(m_normals);
        mesh->SetUvs(m_uvs);
        mesh->SetColors(m_colors);
    }
    std::vector<uint32_t> all;
    size_t total = 0;
    for (const auto& list : m_indices)
        total += list.size();
    all.reserve(total);
    std::vector<engine::SubMesh> ranges;
    for (const auto& list : m_indices) {
        // The start is the number of indices already written: lists of 6 and 3 give ranges (0, 6)
        // and (6, 3).
        ranges.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(list.size())});
        all.insert(all.end(), list.begin(), list.end());
    }
    mesh->SetIndices(std::move(all), std::move(ranges));
    return mesh;
}

} // namespace game
