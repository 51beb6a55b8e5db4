// Draws the mesh of the MeshFilter on its object with one material per submesh, on the object's layer.
//
// Materials: sharedMaterial() / sharedMaterials() are the shared materials as set. material() /
// materials() give this renderer its own copies, cloned on first access and kept from then on (setting
// shared materials again drops them). A submesh without a material is not drawn.
//
// Blend shapes: SetBlendShapeWeight(index, 0..100) morphs the mesh on the CPU; the morphed copy is
// rebuilt only when a weight or the source mesh changes and is drawn instead of the source (it does not
// batch with other renderers). GetBlendShapeIndex finds a shape by name (-1 when absent).
//
// Level of detail: SetLodLevels gives coarser meshes by screen size (MeshLod) for the source mesh as it
// is then, or a function that makes them the first time a camera draws the renderer (so that nothing is
// built where nothing is drawn); the renderer picks one per camera through SelectLod, and renderMesh() is
// that level (morphed like the source when it has the same blend shapes). Levels are ignored once the source
// mesh changes.
//
// The renderer registers itself with the RenderRegistry while live, so it works the same without a GL
// context; only the GL renderer reads the GPU side.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLod.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    // --- materials ---
    // The first shared material (null when none).
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material (adds a slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the first material (null when none).
    Material* material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    size_t materialCount() const { return m_materials.size(); }

    // --- mesh ---
    // The mesh as authored (MeshFilter's mesh here; SkinnedMeshRenderer holds its own). May be null.
    virtual Mesh* sourceMesh() const;
    // The mesh drawn: the source or the level of detail picked last, or its morphed copy while any blend
    // shape weight is non-zero. Null when the picked level draws nothing.
    const Mesh* renderMesh();

    // --- level of detail ---
    void SetLodLevels(std::vector<MeshLodLevel> levels);
    using LodMaker = std::function<std::vector<MeshLodLevel>(const Mesh& source)>;
    void SetLodLevels(LodMaker make);
    const std::vector<MeshLodLevel>& lodLevels() const { return m_lodLevels; }
    // Picks the level for a camera at `eye` from the full mesh's bounding sphere (`pixelsPerUnit` as in
    // MeshLod::PixelRadius). Without levels it does nothing.
    void SelectLod(const Vector3& eye, float pixelsPerUnit);
    // The level picked: an index into lodLevels(), or -1 for the full mesh.
    int lodLevel() const { return m_lodLevel; }

    // --- blend shapes ---
    int GetBlendShapeIndex(std::string_view name) const;
    // Weight 0..100 (clamped); an index the mesh does not have is logged and ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    int layer() const { return gameObject().layer(); }

    // --- renderer side ---
    // World-space bounding sphere of the drawn mesh (culling and transparent sorting).
    void WorldBoundingSphere(Vector3& center, float& radius);

    // Model matrix rows (affine 3x4) and the normal matrix, cached against the transform's version.
    struct InstanceCache {
        bool valid = false;
        uint32_t transformVersion = 0;
        uint64_t meshId = 0;
        uint64_t meshVersion = 0;
        Vector4 modelRows[3];
        Vector3 normalRows[3];
        Vector3 center{0.0f};
        float radius = 0.0f;
    };
    const InstanceCache& UpdateInstanceCache();

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<MeshRenderer>;
    size_t m_registrySlot = LiveList<MeshRenderer>::kNotListed;

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownsMaterial;
    std::vector<float> m_weights;
    bool m_anyWeight = false;
    std::unique_ptr<Mesh> m_morphed;
    uint64_t m_morphSourceId = 0;
    uint64_t m_morphSourceVersion = 0;
    bool m_morphDirty = true;
    InstanceCache m_cache;
    std::vector<MeshLodLevel> m_lodLevels;
    LodMaker m_lodMaker;
    uint64_t m_lodSourceId = 0;
    int m_lodLevel = -1;
    uint32_t m_lodTransformVersion = 0;
    bool m_lodSphereValid = false;
    Vector3 m_lodCenter{0.0f};
    float m_lodRadius = 0.0f;
    mutable Handle<MeshFilter> m_filter;
};

} // namespace engine
