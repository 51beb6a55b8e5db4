/*
 * Builds tweens that read and write one material property through the renderer's own material.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Tween MaterialTweens::Float(MeshRenderer& renderer, std::string property, float to, float duration) {
    // Resolved once here, so the callbacks skip the name lookup on each step.
    int id = Material::PropertyToId(property);
    return Tweens::To(
        renderer, [&renderer, id] { return renderer.material() ? renderer.material()->GetFloat(id) : 0.0f; },
        [&renderer, id](float v) {
            // The material is fetched on each call, not captured, so the write goes to whichever
            // one the renderer returns then, and a null one is skipped.
            if (Material* m = renderer.material())
                m->SetFloat(id, v);
        },
        to, duration);
}

Tween MaterialTweens::ToColor(MeshRenderer& renderer, std::string property, const Color& to, float duration) {
    int id = Material::PropertyToId(property);
    return Tweens::To(
        renderer,
        [&renderer, id] { return renderer.material() ? renderer.material()->GetColor(id) : Color(); },
        [&renderer, id](const Color& c) {
            if (Material* m = renderer.material())
                m->SetColor(id, c);
        },
        to, duration);
}

} // namespace engine
