#include "game/finisher/CannonGauge.h"

namespace game {

void CannonGauge::Awake() {}
void CannonGauge::OnEnable() {}
void CannonGauge::UpdateGauge(float, bool) {}
void CannonGauge::OnTapFX() {}
void CannonGauge::ResetAll() {}

} // namespace game
