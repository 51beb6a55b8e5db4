// Scene-wide look: the sky material cameras clear to, optional distance fog, and the ambient light used
// when no Light is live. Process-wide values; Reset() restores the defaults (a pastel three-colour sky,
// fog off).
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Material;

class RenderSettings {
public:
    // A Sky material ("_SkyColor1" top .. "_SkyColor3" bottom). Never null: Reset() installs a default.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> sky);

    // Linear fog from `start` to `end` world units from the camera.
    static bool fog();
    static void SetFog(bool enabled);
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);

    static Color ambientLight();
    static void SetAmbientLight(const Color& color);

    static void Reset();
};

} // namespace engine
