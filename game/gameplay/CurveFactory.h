// Turns an authored curve record (configuration) into the engine's animation curve, key for key.
#pragma once

#include "engine/tween/AnimationCurve.h"

namespace game {

struct CurveData;

class CurveFactory {
public:
    static engine::AnimationCurve Create(const CurveData& data);
};

} // namespace game
