// Names the texture a graphic draws with: an in-memory bitmap the renderer uploads itself, or an
// existing GL texture id (render targets such as the shop preview), or none.
#pragma once

#include "engine/ui/Bitmap.h"

namespace engine {

struct UiTextureRef {
    const Bitmap* bitmap = nullptr;
    unsigned externalId = 0;

    bool IsNone() const { return !bitmap && externalId == 0; }
    friend bool operator==(const UiTextureRef&, const UiTextureRef&) = default;
};

} // namespace engine
