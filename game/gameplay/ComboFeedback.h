// The cannon finisher's "BONUS X<v>" multiplier display: a label (with a white flash copy) that bounces
// to a size growing with the multiplier, a scrolling striped back, and one particle burst per step.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class RawImage;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class UIParticleBurst;

class ComboFeedback : public engine::Behaviour {
public:
    // A font by step: the engine has one typeface, so an entry is a colour and an outline colour.
    struct FontStyle {
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color outline{0.16f, 0.12f, 0.29f, 1.0f};
    };

    // Authored: [0] the label, [1] its white flash copy, and their rects.
    std::array<engine::Text*, 2> m_tmpArray{nullptr, nullptr};
    std::array<engine::RectTransform*, 2> m_tmpRectArray{nullptr, nullptr};
    std::vector<FontStyle> m_fontAssetArray;
    // Ascending multiplier thresholds.
    std::vector<float> m_valueStepArray{1.0f, 1.5f, 2.0f};
    // [1] is the label's scale at a multiplier of 2.
    std::array<float, 2> m_minMaxScaleSize{0.9f, 1.3f};
    // Progress of the bounce over its time: overshoots, then settles.
    engine::AnimationCurve m_bounceScaleCurve{
        {0.0f, 0.0f, 0.0f, 4.0f}, {0.55f, 1.18f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    std::vector<UIParticleBurst*> m_particleSystemArray;
    // The scrolling back: its image scrolls its texture vertically; its parent bounces with the label.
    engine::RawImage* m_backScroll = nullptr;
    float m_newScale = 0.9f;

    void UpdateCombo(float value);
    // The number of thresholds not above `value`, capped to the font count when fonts are given.
    static int32_t StepIndexFor(const std::vector<float>& thresholds, float value);

    int32_t currentLevelIndex() const { return m_currentLevelIndex; }
    // Vertical scroll speed of the back (uv units per second).
    float backScrollSpeed() const { return m_backScrollSpeed; }
    // The label's scale the last bounce heads for (m_newScale).
    float targetScale() const { return m_newScale; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    int32_t m_currentLevelIndex = 0;
    float m_backScrollSpeed = 0.0f;
    engine::TweenHandle m_labelTween;
    engine::TweenHandle m_backTween;
    engine::TweenHandle m_flashSeq;
};

} // namespace game
