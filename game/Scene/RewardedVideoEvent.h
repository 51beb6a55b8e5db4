// How a rewarded video ended, as reported to the screen that asked for it. Callers only ever receive
// Rewarded (watched to the reward) or Failed (closed early or could not play).
#pragma once

namespace game {

enum class RewardedVideoEvent { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };

} // namespace game
