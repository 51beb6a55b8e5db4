#include "engine/ui/UiDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void UiDrawList::Clear() {
    m_mesh.Clear();
    m_batches.clear();
    m_graphicCount = 0;
}

void UiDrawList::Build(const std::vector<Canvas*>& canvases) {
    Canvas::EnsureLayout();
    for (Canvas* canvas : canvases) {
        if (!canvas || !canvas->isActiveAndEnabled())
            continue;
        const RectTransform& rt = canvas->rectTransform();
        Visit(rt, UiTree::Inherited(rt));
    }
}

void UiDrawList::Visit(const RectTransform& rt, const UiTree::State& parent) {
    if (!rt.gameObject().activeSelf())
        return;
    UiTree::State state = UiTree::WithGroup(parent, rt);
    const Graphic* graphic = rt.parts().graphic;
    if (graphic && graphic->isActiveAndEnabled() && state.alpha > 0.0f) {
        m_scratch.Clear();
        graphic->PopulateMesh(m_scratch);
        if (!m_scratch.indices.empty())
            Append(m_scratch, rt.transform().localToWorldMatrix(), state.alpha, graphic->mainTexture(),
                   graphic->fontTexture(), state);
    }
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
        auto scaled = [alpha](uint8_t a) { return static_cast<float>(a) * alpha >= 0.5f; };
        float outline = v.params.x > 1.5f ? v.params.y : v.params.z;
        return scaled(v.color[3]) || (outline > 0.0f && scaled(v.color2[3]));
    };
    if (std::none_of(local.vertices.begin(), local.vertices.end(), shows))
        return;
    ++m_graphicCount;
    Batch* batch = m_batches.empty() ? nullptr : &m_batches.back();
    bool fits = batch && batch->clipped == state.clipped && (!state.clipped || batch->clip == state.clip) &&
                (mainTexture.IsNone() || batch->mainTexture.IsNone() || batch->mainTexture == mainTexture) &&
                (fontTexture.IsNone() || batch->fontTexture.IsNone() || batch->fontTexture == fontTexture);
    if (!fits) {
        m_batches.push_back({});
        batch = &m_batches.back();
        batch->clipped = state.clipped;
        batch->clip = state.clip;
        batch->firstIndex = static_cast<uint32_t>(m_mesh.indices.size());
    }
    if (batch->mainTexture.IsNone())
        batch->mainTexture = mainTexture;
    if (batch->fontTexture.IsNone())
        batch->fontTexture = fontTexture;

    uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
    for (UiVertex v : local.vertices) {
        Vector4 p = toScreen * Vector4(v.position, 0.0f, 1.0f);
        v.position = {p.x, p.y};
        if (alpha < 1.0f) {
            v.color[3] = static_cast<uint8_t>(static_cast<float>(v.color[3]) * alpha + 0.5f);
            v.color2[3] = static_cast<uint8_t>(static_cast<float>(v.color2[3]) * alpha + 0.5f);
        }
        m_mesh.vertices.push_back(v);
    }
    for (uint32_t index : local.indices)
        m_mesh.indices.push_back(base + index);
    batch->indexCount += static_cast<uint32_t>(local.indices.size());
}

} // namespace engine
