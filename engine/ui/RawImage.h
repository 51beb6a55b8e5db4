// Shows an existing GL texture (a render target such as the shop's 3D preview) over the element's rect.
// uvRect picks the part of the texture in GL's convention (v = 0 at the bottom row). The texture is
// drawn as premultiplied alpha; opaque content looks the same either way. Id 0 draws the plain colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class RawImage : public Graphic {
public:
    unsigned textureId() const { return m_textureId; }
    void SetTextureId(unsigned id) { m_textureId = id; }
    const Rect& uvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { m_uvRect = uv; }

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef mainTexture() const override { return {nullptr, m_textureId}; }

private:
    unsigned m_textureId = 0;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
