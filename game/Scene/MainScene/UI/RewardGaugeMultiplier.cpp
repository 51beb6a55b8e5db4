/*
 * Sweeps a cursor to and fro along an arc and turns its position into a reward multiplier.
 * StartCursorLoop starts a sequence that waits for an offer, resets the cursor and raises the
 * flags; from then on Update advances the time and ApplySweep places the cursor. TrackCursorX maps
 * the position to a band and raises an event when the band changes. m_sweepPlaying decides whether
 * the cursor moves, and m_isLooping whether its position may still change the multiplier.
 */
#include "game/Scene/MainScene/UI/RewardGaugeMultiplier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr engine::Vector3 kPunch{0.2f, 0.2f, 0.2f};
constexpr float kCursorPunchDuration = 0.4f;
constexpr float kLabelPunchDuration = 0.3f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 0.4f;

// 0 -> 1 -> 0 over two periods of `period` seconds.
float PingPong(float time, float period) {
    // Avoids dividing by zero; the position then stays at the far end.
    if (period <= 0.0f)
        return 1.0f;
    // With a period of 2 s, a time of 3 s gives phase 1.5 and so 0.5 on the way back.
    const float phase = std::fmod(time / period, 2.0f);
    return phase <= 1.0f ? phase : 2.0f - phase;
}

float LoopDuration() {
    // The floor keeps a zero or negative setting from reaching PingPong as a period.
    return std::max(0.01f, ApplicationManager::gameSettings().gaugeMultiplierRVLoopDuration);
}

} // namespace

int RewardGaugeMultiplier::IndexForRatio(float ratio, const std::vector<float>& thresholds) {
    return static_cast<int>(
        std::count_if(thresholds.begin(), thresholds.end(), [ratio](float t) { return t < ratio; }));
}

void RewardGaugeMultiplier::Awake() {
    // The end tilt mirrors the start tilt, so the cursor is level around z halfway across.
    m_endRot = {0.0f, 0.0f, -m_startRot.z};
    m_totalXOffset = 2.0f * m_xLocalPoses.x;
    m_txtBounceTweenArray.resize(m_multiplierTextRectArray.size());
}

void RewardGaugeMultiplier::OnEnable() {
    alreadyClicked = false;
}

// An unused fake video counts as an offer by itself. Otherwise the first button active in the
// hierarchy decides alone, and later ones are not asked. With no active button there is no offer.
bool RewardGaugeMultiplier::IsOfferAvailable() const {
    if (ApplicationManager::isInitialized() && ApplicationManager::config().application.enableFakeRV &&
        !ApplicationManager::datas().fakeRVclaimMultiplierUsed())
        return true;
    for (PushButton* button : m_rewardPushBtnArray)
        if (button && button->gameObject().activeInHierarchy())
            return button->isInteractable();
    return false;
}

void RewardGaugeMultiplier::StartCursorLoop() {
    // Ends an earlier Loop that may still be waiting, so two of them cannot both reset the cursor.
    StopAllSequences();
    StartSequence(Loop());
}

engine::Sequence RewardGaugeMultiplier::Loop() {
    while (!IsOfferAvailable())
        co_await engine::NextFrame();
    // Must come before the flags below, because ResetCursor clears two of them.
    ResetCursor();
    m_sweepStarted = true;
    m_sweepPlaying = true;
    m_sweepTime = 0.0f;
    m_isLooping = true;
}

// Puts the cursor back at the start and ends the punches, restoring scale 1 because a killed punch
// can stop partway. m_currentIndex and currentMultiplier are kept, so the next sweep raises the
// event only on reaching a different band.
void RewardGaugeMultiplier::ResetCursor() {
    m_sweepStarted = false;
    m_sweepPlaying = false;
    m_sweepTime = 0.0f;
    if (m_cursorRectTfm) {
        m_cursorRectTfm->SetAnchoredPosition({m_xLocalPoses.x, m_yLocalPoses.x});
        m_cursorRectTfm->transform().SetLocalEulerAngles(m_startRot);
    }
    m_currentRatio = 0.0f;
    m_cursorScaleTween.Kill();
    if (m_cursorRectTfm)
        m_cursorRectTfm->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    KillLabelBounces();
}

// Keeps m_sweepTime, so a resumed sweep goes on from the same point.
void RewardGaugeMultiplier::PauseLoop() {
    m_isLooping = false;
    m_sweepPlaying = false;
}

void RewardGaugeMultiplier::StopLoopOnClick() {
    // Pausing first freezes m_currentIndex, so the label bounced below belongs to the chosen
    // multiplier.
    PauseLoop();
    if (m_cursorRectTfm) {
        m_cursorScaleTween.Kill();
        m_cursorRectTfm->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        m_cursorScaleTween = engine::Tweens::PunchScale(
            m_cursorRectTfm->transform(), kPunch, kCursorPunchDuration, kPunchVibrato, kPunchElasticity);
    }
    BounceLabel(m_currentIndex, kCursorPunchDuration);
}

void RewardGaugeMultiplier::OnRVMultiplyInteractableChange(bool interactable) {
    if (interactable) {
        // Resumes only a sweep that Loop has already started and that no click has settled.
        if (!alreadyClicked && m_sweepStarted)
            m_sweepPlaying = true;
    } else {
        m_sweepPlaying = false;
    }
    if (m_blackVeilGO)
        m_blackVeilGO->SetActive(!interactable);
    if (!interactable)
        KillLabelBounces();
}

void RewardGaugeMultiplier::Update() {
    if (!m_sweepPlaying)
        return;
    m_sweepTime += engine::Time::DeltaTime();
    ApplySweep();
}

void RewardGaugeMultiplier::ApplySweep() {
    const float loop = LoopDuration();
    const float xT = PingPong(m_sweepTime, loop);
    // Height runs at half the period, so it rises and falls once per crossing. With a 2 s loop, at
    // 1 s x is halfway and the curve is read at 1; at 2 s x is at the end and the curve is read at
    // 0.
    const float yT = m_yAnimationCurve.Evaluate(PingPong(m_sweepTime, loop * 0.5f));
    const float x = m_xLocalPoses.x + (m_xLocalPoses.y - m_xLocalPoses.x) * xT;
    const float y = m_yLocalPoses.x + (m_yLocalPoses.y - m_yLocalPoses.x) * yT;
    if (m_cursorRectTfm) {
        m_cursorRectTfm->SetAnchoredPosition({x, y});
        m_cursorRectTfm->transform().SetLocalEulerAngles(m_startRot + (m_endRot - m_startRot) * xT);
    }
    TrackCursorX(x);
}

void RewardGaugeMultiplier::TrackCursorX(float x) {
    if (!m_isLooping)
        return;
    // With x places -300 and 300 the total is -600: the ratio is 1 at x = -300, 0.5 at 0 and 0 at
    // 300. The thresholds have to be laid out for that direction.
    m_currentXOffset = x + m_xLocalPoses.x;
    m_currentRatio = m_totalXOffset != 0.0f ? m_currentXOffset / m_totalXOffset : 0.0f;
    const int index = IndexForRatio(m_currentRatio, m_ratioStepValuesArray);
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    // A band without a value keeps the previous multiplier, yet the label and the event still
    // follow.
    if (index >= 0 && index < static_cast<int>(m_multiplierValueArray.size()))
        currentMultiplier = m_multiplierValueArray[static_cast<size_t>(index)];
    BounceLabel(index, kLabelPunchDuration);
    onMultiplierUpdateAction.Raise();
}

void RewardGaugeMultiplier::BounceLabel(int index, float duration) {
    if (index < 0 || index >= static_cast<int>(m_multiplierTextRectArray.size()))
        return;
    // The labels may have changed since Awake. Resizing comes before the reference below is taken,
    // since it can move the handles.
    m_txtBounceTweenArray.resize(m_multiplierTextRectArray.size());
    engine::RectTransform* label = m_multiplierTextRectArray[static_cast<size_t>(index)];
    engine::TweenHandle& bounce = m_txtBounceTweenArray[static_cast<size_t>(index)];
    bounce.Kill();
    if (!label)
        return;
    label->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    bounce =
        engine::Tweens::PunchScale(label->transform(), kPunch, duration, kPunchVibrato, kPunchElasticity);
}

void RewardGaugeMultiplier::KillLabelBounces() {
    // The two arrays can differ in length, so the label index is checked separately from the
    // handle's.
    for (size_t i = 0; i < m_txtBounceTweenArray.size(); ++i) {
        m_txtBounceTweenArray[i].Kill();
        if (i < m_multiplierTextRectArray.size() && m_multiplierTextRectArray[i])
            m_multiplierTextRectArray[i]->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

} // namespace game
