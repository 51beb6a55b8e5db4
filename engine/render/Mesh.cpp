/*
 * Keeps a mesh's CPU arrays and the values derived from them in step. Edits to streams, triangles
 * and blend shapes pass through Touch(), which guards read-only meshes and raises the version that
 * marks GPU copies as stale. Edits that change positions finish with RecalculateBounds().
 * ApplyBlendShapes() is the exception to editing in place: it writes the deformed result into the
 * caller's vectors and leaves mesh and version alone. The GPU names live in mutable state, so they
 * can be dropped even through a const mesh.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"

#include <atomic>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Shared by both constructors; the atomic increment keeps ids distinct when meshes are made on
// several threads. Numbering starts at 1.
std::atomic<uint64_t> g_nextMeshId{1};
} // namespace

Mesh::Mesh(std::string name) : m_name(std::move(name)), m_id(g_nextMeshId++) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

// Members left out of this list take their defaults: version 1, not read-only, no GPU names. A new
// CPU field must be added here by hand or copies will silently lose it.
Mesh::Mesh(const Mesh& other)
    : m_name(other.m_name), m_positions(other.m_positions), m_normals(other.m_normals), m_uvs(other.m_uvs),
      m_colors(other.m_colors), m_indices(other.m_indices), m_subMeshes(other.m_subMeshes),
      m_blendShapes(other.m_blendShapes), m_boundsMin(other.m_boundsMin), m_boundsMax(other.m_boundsMax),
      m_boundingRadius(other.m_boundingRadius), m_id(g_nextMeshId++) {}

std::shared_ptr<Mesh> Mesh::Clone() const {
    return std::make_shared<Mesh>(*this);
}

// Called before the data changes, so a debug build stops with the shared mesh still intact. With
// NDEBUG the assert vanishes and only the version step remains.
void Mesh::Touch() {
    assert(!m_readOnly &&
           "this mesh is shared and read-only (a MeshFactory mesh): Clone() it before editing");
    ++m_version;
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
    Touch();
    m_positions = std::move(positions);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    Touch();
    m_normals = std::move(normals);
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    Touch();
    m_uvs = std::move(uvs);
}

void Mesh::SetColors(std::vector<Color> colors) {
    Touch();
    m_colors = std::move(colors);
}

void Mesh::SetAllColors(const Color& color) {
    SetColors(std::vector<Color>(m_positions.size(), color));
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    // Read before the move below, which may leave the vector empty.
    uint32_t count = static_cast<uint32_t>(indices.size());
    SetIndices(std::move(indices), {SubMesh{0, count}});
}

void Mesh::SetIndices(std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    Touch();
    // Ranges are checked against the parameter, so this has to run before it is moved into the
    // member.
    for ([[maybe_unused]] const SubMesh& s : subMeshes)
        assert(s.indexStart + s.indexCount <= indices.size() && "submesh range outside the index list");
    m_indices = std::move(indices);
    m_subMeshes = std::move(subMeshes);
}

void Mesh::Append(const Mesh& other, const Matrix4& transform, const Color& tint) {
    Touch();
    const size_t base = m_positions.size();
    const size_t added = other.m_positions.size();
    // Bring the optional streams of both meshes to full length before concatenating.
    if (!m_normals.empty() || !other.m_normals.empty())
        m_normals.resize(base, Vector3(0, 1, 0));
    if (!m_uvs.empty() || !other.m_uvs.empty())
        m_uvs.resize(base, Vector2(0.0f));
    if (!m_colors.empty() || !other.m_colors.empty() || tint != Color())
        m_colors.resize(base, Color());

    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) turns into (0.5, 1, 0) before normalizing.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < added; ++i) {
        m_positions.push_back(Vector3(transform * Vector4(other.m_positions[i], 1.0f)));
        // True while the stream is in step with the positions, so a stream left empty on a mesh
        // that has vertices stays empty. With base 0 it holds for an empty stream too, so
        // appending to an empty mesh fills all three streams.
        if (m_normals.size() == base + i) {
            Vector3 n = other.m_normals.empty() ? Vector3(0, 1, 0) : other.m_normals[i];
            m_normals.push_back(glm::normalize(normalMatrix * n));
        }
        if (m_uvs.size() == base + i)
            m_uvs.push_back(other.m_uvs.empty() ? Vector2(0.0f) : other.m_uvs[i]);
        if (m_colors.size() == base + i) {
            Color c = other.m_colors.empty() ? Color() : other.m_colors[i];
            m_colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
    // The new submesh starts at the end of the existing indices, so it covers just the appended
    // triangles.
    if (m_subMeshes.empty())
        m_subMeshes.push_back({static_cast<uint32_t>(m_indices.size()), 0});
    // Indices of the last submesh must stay contiguous: append them at its end.
    // Ranges that start after the insertion point shift along.
    const uint32_t insertAt = m_subMeshes.back().indexStart + m_subMeshes.back().indexCount;
    const uint32_t addedIndices = static_cast<uint32_t>(other.m_indices.size());
    std::vector<uint32_t> moved;
    moved.reserve(addedIndices);
    for (uint32_t index : other.m_indices)
        moved.push_back(index + static_cast<uint32_t>(base));
    m_indices.insert(m_indices.begin() + insertAt, moved.begin(), moved.end());
    // Example: submeshes {6, 3} and {0, 6} with 3 added indices give insertAt 6; the first becomes
    // {9, 3} and the last {0, 9}.
    for (size_t i = 0; i + 1 < m_subMeshes.size(); ++i)
        if (m_subMeshes[i].indexStart >= insertAt)
            m_subMeshes[i].indexStart += addedIndices;
    m_subMeshes.back().indexCount += addedIndices;
    // Shapes hold one delta per vertex, which the larger vertex count no longer matches.
    m_blendShapes.clear();
    RecalculateBounds();
}

void Mesh::RecalculateNormals() {
    Touch();
    std::vector<Vector3> normals(m_positions.size(), Vector3(0.0f));
    // Writing the bound as i + 2 avoids unsigned wraparound on an empty list and skips an
    // incomplete last triangle.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        Vector3 face = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Vertices used by no triangle, or whose faces cancel out, have no direction to normalize and
    // point up instead.
    for (Vector3& n : normals)
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
    m_normals = std::move(normals);
}

// Does not call Touch(), since only derived values change.
void Mesh::RecalculateBounds() {
    if (m_positions.empty()) {
        m_boundsMin = m_boundsMax = Vector3(0.0f);
        m_boundingRadius = 0.0f;
        return;
    }
    Vector3 lo = m_positions[0], hi = m_positions[0];
    for (const Vector3& p : m_positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_boundsMin = lo;
    m_boundsMax = hi;
    // The sphere is centred on the box, not fitted tightly. Points (0,0,0), (2,0,0) and (0,2,0)
    // give centre (1,1,0), radius2 2 and radius about 1.414.
    Vector3 center = (lo + hi) * 0.5f;
    float radius2 = 0.0f;
    for (const Vector3& p : m_positions) {
        Vector3 d = p - center;
        radius2 = std::max(radius2, glm::dot(d, d));
    }
    m_boundingRadius = std::sqrt(radius2);
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                        std::vector<Vector3> deltaNormals) {
    // Checked before Touch(), so a rejected shape leaves the version unchanged.
    if (deltaPositions.size() != m_positions.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != m_positions.size())) {
        Log::Error("Blend shape '{}' on mesh '{}' has {} deltas for {} vertices; not added", name, m_name,
                   deltaPositions.size(), m_positions.size());
        return -1;
    }
    Touch();
    m_blendShapes.push_back({std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    return static_cast<int>(m_blendShapes.size()) - 1;
}

// With duplicate names, the shape added first wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < m_blendShapes.size(); ++i)
        if (m_blendShapes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Mesh::ClearBlendShapes() {
    Touch();
    m_blendShapes.clear();
}

void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& outPositions,
                            std::vector<Vector3>& outNormals) const {
    outPositions = m_positions;
    if (m_normals.empty())
        outNormals.assign(m_positions.size(), Vector3(0, 1, 0));
    else
        outNormals = m_normals;
    bool normalsMoved = false;
    for (size_t s = 0; s < m_blendShapes.size() && s < weights.size(); ++s) {
        // Weight 50 becomes 0.5. Nothing is clamped: 150 overshoots the shape and a negative
        // weight pushes the opposite way.
        float w = weights[s] * 0.01f;
        if (w == 0.0f)
            continue;
        const BlendShape& shape = m_blendShapes[s];
        for (size_t i = 0; i < outPositions.size(); ++i)
            outPositions[i] += shape.deltaPositions[i] * w;
        if (!shape.deltaNormals.empty()) {
            normalsMoved = true;
            for (size_t i = 0; i < outNormals.size(); ++i)
                outNormals[i] += shape.deltaNormals[i] * w;
        }
    }
    // Normalizing once after all shapes are summed keeps the result independent of their order,
    // apart from rounding; if no shape moved the normals, they stay exactly as copied.
    if (normalsMoved)
        for (Vector3& n : outNormals)
            n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
}

void Mesh::ReleaseGpu() const {
    // GL names mean something only in the context that created them, so after its loss they are
    // forgotten without a delete call.
    if (GpuContext::IsAlive(m_gpu.generation)) {
        if (m_gpu.vao)
            glDeleteVertexArrays(1, &m_gpu.vao);
        if (m_gpu.vertexBuffer)
            glDeleteBuffers(1, &m_gpu.vertexBuffer);
        if (m_gpu.indexBuffer)
            glDeleteBuffers(1, &m_gpu.indexBuffer);
    }
    // Also resets uploadedVersion to 0, below the version any mesh starts with, and makes a second
    // call harmless.
    m_gpu = GpuBuffers{};
}

} // namespace engine
