#include "game/gameplay/SpeedGauge.h"

namespace game {

void SpeedGauge::OnEnable() {}
void SpeedGauge::UpdateSpeed(int32_t, bool) {}
void SpeedGauge::OnReachFinisher() {}

} // namespace game
