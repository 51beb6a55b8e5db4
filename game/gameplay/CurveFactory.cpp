/*
 * Copies each key's time, value and both tangents in stored order; a record without keys gives a
 * curve built from none.
 */
#include "game/gameplay/CurveFactory.h"

#include "game/core/CurveData.h"

#include <vector>

namespace game {

engine::AnimationCurve CurveFactory::Create(const CurveData& data) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(data.keys.size());
    for (const CurveData::Keyframe& k : data.keys)
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(std::move(keys));
}

} // namespace game
