// The game's animated number label: a change counts from the value on screen to the new one (the label
// and icon pulse while it counts), a small change is shown at once with a burst, and the counter can
// slide in and out of view, fade and shake.
//
// Counting rule: a change of at most m_minCurrencyToInstantAndBurstUpdate is written at once and
// bursts (with particles when it is a gain). A bigger change counts frame by frame over the given time,
// or, with time -1, over the configured gain timer (defaultCounterGainTimer) for a gain and the loss
// timer (defaultCounterLooseTimer) for a spend; a spend pulses without particles. A new count always
// starts from the value on screen, so an update during a count carries on smoothly.
//
// Text: prefix + (engineering notation ? ConvertToEngineeringNotation(value, 3, 3) : value printed
// with a float pattern such as "0" or "0.0"). m_text is the first label (the one scaled and coloured);
// m_counterTextArray holds further labels that show the same text.
//
// Visibility: SetVisible slides m_rectTransformParent between its shown position (read on first use)
// and shown + m_hiddenOffset, fading m_canvasGroup when m_useFade. Show / Hide keep the older way: they
// go through a MoveFadeElement on the counter's object when there is one, otherwise through SetVisible.
//
// Every pointer is optional and not owned (they are objects of the same screen). Times are seconds,
// offsets pixels.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class UIParticleBurst;

class CurrencyCounter : public engine::Behaviour {
public:
    // Changes of at most this size are shown at once with a burst.
    float m_minCurrencyToInstantAndBurstUpdate = 3.0f;
    // The currency icon, pulsed with the text (optional).
    engine::Image* m_icon = nullptr;
    // The first label: scaled, coloured and read back by CounterText().
    engine::Text* m_text = nullptr;
    // More labels showing the same text.
    std::vector<engine::Text*> m_counterTextArray;
    // Faded with the slide when m_useFade.
    engine::CanvasGroup* m_canvasGroup = nullptr;
    // The container that slides in and out (none: the counter's own rect).
    engine::RectTransform* m_rectTransformParent = nullptr;
    // From the shown position to the hidden one.
    engine::Vector2 m_hiddenOffset{0.0f, 0.0f};
    float m_moveDuration = 0.5f;
    bool m_useFade = false;
    // Burst when a count ends.
    bool useEndLoopBurst = false;
    // Ticks while a gain counts (rising in pitch) and pops at its end burst.
    bool m_playCountSounds = false;
    // Hide by moving the container its own width sideways instead of by m_hiddenOffset.
    bool m_useDynamicWidthOffset = false;

    UIParticleBurst* m_burstParticleSystem = nullptr;
    engine::Vector3 m_burstPunchScale{0.2f, 0.2f, 0.2f};
    float m_burstDuration = 0.4f;

    UIParticleBurst* m_loopParticleSystem = nullptr;
    engine::Vector3 m_loopTweenScale{1.0f, 1.2f, 1.0f};
    float m_loopDuration = 0.1f;

    engine::RectTransform* m_shakeParent = nullptr;
    float m_shakeForceX = 20.0f;
    // Maps shake progress [0, 1] to the share of m_shakeForceX (default: out and back with a wobble).
    engine::AnimationCurve m_shakeCurveX;
    float m_shakeDuration = 1.0f;
    engine::Color m_shakeTextColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Older simple interface: the prefix and count time used by SetValue.
    std::string m_prefix;
    // Seconds of one SetValue count (-1: the configured gain / loss timer).
    float m_countDuration = 0.4f;

    // Shows `value` at once.
    void SetCurrencyInstant(float value, const std::string& prefix = "", bool useEngineeringNotation = false,
                            const std::string& stringFormat = "0");
    void SetCurrencyInstant(uint64_t value, const std::string& prefix = "",
                            bool useEngineeringNotation = false, const std::string& stringFormat = "0");
    // Counts to `newValue` (see the counting rule above); time -1 picks the configured timer.
    void UpdateDisplay(float newValue, const std::string& prefix = "", float time = -1.0f,
                       bool useEngineeringNotation = false, const std::string& stringFormat = "0");
    void UpdateDisplay(uint64_t newValue, const std::string& prefix = "", float time = -1.0f,
                       bool useEngineeringNotation = false, const std::string& stringFormat = "0");

    // Older interface: counts to `value` with m_prefix and m_countDuration, or sets it at once.
    void SetValue(uint64_t value, bool instant = false);
    // The value counted to.
    uint64_t value() const { return m_value; }
    // The value on screen now (whole part).
    uint64_t shownValue() const;
    // The value on screen now.
    double currentCurrency() const { return m_currentCurrency; }
    // Writes the prefix and `value` (whole number) into every label without counting.
    void Display(uint64_t value);

    // Slides (and fades) the container in or out; instant sets it at once.
    void SetVisible(bool visible, bool instant = false);
    void ResetToHiddenPos();
    void Fade(bool visible);
    // Slides and fades in or out through a MoveFadeElement when there is one (duration 0: at once).
    void Show(float duration = 0.3f);
    void Hide(float duration = 0.3f);

    void BurstFx(bool withPS);
    void StartLoopTweenAndPS(bool withPS);
    void ShakeFx();
    // Stops the count where it is and every effect; label and icon back to scale 1, the label back to
    // its own colour (read the first time).
    void ResetAll();
    // Reads the shown position (once) and marks the counter idle.
    void Init();

    bool isCounting() const { return m_t < kIdle; }
    std::string CounterText() const;
    void SetCounterText(const std::string& text);
    // [0] hidden, [1] shown anchored positions of the container.
    const std::array<engine::Vector2, 2>& AnchorPosArray();

    // Text of `value` as the counter writes it (without the prefix).
    static std::string FormatValue(double value, bool useEngineeringNotation,
                                   const std::string& stringFormat);

    void Update() override;
    void OnDisable() override;

private:
    static constexpr float kIdle = 99.0f;

    engine::RectTransform* Container();
    void ShowCurrent();
    void StopCount();
    void FinishCount();

    std::array<engine::Vector2, 2> m_anchorPosesArray{};
    bool m_anchorsRead = false;

    double m_currencyStart = 0.0;
    double m_currencyInc = 0.0;
    double m_currencyFinal = 0.0;
    double m_currentCurrency = 0.0;
    float m_t = kIdle;
    float m_timer = 0.0f;
    float m_nextTick = 0.0f;
    uint64_t m_value = 0;
    std::string m_countPrefix;
    bool m_countEngineering = false;
    std::string m_countFormat = "0";
    engine::Color m_textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_textColorRead = false;

    engine::TweenHandle m_moveTween;
    engine::TweenHandle m_fadeTween;
    engine::TweenHandle m_burstTweens[2];
    engine::TweenHandle m_loopTweens[2];
    engine::TweenHandle m_shakeTweens[2];
};

} // namespace game
