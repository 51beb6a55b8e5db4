// The power bar of the cannon finisher, filled by the in-run screen while the player charges the
// cannon. The bar's width is ratio x 100 canvas units; a "MAX" overlay fades in when the bar is full and
// out when it drops; each counted tap plays a short burst that grows from one height to another.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

#include <array>

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace engine

namespace game {

class CannonGauge : public engine::Behaviour {
public:
    // Width of the bar at ratio 1, canvas units.
    static constexpr float kFullWidth = 100.0f;

    // Authored.
    engine::RectTransform* m_gaugeRectTfm = nullptr;
    engine::CanvasGroup* m_maxCanvasGroup = nullptr;
    engine::RectTransform* m_fxEnd = nullptr;
    engine::Graphic* m_fxImg = nullptr;
    engine::AnimationCurve m_fxSizeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Start and end height of the tap burst.
    std::array<float, 2> m_fxSizeXArray{40.0f, 120.0f};

    // Animated form.
    void UpdateGauge(float ratio) { UpdateGauge(ratio, true); }
    void UpdateGauge(float ratio, bool animated);
    void OnTapFX();
    void ResetAll();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Vector2 m_sizeDelta{0.0f};
    engine::Vector2 m_fxSizeDelta{0.0f};
    engine::TweenHandle m_fillTween;
    engine::TweenHandle m_maxFadeTween;
    engine::TweenHandle m_tapFXSeq;
};

} // namespace game
