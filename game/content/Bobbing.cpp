/*
 * Writes the whole local position each frame from the origin taken in Start, so moves made by
 * other code are overwritten.
 */
#include "game/content/Bobbing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game {

void Bobbing::Start() {
    m_origin = transform().localPosition();
}

void Bobbing::Update() {
    // Guards the division below; the object then stays still.
    if (period <= 0.0f)
        return;
    m_time += engine::Time::DeltaTime();
    // With period 1.6 and phase 0, 0.4 seconds is a quarter cycle: the sine is 1 and the offset
    // equals height.
    const float s = std::sin((m_time / period + phase) * 6.2831853f);
    transform().SetLocalPosition(m_origin + engine::Vector3(0.0f, s * height, 0.0f));
}

} // namespace game
