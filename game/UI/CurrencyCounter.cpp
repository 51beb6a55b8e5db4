/*
 * Shows an amount as text and animates its changes. UpdateDisplay starts a count from the value on
 * screen, Update advances it, and FinishCount lands on the target and plays the closing effects;
 * ShowCurrent writes the text at each step. The amount is held as doubles for the interpolation
 * and as a whole uint64_t for an exact final print. The effects share the icon and the text, so
 * ResetAll clears the earlier ones before new ones start. Moving and fading the container use
 * tweens of their own, which ResetAll leaves alone.
 */
#include "game/UI/CurrencyCounter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Cultures.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Helpers/MathHelper.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameSettings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

namespace {

// Decimals of a float pattern such as "0", "0.0" or "0.00".
int PatternDecimals(const std::string& pattern) {
    // Counting starts after the first dot and stops at the first character other than 0 or #, so
    // "0.0#" gives 2.
    const size_t dot = pattern.find('.');
    if (dot == std::string::npos)
        return 0;
    int decimals = 0;
    for (size_t i = dot + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i)
        ++decimals;
    return decimals;
}

uint64_t WholePart(double value) {
    // The negated comparison also sends NaN to 0; casting NaN, or a value of -1 or below, to
    // uint64_t would be undefined.
    if (!(value > 0.0))
        return 0;
    // As a double the maximum rounds up to 2^64, so this test catches every value too large for
    // the cast below.
    if (value >= static_cast<double>(std::numeric_limits<uint64_t>::max()))
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

// Out to the full force and back, with a small wobble on the way home.
engine::AnimationCurve DefaultShakeCurve() {
    // Values are shares of the way to the shake target: 1 is the full force, -0.8 lies on the
    // other side of the start, and the last key is 0 so that the element comes to rest where it
    // began.
    engine::AnimationCurve curve;
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({0.1f, 1.0f});
    curve.AddKey({0.3f, -0.8f});
    curve.AddKey({0.5f, 0.5f});
    curve.AddKey({0.7f, -0.25f});
    curve.AddKey({1.0f, 0.0f});
    return curve;
}

} // namespace

std::string CurrencyCounter::FormatValue(double value, bool useEngineeringNotation,
                                         const std::string& stringFormat) {
    if (useEngineeringNotation)
        return MathHelper::ConvertToEngineeringNotation(WholePart(value), 3, 3);
    // The cast to float keeps whole numbers exact only up to 2^24 = 16777216, which is why
    // ShowCurrent prints whole targets by another route.
    return engine::Cultures::FormatFixed(static_cast<float>(value), PatternDecimals(stringFormat),
                                         engine::Cultures::Current());
}

void CurrencyCounter::SetCurrencyInstant(float value, const std::string& prefix, bool useEngineeringNotation,
                                         const std::string& stringFormat) {
    StopCount();
    m_value = WholePart(value);
    m_currentCurrency = value;
    m_currencyFinal = value;
    m_countPrefix = prefix;
    m_countEngineering = useEngineeringNotation;
    m_countFormat = stringFormat;
    ShowCurrent();
}

void CurrencyCounter::SetCurrencyInstant(uint64_t value, const std::string& prefix,
                                         bool useEngineeringNotation, const std::string& stringFormat) {
    // The float overload stops the count and stores the prefix and format; the exact amount then
    // replaces its rounded one. With the format "0", 16777217 becomes 16777216 as a float, and the
    // second ShowCurrent corrects the text to 16777217.
    SetCurrencyInstant(static_cast<float>(value), prefix, useEngineeringNotation, stringFormat);
    m_value = value;
    m_currentCurrency = static_cast<double>(value);
    m_currencyFinal = m_currentCurrency;
    ShowCurrent();
}

void CurrencyCounter::UpdateDisplay(float newValue, const std::string& prefix, float time,
                                    bool useEngineeringNotation, const std::string& stringFormat) {
    ResetAll();
    m_value = WholePart(newValue);
    // A count that was interrupted goes on from the value it had reached: stopped at 40 and given
    // the target 200, the new count covers 160 and the number does not jump.
    m_currencyStart = m_currentCurrency;
    m_currencyFinal = newValue;
    m_currencyInc = m_currencyFinal - m_currencyStart;
    m_countPrefix = prefix;
    m_countEngineering = useEngineeringNotation;
    m_countFormat = stringFormat;

    const GameSettings& settings = ApplicationManager::gameSettings();
    // A negative time asks for the configured duration: the one for gains here, replaced further
    // down by the one for losses when the amount falls.
    float duration = time < 0.0f ? settings.defaultCounterGainTimer : time;

    // A change within the threshold skips the count, whatever the time given: the target appears
    // at once with a punch, and with particles only for a gain. The count is idle here, as
    // ResetAll has stopped it.
    if (std::abs(m_currencyInc) <= static_cast<double>(m_minCurrencyToInstantAndBurstUpdate)) {
        m_currentCurrency = m_currencyFinal;
        ShowCurrent();
        BurstFx(m_currencyInc > 0.0);
        return;
    }

    m_t = 0.0f;
    // Zero lets the first Update of a gain play a tick without waiting for the gap.
    m_nextTick = 0.0f;
    if (m_currencyInc > 0.0) {
        StartLoopTweenAndPS(true);
    } else {
        StartLoopTweenAndPS(false);
        if (time < 0.0f)
            duration = settings.defaultCounterLooseTimer;
    }
    m_timer = duration;
    // The count starts in this frame from the value on screen.
    ShowCurrent();
    // With a time of 0 the count finishes inside this call instead of waiting for the next Update.
    if (m_timer <= 0.0f)
        FinishCount();
}

void CurrencyCounter::UpdateDisplay(uint64_t newValue, const std::string& prefix, float time,
                                    bool useEngineeringNotation, const std::string& stringFormat) {
    UpdateDisplay(static_cast<float>(newValue), prefix, time, useEngineeringNotation, stringFormat);
    // Keep the exact whole target (a float cannot hold every large amount).
    m_value = newValue;
    m_currencyFinal = static_cast<double>(newValue);
    // The float overload may have finished already, after a small change or a zero duration, and
    // then it printed the rounded target, so the exact one is shown now. A count still running
    // picks up the exact target in FinishCount.
    if (!isCounting()) {
        m_currentCurrency = m_currencyFinal;
        ShowCurrent();
    }
}

void CurrencyCounter::Update() {
    if (!isCounting())
        return;
    m_t += engine::Time::DeltaTime();
    if (m_t < m_timer) {
        // From 100 to 300 over 2 seconds, m_t = 0.5 gives 100 + 0.25 * 200 = 150. Working from the
        // start value each time keeps rounding errors from adding up, and a loss uses the same
        // formula with a negative m_currencyInc.
        m_currentCurrency = m_currencyStart + static_cast<double>(m_t / m_timer) * m_currencyInc;
        ShowCurrent();
        if (m_playCountSounds && m_currencyInc > 0.0 && m_t >= m_nextTick) {
            // A tick every few frames, climbing half an octave over the count.
            constexpr float kTickGap = 0.08f;
            // Set from the present time and not from the tick that was due, so a long frame gives
            // one tick and no series of late ones.
            m_nextTick = m_t + kTickGap;
            engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Tick, 0.35f,
                                                     1.0f + 0.5f * m_t / m_timer);
        }
        return;
    }
    FinishCount();
}

void CurrencyCounter::FinishCount() {
    m_currentCurrency = m_currencyFinal;
    ShowCurrent();
    m_t = kIdle;
    // Ends the loop tweens and loop particles of the count and puts the scale back to 1, also when
    // no burst follows.
    ResetAll();
    if (useEndLoopBurst) {
        BurstFx(true);
        if (m_playCountSounds && m_currencyInc > 0.0)
            engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Pop, 0.6f);
    }
}

void CurrencyCounter::ShowCurrent() {
    // The exact target when reached, so a large whole amount is never printed through a float.
    if (m_currentCurrency == m_currencyFinal && m_currencyFinal >= 0.0 &&
        std::floor(m_currencyFinal) == m_currencyFinal && (m_countEngineering || m_countFormat == "0")) {
        // m_value is printed, not the double, which holds whole numbers exactly only up to 2^53.
        const std::string number =
            m_countEngineering ? MathHelper::ConvertToEngineeringNotation(m_value, 3, 3)
                               : engine::Cultures::FormatInteger(m_value, engine::Cultures::Current());
        SetCounterText(m_countPrefix + number);
        return;
    }
    // Values in mid-count, fractional or negative targets and patterns with decimals come this
    // way.
    SetCounterText(m_countPrefix + FormatValue(m_currentCurrency, m_countEngineering, m_countFormat));
}

void CurrencyCounter::SetValue(uint64_t value, bool instant) {
    if (instant) {
        // SetCurrencyInstant stops only the count, so the loop tweens and other effects of a count
        // in progress have to be ended here.
        ResetAll();
        SetCurrencyInstant(value, m_prefix, false, "0");
        return;
    }
    // m_countDuration is passed on as the time, so a negative one selects the configured
    // durations.
    UpdateDisplay(value, m_prefix, m_countDuration, false, "0");
}

uint64_t CurrencyCounter::shownValue() const {
    // The fraction is dropped: 149.7 in mid-count reads as 149, and a negative amount reads as 0.
    return WholePart(m_currentCurrency);
}

void CurrencyCounter::Display(uint64_t value) {
    // Sets the value on screen but not the target, so the next UpdateDisplay counts from here. A
    // count in progress would write over it at its next Update.
    m_currentCurrency = static_cast<double>(value);
    SetCounterText(m_prefix + std::to_string(value));
}

std::string CurrencyCounter::CounterText() const {
    // SetCounterText gives all labels the same text, so reading one is enough; the result is empty
    // when there is neither m_text nor a first label in the array.
    if (m_text)
        return m_text->text();
    return m_counterTextArray.empty() || !m_counterTextArray.front() ? std::string()
                                                                     : m_counterTextArray.front()->text();
}

void CurrencyCounter::SetCounterText(const std::string& text) {
    if (m_text)
        m_text->SetText(text);
    for (engine::Text* label : m_counterTextArray)
        if (label)
            label->SetText(text);
}

engine::RectTransform* CurrencyCounter::Container() {
    if (m_rectTransformParent)
        return m_rectTransformParent;
    return gameObject().GetComponent<engine::RectTransform>();
}

void CurrencyCounter::Init() {
    if (engine::RectTransform* rect = Container()) {
        // The position found on first use is taken as the shown one, at index 1, so it must be
        // read before anything moves the container. Shown at (20, -10) with an offset of (0, 100),
        // the hidden position at index 0 is (20, 90).
        m_anchorPosesArray[1] = rect->anchoredPosition();
        m_anchorPosesArray[0] = m_anchorPosesArray[1] + m_hiddenOffset;
    }
    m_anchorsRead = true;
    m_t = kIdle;
}

const std::array<engine::Vector2, 2>& CurrencyCounter::AnchorPosArray() {
    if (!m_anchorsRead)
        Init();
    return m_anchorPosesArray;
}

void CurrencyCounter::SetVisible(bool visible, bool instant) {
    // An earlier move would go on writing the position against the new one. The new tween sets out
    // from wherever the container stands.
    m_moveTween.Kill();
    engine::RectTransform* rect = Container();
    // An offset shorter than 1e-5 (1e-10 squared) counts as none: the container stays in place and
    // only the fade can apply.
    if (rect && glm::dot(m_hiddenOffset, m_hiddenOffset) >= 1e-10f) {
        const auto& poses = AnchorPosArray();
        engine::Vector2 target = poses[visible ? 1 : 0];
        if (!visible && m_useDynamicWidthOffset) {
            const float width = rect->rect().width;
            target = poses[1] + engine::Vector2(m_hiddenOffset.x > 0.0f ? -width : width, 0.0f);
        }
        if (instant)
            rect->SetAnchoredPosition(target);
        else
            m_moveTween = engine::UiTweens::AnchorPos(*rect, target, m_moveDuration);
    }
    if (m_useFade && m_canvasGroup) {
        m_fadeTween.Kill();
        if (instant)
            m_canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
        else
            m_fadeTween = engine::UiTweens::Fade(*m_canvasGroup, visible ? 1.0f : 0.0f, m_moveDuration);
    }
}

void CurrencyCounter::ResetToHiddenPos() {
    m_moveTween.Kill();
    // AnchorPosArray runs before the position is set, so even on first use it reads the shown
    // position and not the hidden one.
    if (engine::RectTransform* rect = Container())
        rect->SetAnchoredPosition(AnchorPosArray()[0]);
    if (m_useFade && m_canvasGroup) {
        m_fadeTween.Kill();
        m_canvasGroup->SetAlpha(0.0f);
    }
}

void CurrencyCounter::Fade(bool visible) {
    if (!m_canvasGroup)
        return;
    m_fadeTween.Kill();
    m_fadeTween = engine::UiTweens::Fade(*m_canvasGroup, visible ? 1.0f : 0.0f, m_moveDuration);
}

void CurrencyCounter::Show(float duration) {
    // A MoveFadeElement on the object takes over and receives the duration. Without one the
    // duration only decides between instant (0 or less) and animated, and the animation lasts
    // m_moveDuration.
    if (auto* move = gameObject().GetComponent<engine::MoveFadeElement>()) {
        move->Show(duration);
        return;
    }
    SetVisible(true, duration <= 0.0f);
}

void CurrencyCounter::Hide(float duration) {
    if (auto* move = gameObject().GetComponent<engine::MoveFadeElement>()) {
        move->Hide(duration);
        return;
    }
    SetVisible(false, duration <= 0.0f);
}

void CurrencyCounter::StopCount() {
    m_t = kIdle;
}

void CurrencyCounter::ResetAll() {
    StopCount();
    if (m_loopParticleSystem)
        m_loopParticleSystem->Stop();
    // Killed before the scale and colour are restored below, since a live tween would write over
    // them again.
    for (engine::TweenHandle* group : {m_burstTweens, m_loopTweens, m_shakeTweens})
        for (int i = 0; i < 2; ++i)
            group[i].Kill();
    if (m_icon)
        m_icon->transform().SetLocalScale(engine::Vector3(1.0f));
    if (m_text) {
        // The normal text colour is read once, on the first reset. ShakeFx resets before it
        // recolours the text, so the shake colour is not mistaken for the normal one.
        if (!m_textColorRead) {
            m_textColor = m_text->color();
            m_textColorRead = true;
        }
        m_text->transform().SetLocalScale(engine::Vector3(1.0f));
        m_text->SetColor(m_textColor);
    }
}

void CurrencyCounter::BurstFx(bool withPS) {
    // Brings the scale back to 1 first, so bursts in quick succession each punch from the normal
    // size and do not build on one another.
    ResetAll();
    if (m_icon)
        m_burstTweens[0] =
            engine::Tweens::PunchScale(m_icon->transform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    if (m_text)
        m_burstTweens[1] =
            engine::Tweens::PunchScale(m_text->transform(), m_burstPunchScale, m_burstDuration, 10, 1.0f);
    if (withPS && m_burstParticleSystem) {
        m_burstParticleSystem->Stop();
        m_burstParticleSystem->Play();
    }
}

void CurrencyCounter::StartLoopTweenAndPS(bool withPS) {
    if (m_loopParticleSystem) {
        m_loopParticleSystem->Stop();
        if (withPS)
            m_loopParticleSystem->Play();
    }
    // The loop count of -1 repeats without end, so these tweens swing back and forth until
    // ResetAll kills them.
    if (m_text)
        m_loopTweens[0] = engine::Tweens::Scale(m_text->transform(), m_loopTweenScale, m_loopDuration)
                              .SetLoops(-1, engine::LoopType::Yoyo);
    if (m_icon)
        m_loopTweens[1] = engine::Tweens::Scale(m_icon->transform(), m_loopTweenScale, m_loopDuration)
                              .SetLoops(-1, engine::LoopType::Yoyo);
}

void CurrencyCounter::ShakeFx() {
    ResetAll();
    if (m_shakeParent) {
        // A curve without keys is replaced by the default one, which is then kept for later
        // shakes.
        if (m_shakeCurveX.length() == 0)
            m_shakeCurveX = DefaultShakeCurve();
        m_shakeTweens[0] = engine::UiTweens::AnchorPosX(*m_shakeParent, m_shakeForceX, m_shakeDuration)
                               .SetEase(m_shakeCurveX);
    }
    if (m_text) {
        // The text jumps to the shake colour and then fades back to m_textColor, which the
        // ResetAll above has made sure is read.
        m_text->SetColor(m_shakeTextColor);
        m_shakeTweens[1] = engine::UiTweens::ToColor(*m_text, m_textColor, m_shakeDuration);
    }
}

void CurrencyCounter::OnDisable() {
    // A count ends its loop tweens through Update, which does not run on a disabled component, so
    // they are ended here and the normal scale and colour restored.
    ResetAll();
}

} // namespace game
