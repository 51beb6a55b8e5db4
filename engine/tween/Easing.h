// Easing curves for tweens. Each maps normalised time t in [0, 1] to progress, with exactly 0 at t = 0
// and exactly 1 at t = 1 (inputs outside [0, 1] are clamped). Back leaves [0, 1] in between by
// `overshoot` (1.70158 overshoots by about 10%); Elastic rings past both ends; the others stay inside.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Number of kinds above; not an ease.
    Count,
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    // The ease every tween gets unless told otherwise (sequences use Linear).
    static constexpr Ease kDefault = Ease::OutQuad;

    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

} // namespace engine
