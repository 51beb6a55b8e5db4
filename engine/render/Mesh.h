// CPU mesh data: vertex streams, triangles split into submeshes, and blend shapes (morph targets).
//
// A mesh is plain data and works without a GL context; the renderer uploads it lazily the first time it
// is drawn and again after any change (version() moves on every edit). Its GPU buffers are released with
// the mesh. Meshes are shared through std::shared_ptr; a mesh marked read-only (the procedural meshes that
// MeshFactory hands out and caches) asserts on edits: Clone() it first.
//
// Streams: normals, uvs and colours may be left empty; they then read as (0, 1, 0), (0, 0) and white.
// When set, they must have one entry per position. Triangles are counter-clockwise seen from the front.
// Units: world units.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Per-vertex offsets applied with a weight (0..100 on the renderer, 100 = the full offset).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals; // may be empty
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    // Copies the CPU data only; the copy is writable and uploads on its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    std::shared_ptr<Mesh> Clone() const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // --- vertex streams ---
    const std::vector<Vector3>& positions() const { return m_positions; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uvs() const { return m_uvs; }
    const std::vector<Color>& colors() const { return m_colors; }
    // Setting positions recomputes the bounds.
    void SetPositions(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetUvs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    // Fills the colour stream with one colour.
    void SetAllColors(const Color& color);
    size_t vertexCount() const { return m_positions.size(); }

    // --- triangles ---
    const std::vector<uint32_t>& indices() const { return m_indices; }
    // One submesh covering every index.
    void SetIndices(std::vector<uint32_t> indices);
    // Several submeshes over one index list; the ranges must lie inside it.
    void SetIndices(std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes);
    size_t subMeshCount() const { return m_subMeshes.size(); }
    const SubMesh& subMesh(size_t index) const { return m_subMeshes.at(index); }
    const std::vector<SubMesh>& subMeshes() const { return m_subMeshes; }
    size_t triangleCount() const { return m_indices.size() / 3; }

    // Appends `other`'s vertices (moved by `transform`, colours multiplied by `tint`) and its triangles
    // into this mesh's last submesh (a first one is made if there is none). Blend shapes are not carried.
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f), const Color& tint = Color());

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Vector3& boundsMin() const { return m_boundsMin; }
    const Vector3& boundsMax() const { return m_boundsMax; }
    Vector3 boundsCenter() const { return (m_boundsMin + m_boundsMax) * 0.5f; }
    Vector3 boundsSize() const { return m_boundsMax - m_boundsMin; }
    // Radius of the sphere around boundsCenter() that holds every vertex.
    float boundingRadius() const { return m_boundingRadius; }

    // --- blend shapes ---
    // Adds a shape; the deltas must have one entry per vertex (normals may be empty). Returns its index.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                      std::vector<Vector3> deltaNormals = {});
    int blendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    const BlendShape& blendShape(int index) const { return m_blendShapes.at(static_cast<size_t>(index)); }
    void ClearBlendShapes();

    // Applies blend shape weights (0..100, one per shape; missing entries count as 0) to this mesh's
    // positions and normals, writing into `out` (resized to match).
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& outPositions,
                          std::vector<Vector3>& outNormals) const;

    // Moves on every edit; the renderer re-uploads when it changes.
    uint64_t version() const { return m_version; }
    // Process-unique id, stable for the mesh's life (batch keys use it).
    uint64_t id() const { return m_id; }

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // --- GPU side, used by the renderer ---
    struct GpuBuffers {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        uint64_t uploadedVersion = 0;
        uint32_t generation = 0;
        size_t vertexCapacity = 0;
        size_t indexCapacity = 0;
    };
    GpuBuffers& gpu() const { return m_gpu; }
    // Deletes the GL objects if their context is still alive. Safe without a context.
    void ReleaseGpu() const;

private:
    void Touch();

    std::string m_name;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    std::vector<BlendShape> m_blendShapes;
    Vector3 m_boundsMin{0.0f};
    Vector3 m_boundsMax{0.0f};
    float m_boundingRadius = 0.0f;
    uint64_t m_version = 1;
    uint64_t m_id;
    bool m_readOnly = false;
    mutable GpuBuffers m_gpu;
};

} // namespace engine
