/*
 * Keeps a light in the render registry while it is live, and aims it by turning its object.
 */
#include "engine/render/Light.h"

#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"

#include <cmath>

namespace engine {

Light::~Light() {
    RenderRegistry::Get().lights().Remove(this);
}

void Light::OnBecameLive() {
    RenderRegistry::Get().lights().Add(this);
}

void Light::OnBecameDormant() {
    RenderRegistry::Get().lights().Remove(this);
}

void Light::SetDirection(const Vector3& dir) {
    // This is the squared length, so 1e-12 rejects vectors shorter than about 1e-6.
    if (glm::dot(dir, dir) < 1e-12f) {
        Log::Warning("Light '{}': a zero direction is ignored", gameObject().name());
        return;
    }
    // Straight up or down needs another up vector.
    Vector3 up = std::abs(glm::normalize(dir).y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    transform().SetRotation(math::LookRotation(dir, up));
}

Light* Light::main() {
    // Removal fills the gap with the last item: when A leaves A, B, C, the main light becomes C.
    const auto& lights = RenderRegistry::Get().lights().items();
    return lights.empty() ? nullptr : lights.front();
}

} // namespace engine
