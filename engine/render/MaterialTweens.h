// Tween shortcuts for material properties, bound to the renderer: they animate the renderer's own
// material instance (MeshRenderer::material()), so other renderers sharing the material do not change,
// and they die silently with the renderer.
#pragma once

#include "engine/tween/Tweens.h"

#include <string>

namespace engine {

class MeshRenderer;

class MaterialTweens {
public:
    static Tween Float(MeshRenderer& renderer, std::string property, float to, float duration);
    static Tween ToColor(MeshRenderer& renderer, std::string property, const Color& to, float duration);
};

} // namespace engine
