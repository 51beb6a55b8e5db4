// The win screen's multiplier gauge: a cursor sweeps back and forth over a row of segments (x2, x3...).
// The screen stops it when the player takes the offer; the segment under the cursor then gives the
// integer multiplier of the payout.
//
// The cursor's position is read as a ratio: 1 at the start x, 0 at the mirrored x (-start x), 0.5 in the
// middle. The segment index is the number of thresholds strictly below the ratio. The sweep waits until
// the offer can be taken (the free use is left, or the first active offer button is clickable), then
// loops: x linear over the loop time, y to its turning point and back over half of it (eased by the
// curve), the rotation to the mirrored angle. onMultiplierUpdateAction fires each time the segment
// changes. Times are seconds of game time, positions canvas units, angles degrees.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class PushButton;

class RewardGaugeMultiplier : public engine::Behaviour {
public:
    // Authored.
    std::vector<PushButton*> m_rewardPushBtnArray;
    engine::RectTransform* m_cursorRectTfm = nullptr;
    engine::Vector3 m_startRot{0.0f, 0.0f, 0.0f};
    // Start x, far-end x.
    engine::Vector2 m_xLocalPoses{-400.0f, 400.0f};
    // Start y, turning-point y.
    engine::Vector2 m_yLocalPoses{0.0f, 0.0f};
    engine::AnimationCurve m_yAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<engine::RectTransform*> m_multiplierTextRectArray;
    std::vector<float> m_ratioStepValuesArray;
    std::vector<int> m_multiplierValueArray;
    engine::GameObject* m_blackVeilGO = nullptr;

    // The segment under the cursor changed.
    engine::Event<> onMultiplierUpdateAction;
    // The multiplier of the current segment.
    int currentMultiplier = 1;
    // The offer was taken; cleared each time the gauge is enabled.
    bool alreadyClicked = false;

    // Number of thresholds strictly below `ratio`.
    static int IndexForRatio(float ratio, const std::vector<float>& thresholds);

    void StartCursorLoop();
    // Stops segment tracking and holds the cursor where it is.
    void PauseLoop();
    // PauseLoop, then a scale punch on the cursor and on the current label.
    void StopLoopOnClick();
    void OnRVMultiplyInteractableChange(bool interactable);
    int GetCurrentMultiplierIndex() const { return m_currentIndex; }
    void ResetCursor();
    float currentRatio() const { return m_currentRatio; }
    bool isLooping() const { return m_isLooping; }
    bool isSweeping() const { return m_sweepStarted && m_sweepPlaying; }
    // The offer can be taken now (see the header comment).
    bool IsOfferAvailable() const;
    // Applies a cursor x and runs the segment tracking on it (the sweep does this every frame).
    void TrackCursorX(float x);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Sequence Loop();
    void ApplySweep();
    void BounceLabel(int index, float duration);
    void KillLabelBounces();

    float m_currentRatio = 0.0f;
    engine::Vector3 m_endRot{0.0f, 0.0f, 0.0f};
    float m_currentXOffset = 0.0f;
    float m_totalXOffset = 0.0f;
    int m_currentIndex = 0;
    bool m_isLooping = false;
    bool m_sweepStarted = false;
    bool m_sweepPlaying = false;
    float m_sweepTime = 0.0f;
    engine::TweenHandle m_cursorScaleTween;
    std::vector<engine::TweenHandle> m_txtBounceTweenArray;
};

} // namespace game
