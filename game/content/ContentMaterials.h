// The content's material palette: toon, unlit and transparent materials by colour, shared per colour so
// that models built from the same primitive and colour batch into one draw.
//
// Shared materials must not be edited in place; components that tint or fade a surface take the
// renderer's own copy (MeshRenderer::material()).
#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace game {

class ContentMaterials {
public:
    // Soft toon shading with rim light; `rim` is the rim strength.
    static std::shared_ptr<engine::Material> Toon(unsigned hex, float rim = 0.45f);
    // Toon with a tinted shadow side (skins, monsters).
    static std::shared_ptr<engine::Material> ToonShaded(unsigned hex, unsigned shadowHex, float rim = 0.45f);
    // Glossy toon (plastic, candy, gems).
    static std::shared_ptr<engine::Material> Glossy(unsigned hex, float rim = 0.6f);
    // Lit or unlit alpha-blended surface with "_Opacity".
    static std::shared_ptr<engine::Material> Transparent(unsigned hex, float opacity, bool lit = true);
    static std::shared_ptr<engine::Material> Unlit(unsigned hex);

    // Forgets the shared palette (tests that count materials).
    static void Clear();
};

} // namespace game
