// The directional light: it shines along its object's forward (+z) axis. The renderer uses the first
// live light; with none, surfaces get a soft light from above and RenderSettings' ambient.
// `ambientColor` lifts the unlit side of every toon-lit surface.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"

namespace engine {

class Light : public Component {
public:
    ~Light() override;

    Color color{1.0f, 0.98f, 0.94f};
    float intensity = 1.0f;
    Color ambientColor{0.62f, 0.62f, 0.72f};

    // Direction the light travels (unit).
    Vector3 direction() const { return transform().forward(); }
    // Turns the object so the light travels along `direction`.
    void SetDirection(const Vector3& direction);

    // The first live light, or null.
    static Light* main();

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class LiveList<Light>;
    size_t m_registrySlot = LiveList<Light>::kNotListed;
};

} // namespace engine
