// The geometry of a set of canvases for one frame, in screen pixels, grouped into batches that the
// renderer draws with one call each. Built on the CPU (no GL), so tests can inspect what would be drawn.
//
// Canvases are walked in canvas order, each tree parent before children and siblings in order; inactive
// objects, disabled graphics and fully transparent ones are skipped, CanvasGroup alpha multiplies into
// vertex alpha, and RectMasks set a clip rect. Consecutive graphics share a batch when their clip is the
// same and their textures agree: a graphic without a main (or font) texture fits any batch, so plain
// shapes, icons from one atlas and text from one font all go into one draw call.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTextureRef.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class UiDrawList {
public:
    struct Batch {
        UiTextureRef mainTexture;
        UiTextureRef fontTexture;
        bool clipped = false;
        Rect clip; // screen pixels
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    // Brings the layout up to date and appends every canvas in the given order.
    void Build(const std::vector<Canvas*>& canvases);
    // Appends one graphic's local mesh, moved to the screen by `toScreen`.
    void Append(const UiMesh& local, const Matrix4& toScreen, float alpha, UiTextureRef mainTexture,
                UiTextureRef fontTexture, const UiTree::State& state);

    const std::vector<UiVertex>& vertices() const { return m_mesh.vertices; }
    const std::vector<uint32_t>& indices() const { return m_mesh.indices; }
    const std::vector<Batch>& batches() const { return m_batches; }
    size_t graphicCount() const { return m_graphicCount; }

private:
    void Visit(const RectTransform& rt, const UiTree::State& parent);

    UiMesh m_mesh;
    UiMesh m_scratch;
    std::vector<Batch> m_batches;
    size_t m_graphicCount = 0;
};

} // namespace engine
