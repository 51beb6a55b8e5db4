/*
 * Turns a list of canvases into vertices, indices and batches in three passes over shared vectors.
 * Visit walks each tree and hands graphics to Append, which moves vertices to the screen and
 * records a Placed entry with its indices in m_graphicIndices. AssignLayers then sorts the entries
 * into m_drawOrder, and EmitBatches copies their indices to m_mesh in that order. Build only adds
 * to what is there, so a new frame starts with Clear.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// params.x tells the kind: above 1.5 text, above 0.5 textured. Text returns early because its y
// and w hold outline and softness, which would set the shape bit. A vertex with x = 1 and y = 8
// gives 2 | 4 = 6.
uint8_t ShadingOf(const UiVertex& v) {
    if (v.params.x > 1.5f)
        return UiDrawList::kShadingText;
    uint8_t shading = v.params.x > 0.5f ? UiDrawList::kShadingTexture : 0;
    if (v.params.y > 0.0f || v.params.z > 0.0f || v.params.w > 0.0f)
        shading |= UiDrawList::kShadingShape;
    return shading;
}

// A missing texture matches anything, so agreement does not carry over: A and B both agree with
// none, but not with each other. EmitBatches therefore tracks the textures a batch has taken on.
bool TexturesAgree(const UiTextureRef& a, const UiTextureRef& b) {
    return a.IsNone() || b.IsNone() || a == b;
}

} // namespace

void UiDrawList::Clear() {
    m_mesh.Clear();
    m_graphicIndices.clear();
    m_graphics.clear();
    m_drawOrder.clear();
    m_batches.clear();
}

void UiDrawList::Build(const std::vector<Canvas*>& canvases) {
    Canvas::EnsureLayout();
    for (Canvas* canvas : canvases) {
        if (!canvas || !canvas->isActiveAndEnabled())
            continue;
        // Visit stops at separate canvases, so a nested one is drawn only when it is in the list
        // itself, starting from its inherited state.
        const RectTransform& rt = canvas->rectTransform();
        Visit(rt, UiTree::Inherited(rt));
    }
    AssignLayers();
    EmitBatches();
}

// Appends the node's own graphic before its children, so the position in m_graphics is the tree
// order that AssignLayers relies on.
void UiDrawList::Visit(const RectTransform& rt, const UiTree::State& parent) {
    if (!rt.gameObject().activeSelf())
        return;
    UiTree::State state = UiTree::WithGroup(parent, rt);
    const Graphic* graphic = rt.parts().graphic;
    // Zero alpha leaves out this graphic only; the walk still goes on to the children.
    if (graphic && graphic->isActiveAndEnabled() && state.alpha > 0.0f) {
        // One scratch mesh serves the whole walk, since Append has copied it before the recursion
        // reaches the next graphic.
        m_scratch.Clear();
        graphic->PopulateMesh(m_scratch);
        if (!m_scratch.indices.empty())
            Append(m_scratch, rt.transform().localToWorldMatrix(), state.alpha, graphic->mainTexture(),
                   graphic->fontTexture(), state);
    }
    // Applied after the node's own graphic, so a mask clips its children but not itself.
    UiTree::State inner = UiTree::WithMask(state, rt);
    if (inner.clipped && inner.clip.IsEmpty())
        return;
    for (Transform* child : rt.transform().children()) {
        RectTransform* childRect = RectTransform::Find(*child);
        if (childRect && !UiTree::IsSeparateCanvas(*childRect))
            Visit(*childRect, inner);
    }
}

void UiDrawList::Append(const UiMesh& local, const Matrix4& toScreen, float alpha, UiTextureRef mainTexture,
                        UiTextureRef fontTexture, const UiTree::State& state) {
    // Colours blend premultiplied, so a mesh with no alpha in its fill, nor in an outline it draws, adds
    // nothing to the screen and is left out (full-screen veils wait at alpha 0 most of the time).
    auto shows = [alpha](const UiVertex& v) {
        // Same rounding as the stored alpha below: 255 at alpha 0.001 is 0.255 and would be stored
        // as 0, so it does not show.
        auto scaled = [alpha](uint8_t a) { return static_cast<float>(a) * alpha >= 0.5f; };
        float outline = v.params.x > 1.5f ? v.params.y : v.params.z;
        return scaled(v.color[3]) || (outline > 0.0f && scaled(v.color2[3]));
    };
    // Also true for a mesh without vertices, so the bounds below come from at least one point.
    if (std::none_of(local.vertices.begin(), local.vertices.end(), shows))
        return;

    Placed placed;
    placed.mainTexture = mainTexture;
    placed.fontTexture = fontTexture;
    placed.clipped = state.clipped;
    placed.clip = state.clip;
    placed.firstIndex = static_cast<uint32_t>(m_graphicIndices.size());
    placed.indexCount = static_cast<uint32_t>(local.indices.size());

    // Local indices count from 0 and are shifted by this: with 12 vertices already stored, index 3
    // becomes 15.
    uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (UiVertex v : local.vertices) {
        Vector4 p = toScreen * Vector4(v.position, 0.0f, 1.0f);
        v.position = {p.x, p.y};
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        if (alpha < 1.0f) {
            v.color[3] = static_cast<uint8_t>(static_cast<float>(v.color[3]) * alpha + 0.5f);
            v.color2[3] = static_cast<uint8_t>(static_cast<float>(v.color2[3]) * alpha + 0.5f);
        }
        placed.shading |= ShadingOf(v);
        m_mesh.vertices.push_back(v);
    }
    // A graphic is text or a shape, never both; should one mix them, text's shader would misdraw the rest.
    if (placed.shading & kShadingText)
        placed.shading = kShadingText;
    placed.bounds = Rect::MinMax(lo, hi);
    // Parts hidden by the clip must not count as overlap, or they would raise layers and split
    // batches for nothing.
    if (placed.clipped)
        placed.bounds = placed.bounds.Intersect(placed.clip);
    for (uint32_t index : local.indices)
        m_graphicIndices.push_back(base + index);
    m_graphics.push_back(placed);
}

// Of the shading only the text bit has to match, so flat, sprite and rounded graphics can go
// together. The clip rects matter only when both are clipped.
bool UiDrawList::CanShareBatch(const Placed& a, const Placed& b) {
    return (a.shading & kShadingText) == (b.shading & kShadingText) && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip) && TexturesAgree(a.mainTexture, b.mainTexture) &&
           TexturesAgree(a.fontTexture, b.fontTexture);
}

// A panel gets layer 0, a label over it 1, and an icon over the label 2. A second panel touching
// none of them returns to 0 and can join the first one's batch.
void UiDrawList::AssignLayers() {
    // Quadratic in the graphics on screen, a few hundred at most: cheap next to drawing them.
    for (size_t i = 0; i < m_graphics.size(); ++i) {
        Placed& graphic = m_graphics[i];
        uint32_t layer = 0;
        for (size_t j = 0; j < i; ++j) {
            const Placed& below = m_graphics[j];
            // An earlier graphic can raise the layer to its own plus one at most, so those that
            // cannot change the result skip the overlap test.
            if (below.layer + 1 > layer && graphic.bounds.Overlaps(below.bounds))
                layer = std::max(layer, below.layer + (CanShareBatch(graphic, below) ? 0u : 1u));
        }
        graphic.layer = layer;
    }
    m_drawOrder.resize(m_graphics.size());
    for (size_t i = 0; i < m_drawOrder.size(); ++i)
        m_drawOrder[i] = static_cast<uint32_t>(i);
    // Graphics of one layer that overlap can share a batch, so they are of one kind and keep their order.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(), [this](uint32_t a, uint32_t b) {
        const Placed& pa = m_graphics[a];
        const Placed& pb = m_graphics[b];
        if (pa.layer != pb.layer)
            return pa.layer < pb.layer;
        // Shapes give 0 and text 1. Equal entries compare false both ways, and the stable sort
        // leaves them in tree order.
        return (pa.shading & kShadingText) < (pb.shading & kShadingText);
    });
}

void UiDrawList::EmitBatches() {
    m_mesh.indices.reserve(m_graphicIndices.size());
    Placed current; // what the open batch holds, for the same test as between graphics
    for (uint32_t at : m_drawOrder) {
        const Placed& graphic = m_graphics[at];
        Batch* batch = m_batches.empty() ? nullptr : &m_batches.back();
        if (!batch || !CanShareBatch(current, graphic)) {
            m_batches.push_back({});
            batch = &m_batches.back();
            batch->clipped = graphic.clipped;
            batch->clip = graphic.clip;
            batch->firstIndex = static_cast<uint32_t>(m_mesh.indices.size());
            current = graphic;
        }
        // The batch takes the first real texture it meets. After a plain panel and an icon from
        // atlas A, an icon from atlas B must open a new batch; copying the textures back to
        // `current` is what makes the next test see A.
        if (batch->mainTexture.IsNone())
            batch->mainTexture = graphic.mainTexture;
        if (batch->fontTexture.IsNone())
            batch->fontTexture = graphic.fontTexture;
        current.mainTexture = batch->mainTexture;
        current.fontTexture = batch->fontTexture;
        // The batch needs a shader for all its graphics, so one rounded panel moves its flat
        // neighbours to the shape variant.
        batch->shading |= graphic.shading;
        m_mesh.indices.insert(m_mesh.indices.end(), m_graphicIndices.begin() + graphic.firstIndex,
                              m_graphicIndices.begin() + graphic.firstIndex + graphic.indexCount);
        // Only the last batch grows, so its indices stay one contiguous range.
        batch->indexCount += graphic.indexCount;
    }
}

} // namespace engine
