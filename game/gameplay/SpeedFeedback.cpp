#include "game/gameplay/SpeedFeedback.h"

namespace game {

void SpeedFeedback::Awake() {}
void SpeedFeedback::OnEnable() {}
void SpeedFeedback::UpdateSpeed(int32_t, bool) {}

} // namespace game
