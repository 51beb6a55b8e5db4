// Handle to one tween (a value tween, a punch or a shake). Made by the Tweens facade; see TweenHandle.h
// for queries and controls and TweenOptions.h for the options.
#pragma once

#include "engine/tween/TweenOptions.h"

namespace engine {

class Tween final : public TweenOptions<Tween> {
public:
    using TweenOptions<Tween>::TweenOptions;
};

} // namespace engine
