// The geometry of a set of canvases for one frame, in screen pixels, grouped into batches that the
// renderer draws with one call each. Built on the CPU (no GL), so tests can inspect what would be drawn.
//
// Canvases are walked in canvas order, each tree parent before children and siblings in order; inactive
// objects, disabled graphics and fully transparent ones are skipped, CanvasGroup alpha multiplies into
// vertex alpha, and RectMasks set a clip rect.
//
// Text and shapes draw with different shaders (a shader that can do both costs every pixel of both on a
// software rasteriser), so they never share a batch. To keep the batch count low anyway, graphics are
// reordered the way an artist would stack layers: each graphic gets a layer one above the highest earlier
// graphic it overlaps that cannot share its batch (the same layer as one it can share with), and the
// layers are drawn in order, shapes before text within a layer. Whatever overlaps keeps its order, so
// the picture is the same as drawing in tree order. Within a layer, consecutive graphics share a batch
// when their clip is the same and their textures agree: a graphic without a main (or font) texture fits
// any batch, so plain shapes and icons from one atlas go into one call, and the labels over them into a
// second.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTextureRef.h"
#include "engine/ui/UiTree.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UiDrawList {
public:
    // What a batch's shader has to do: bits of kShadingText, kShadingTexture and kShadingShape. Text
    // batches hold only text; a shape batch with none of the bits is flat colour.
    static constexpr uint8_t kShadingText = 1;
    static constexpr uint8_t kShadingTexture = 2;
    static constexpr uint8_t kShadingShape = 4;

    struct Batch {
        UiTextureRef mainTexture;
        UiTextureRef fontTexture;
        bool clipped = false;
        Rect clip; // screen pixels
        uint8_t shading = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    // Brings the layout up to date and appends every canvas in the given order.
    void Build(const std::vector<Canvas*>& canvases);

    const std::vector<UiVertex>& vertices() const { return m_mesh.vertices; }
    const std::vector<uint32_t>& indices() const { return m_mesh.indices; }
    const std::vector<Batch>& batches() const { return m_batches; }
    size_t graphicCount() const { return m_graphics.size(); }

private:
    // One graphic's share of the frame, waiting to be layered into batches.
    struct Placed {
        UiTextureRef mainTexture;
        UiTextureRef fontTexture;
        bool clipped = false;
        Rect clip;
        Rect bounds; // screen pixels, clip applied
        uint8_t shading = 0;
        uint32_t firstIndex = 0; // into m_graphicIndices
        uint32_t indexCount = 0;
        uint32_t layer = 0;
    };

    void Visit(const RectTransform& rt, const UiTree::State& parent);
    // Adds one graphic's local mesh, moved to the screen by `toScreen`.
    void Append(const UiMesh& local, const Matrix4& toScreen, float alpha, UiTextureRef mainTexture,
                UiTextureRef fontTexture, const UiTree::State& state);
    void AssignLayers();
    void EmitBatches();
    static bool CanShareBatch(const Placed& a, const Placed& b);

    UiMesh m_mesh;
    UiMesh m_scratch;
    std::vector<uint32_t> m_graphicIndices;
    std::vector<Placed> m_graphics;
    std::vector<uint32_t> m_drawOrder;
    std::vector<Batch> m_batches;
};

} // namespace engine
