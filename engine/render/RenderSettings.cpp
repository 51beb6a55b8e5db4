/*
 * Keeps the sky material, fog and ambient light in one process-wide struct that static getters and
 * setters read and write directly. The struct is built on the first call, with a default sky
 * already made, so skybox() can hand out a reference that is never null. SetSkybox and Reset both
 * keep that rule by making a new default sky when they have none.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace engine {

namespace {

struct Settings {
    std::shared_ptr<Material> sky;
    bool fog = false;
    Color fogColor{0.85f, 0.92f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
    bool skyFollowsHorizon = false;
    Color ambient{0.62f, 0.62f, 0.72f};
};

Settings& State() {
    static Settings settings = [] {
        Settings s;
        s.sky = std::make_shared<Material>(ShaderKind::Sky, "Default Sky");
        return s;
    }();
    return settings;
}

} // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() {
    return State().sky;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
    // A null argument means "back to the default sky", not "no sky".
    State().sky = sky ? std::move(sky) : std::make_shared<Material>(ShaderKind::Sky, "Default Sky");
}

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool enabled) {
    State().fog = enabled;
}
Color RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return State().fogStart;
}
float RenderSettings::fogEndDistance() {
    return State().fogEnd;
}
void RenderSettings::SetFogDistances(float start, float end) {
    State().fogStart = start;
    // The end stays past the start, so the fog range has a width: (50, 20) is stored as 50 and
    // 50.001.
    State().fogEnd = end > start ? end : start + 0.001f;
}
bool RenderSettings::skyFollowsHorizon() {
    return State().skyFollowsHorizon;
}
void RenderSettings::SetSkyFollowsHorizon(bool follows) {
    State().skyFollowsHorizon = follows;
}
Color RenderSettings::ambientLight() {
    return State().ambient;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    State().ambient = color;
}

void RenderSettings::Reset() {
    // A fresh Settings has a null sky, so the next line must follow at once.
    State() = Settings{};
    State().sky = std::make_shared<Material>(ShaderKind::Sky, "Default Sky");
}

} // namespace engine
