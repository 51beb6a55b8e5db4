/*
 * Scaling each turn by the frame time keeps the spin rate independent of the frame rate.
 */
#include "game/Helpers/AutoRotate.h"

#include "engine/core/Time.h"

namespace game {

void AutoRotate::Update() {
    float dt = engine::Time::DeltaTime();
    transform().Rotate(speed * dt, engine::Space::Self);
}

} // namespace game
