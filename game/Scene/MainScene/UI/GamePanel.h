// The in-run screen: the level number, the run's gems and collectibles, the fever gauge and the speed
// display during the run; the finisher's hints, gauges and bonus multiplier at the end of the track;
// the first level's hints. It turns the end of a level into a screen: the win panel or the lose popup.
//
// Almost everything it does reacts to static events of the level, the elements and the finisher; it
// connects its handlers at Awake and holds the connections, so they end with it. Every time it is
// enabled it resets what it shows and slides its two bands in. The device back key does nothing during
// a run.
#pragma once

#include "engine/core/Math.h"
#include "game/UI/AUIPanel.h"
#include "game/core/GameEvents.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class MoveFadeElement;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class CannonGauge;
class CircularFeverGauge;
class ComboFeedback;
class CurrencyCounter;
class FeverEdgeGlow;
class SkinCollectibleIcon;
class PushButton;
class SpeedFeedback;
class SpeedGauge;

class GamePanel : public AUIPanel {
public:
    // Raised when the player taps the cannon tap hint; the finisher counts taps from then on.
    static inline GameEvents::PlayerCanSPamFinisherAction PlayerCanSPamFinisherAction;

    // Builds the panel under `layer`, every reference authored.
    static GamePanel* Create(engine::RectTransform& layer);

    // Authored references.
    engine::RectTransform* m_topContainer = nullptr;
    engine::RectTransform* m_bottomContainer = nullptr;
    engine::Text* m_LevelCounterTxt = nullptr;
    CurrencyCounter* m_gemCurrencyCunter = nullptr;
    CurrencyCounter* m_CollectibleFinisherCounter = nullptr;
    engine::MoveFadeElement* m_feverGaugeMoveAndFade = nullptr;
    CircularFeverGauge* m_feverGauge = nullptr;
    engine::GameObject* m_scratchTutoFinisher = nullptr;
    PushButton* m_spamTutoFinisher = nullptr;
    engine::Image* m_hitBoxSpamTuto = nullptr;
    engine::MoveFadeElement* m_finisherGaugeMoveAndFade = nullptr;
    engine::Image* m_finisherGaugeFillImg = nullptr;
    engine::MoveFadeElement* m_finisherCannonGaugeMoveAndFade = nullptr;
    CannonGauge* m_finisherCannonGauge = nullptr;
    ComboFeedback* m_finisherFeedback = nullptr;
    engine::MoveFadeElement* m_speedFeedbackMoveAndFade = nullptr;
    SpeedFeedback* m_speedFeedback = nullptr;
    engine::MoveFadeElement* m_speedGaugeMoveAndFade = nullptr;
    SpeedGauge* m_speedGauge = nullptr;
    SkinCollectibleIcon* m_skinCollectibleIcon = nullptr;
    engine::GameObject* m_tutoGameplay = nullptr;
    // The coloured glow along the screen's edges while fever lasts.
    FeverEdgeGlow* m_feverGlow = nullptr;

    // The run screen never leaves by the back key.
    bool OnBackAction() override { return false; }

    // The last gem total received (passed to the win panel).
    uint64_t currentGemCollected() const { return m_currentGemCollected; }
    float cannonFinisherMultiplier() const { return m_cannonFinisherMultiplier; }
    bool canClickSpamTuto() const { return m_canClickSpamTuto; }
    bool canSlideTuto() const { return m_canSlideTuto; }
    bool firstTimeTutoGameplay() const { return m_firstTimeTutoGameplay; }
    const engine::Vector2& slideCount() const { return m_slideCount; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Event handlers (public so tests can drive them like the raisers do).
    void OnCounterRewardUpdate(int32_t combo);
    void OnIncrementalSpeedTrigger(float bonus);
    void OnCollectGem(uint64_t oldCount, uint64_t newCount);
    void OnCollectibleFinisherCollected();
    void OnSkinCollectibleGet();
    void OnShowTutoGameplay();
    void OnEnableScratchTutoFinisher();
    void OnEnableSpamTutoFinisher(bool show);
    void OnReachFinisher();
    void OnGaugeFinisherChanged(float value);
    void OnGaugeFinisherSpamChanged(float value);
    void OnPlayerInputDuringSpamFinisher();
    void OnHeadCleaned(int32_t headCount);
    void OnLevelEnd(bool won);
    void OnSpamTutoClick();

private:
    void UpdateTutoGameplay();
    void UpdateScratchTuto();

    uint64_t m_currentGemCollected = 0;
    bool m_canClickSpamTuto = false;
    bool m_firstTimeTutoGameplay = false;
    float m_topContainerYPos = 0.0f;
    float m_bottomContainerYPos = 0.0f;
    engine::Vector2 m_slideCount{0.0f};
    float m_distanceSlide = 0.0f;
    bool m_canSlideTuto = false;
    float m_cannonFinisherMultiplier = 1.0f;
    bool m_useGaugeSpeed = false;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
