/*
 * Works out what a renderer draws: materials per slot, the mesh after level of detail and blend
 * shapes, and the matrices and bounding sphere that go with it. For each camera SelectLod comes
 * first, because renderMesh() resolves the level it left behind and UpdateInstanceCache() builds
 * on renderMesh(). Derived data is refreshed lazily by comparing mesh ids, mesh versions and
 * transform versions with those it was built from.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
}

// Leaves the list here too, so the registry keeps no pointer to a destroyed renderer.
MeshRenderer::~MeshRenderer() {
    RenderRegistry::Get().meshRenderers().Remove(this);
}

void MeshRenderer::OnBecameLive() {
    RenderRegistry::Get().meshRenderers().Add(this);
}

void MeshRenderer::OnBecameDormant() {
    RenderRegistry::Get().meshRenderers().Remove(this);
}

// ---------------------------------------------------------------- materials

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

// m_ownsMaterial runs parallel to m_materials, so both change together; clearing the flag makes
// the next material() call clone again.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownsMaterial.push_back(false);
    } else {
        m_materials[0] = std::move(material);
        m_ownsMaterial[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownsMaterial.assign(m_materials.size(), false);
}

Material* MeshRenderer::material() {
    if (m_materials.empty() || !m_materials[0])
        return nullptr;
    if (!m_ownsMaterial[0]) {
        // The clone replaces the slot, so sharedMaterial() returns it from now on while other
        // holders keep the original.
        m_materials[0] = m_materials[0]->Clone();
        m_ownsMaterial[0] = true;
    }
    return m_materials[0].get();
}

// Null slots stay null, which keeps indices matched to submeshes.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (m_materials[i] && !m_ownsMaterial[i]) {
            m_materials[i] = m_materials[i]->Clone();
            m_ownsMaterial[i] = true;
        }
    }
    return m_materials;
}

// ---------------------------------------------------------------- mesh and blend shapes

Mesh* MeshRenderer::sourceMesh() const {
    // The filter is looked up once and kept in a mutable handle, but its mesh is read on every
    // call, so a newly set mesh is seen at once.
    MeshFilter* filter = m_filter.Get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        if (!filter)
            return nullptr;
        m_filter = Handle<MeshFilter>(filter);
    }
    return filter->sharedMesh().get();
}

void MeshRenderer::SetLodLevels(LodMaker make) {
    // Must come before the assignment below: the vector overload resets the maker as well as the
    // selection.
    SetLodLevels(std::vector<MeshLodLevel>{});
    m_lodMaker = std::move(make);
}

void MeshRenderer::SetLodLevels(std::vector<MeshLodLevel> levels) {
    m_lodLevels = std::move(levels);
    m_lodMaker = nullptr;
    Mesh* source = sourceMesh();
    // Ties the levels to the current source; SelectLod and renderMesh() compare this id before
    // using them.
    m_lodSourceId = source ? source->id() : 0;
    m_lodLevel = -1;
    m_lodSphereValid = false;
}

void MeshRenderer::SelectLod(const Vector3& eye, float pixelsPerUnit) {
    if (m_lodLevels.empty() && !m_lodMaker)
        return;
    const Mesh* source = sourceMesh();
    if (!source || source->id() != m_lodSourceId) {
        m_lodLevel = -1;
        return;
    }
    // Runs once, even if it returns no levels; an empty result makes later calls leave at the top.
    if (m_lodMaker) {
        m_lodLevels = m_lodMaker(*source);
        m_lodMaker = nullptr;
    }
    // The full mesh's sphere, so that every level is chosen from the same size.
    const Transform& t = transform();
    if (!m_lodSphereValid || m_lodTransformVersion != t.version()) {
        const Matrix4& m = t.localToWorldMatrix();
        const glm::mat3 linear(m);
        // The columns' lengths are the scales along each axis. Taking the largest keeps the sphere
        // enclosing: radius 0.5 under scale (1, 3, 2) becomes 1.5.
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        m_lodCenter = Vector3(m * Vector4(source->boundsCenter(), 1.0f));
        m_lodRadius = source->boundingRadius() * scale;
        m_lodTransformVersion = t.version();
        m_lodSphereValid = true;
    }
    // For example, radius 1 at distance 50 with 1000 pixels per unit shows as 20 pixels; with
    // thresholds 64, 32 and 16 that picks index 1.
    const float pixels = MeshLod::PixelRadius(m_lodRadius, glm::length(m_lodCenter - eye), pixelsPerUnit);
    m_lodLevel = MeshLod::Select(m_lodLevels, pixels);
}

const Mesh* MeshRenderer::renderMesh() {
    Mesh* source = sourceMesh();
    if (source && m_lodLevel >= 0 && source->id() == m_lodSourceId) {
        source = m_lodLevels[static_cast<size_t>(m_lodLevel)].mesh.get();
        // Weights are stored by shape index, so a level with a different number of shapes is drawn
        // unmorphed.
        if (source && source->blendShapeCount() != sourceMesh()->blendShapeCount())
            return source;
    }
    if (!source || !m_anyWeight || source->blendShapeCount() == 0)
        return source;
    // Only one morphed copy is kept, so switching to a level with another id rebuilds it.
    if (m_morphed && !m_morphDirty && m_morphSourceId == source->id() &&
        m_morphSourceVersion == source->version())
        return m_morphed.get();

    // Rebuild the whole copy when the source changed; otherwise only the moved streams.
    bool sourceChanged =
        !m_morphed || m_morphSourceId != source->id() || m_morphSourceVersion != source->version();
    // Uvs, colours and indices do not depend on the weights, so a weight change alone skips
    // copying them.
    if (sourceChanged) {
        m_morphed = std::make_unique<Mesh>(source->name() + " (morphed)");
        m_morphed->SetUvs(source->uvs());
        m_morphed->SetColors(source->colors());
        m_morphed->SetIndices(source->indices(), source->subMeshes());
    }
    std::vector<Vector3> positions, normals;
    source->ApplyBlendShapes(m_weights, positions, normals);
    m_morphed->SetPositions(std::move(positions));
    m_morphed->SetNormals(std::move(normals));
    m_morphSourceId = source->id();
    m_morphSourceVersion = source->version();
    m_morphDirty = false;
    return m_morphed.get();
}

int MeshRenderer::GetBlendShapeIndex(std::string_view name) const {
    Mesh* mesh = sourceMesh();
    return mesh ? mesh->GetBlendShapeIndex(name) : -1;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    Mesh* mesh = sourceMesh();
    if (!mesh || index < 0 || index >= mesh->blendShapeCount()) {
        Log::Warning("SetBlendShapeWeight: '{}' has no blend shape {}", gameObject().name(), index);
        return;
    }
    // Clamping precedes the comparison below, so setting 130 twice stores 100 and the second call
    // causes no rebuild.
    weight = std::clamp(weight, 0.0f, 100.0f);
    size_t slot = static_cast<size_t>(index);
    // Grows only as far as the highest index set; GetBlendShapeWeight reads slots beyond the end
    // as 0.
    if (m_weights.size() <= slot)
        m_weights.resize(slot + 1, 0.0f);
    if (m_weights[slot] == weight)
        return;
    m_weights[slot] = weight;
    // Once all weights are back to 0, renderMesh() returns the unmorphed mesh again.
    m_anyWeight = std::any_of(m_weights.begin(), m_weights.end(), [](float w) { return w != 0.0f; });
    m_morphDirty = true;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_weights.size())
        return 0.0f;
    return m_weights[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- renderer side

const MeshRenderer::InstanceCache& MeshRenderer::UpdateInstanceCache() {
    const Mesh* mesh = renderMesh();
    const Transform& t = transform();
    uint64_t meshId = mesh ? mesh->id() : 0;
    uint64_t meshVersion = mesh ? mesh->version() : 0;
    // Id 0 stands for no mesh, so gaining, losing or switching the drawn mesh also refreshes the
    // cache.
    if (m_cache.valid && m_cache.transformVersion == t.version() && m_cache.meshId == meshId &&
        m_cache.meshVersion == meshVersion)
        return m_cache;

    const Matrix4& m = t.localToWorldMatrix();
    // glm indexes column first, so this gathers rows, with the translation in w. The fourth row of
    // an affine matrix is always (0, 0, 0, 1) and is left out.
    for (int r = 0; r < 3; ++r)
        m_cache.modelRows[r] = Vector4(m[0][r], m[1][r], m[2][r], m[3][r]);
    // Inverse transpose keeps normals perpendicular under non-uniform scale.
    glm::mat3 linear(m);
    float det = glm::determinant(linear);
    // A flattened matrix has no inverse, so the plain linear part stands in; a uniform scale of
    // 1e-7 gives a determinant of 1e-21 and takes that path. Results are not normalised: a uniform
    // scale of 2 yields normals of length 0.5.
    glm::mat3 normal = std::abs(det) > 1e-20f ? glm::transpose(glm::inverse(linear)) : linear;
    for (int r = 0; r < 3; ++r)
        m_cache.normalRows[r] = Vector3(normal[0][r], normal[1][r], normal[2][r]);

    if (mesh) {
        m_cache.center = Vector3(m * Vector4(mesh->boundsCenter(), 1.0f));
        float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        m_cache.radius = mesh->boundingRadius() * scale;
    } else {
        // With nothing to draw, including a hidden level, the sphere shrinks to a point at the
        // object's position.
        m_cache.center = t.position();
        m_cache.radius = 0.0f;
    }
    m_cache.transformVersion = t.version();
    m_cache.meshId = meshId;
    m_cache.meshVersion = meshVersion;
    m_cache.valid = true;
    return m_cache;
}

// Follows the level picked last, so the sphere can differ slightly between cameras.
void MeshRenderer::WorldBoundingSphere(Vector3& center, float& radius) {
    const InstanceCache& cache = UpdateInstanceCache();
    center = cache.center;
    radius = cache.radius;
}

} // namespace engine
