// Scene-wide look: the sky material cameras clear to, optional distance fog, and the ambient light used
// when no Light is live. Process-wide values; Reset() restores the defaults (a pastel three-colour sky
// over the whole screen, fog off).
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

    // Off (the default): the sky's gradient fills the screen, colour 3 at the bottom, colour 1 at the
    // top. On: it starts at each camera's horizon line (colour 3 there and below it) and climbs to
    // colour 1 at the top of the screen, so a camera that shows only a band of sky still shows all
    // three colours.
    static bool skyFollowsHorizon();
    static void SetSkyFollowsHorizon(bool follows);

    static Color ambientLight();
    static void SetAmbientLight(const Color& color);

    static void Reset();
};

} // namespace engine
