// One key of an AnimationCurve: at `time` the curve passes through `value`, arriving with slope
// `inTangent` and leaving with slope `outTangent` (value units per time unit). An infinite tangent
// makes the segment on that side a step: the curve holds the earlier key's value until the next key.
#pragma once

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

} // namespace engine
