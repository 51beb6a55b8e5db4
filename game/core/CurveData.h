// An authored animation curve: keyframes (time, value, in-tangent, out-tangent) in time order,
// evaluated by cubic Hermite interpolation between keys and clamped outside them. JSON form: an array
// of keys, each [time, value, inTangent, outTangent].
#pragma once

#include <vector>

namespace game {

struct CurveData {
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };
    std::vector<Keyframe> keys;
};

} // namespace game
