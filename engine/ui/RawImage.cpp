/*
 * Builds a single quad over the element's rect, textured or in plain colour, and adds nothing when
 * the rect is empty.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    Rect r = rectTransform().rect();
    if (r.IsEmpty())
        return;
    UiVertex v;
    v.color = UiVertex::Pack(EffectiveColor());
    v.params = {m_textureId ? UiVertex::kModeTexture : UiVertex::kModeColor, 0.0f, 0.0f, 0.0f};
    const Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    const Vector2 fractions[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The mesh may already hold vertices, so the quad's indices count from its current size.
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        v.position = corners[i];
        v.uv = m_uvRect.PointAt(fractions[i]);
        mesh.Add(v);
    }
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

} // namespace engine
