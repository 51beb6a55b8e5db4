// The register of the events that cross from one part of the game to another: the payload of each,
// fixed here so that a listener can be written before its raiser. Each event is a static member of its
// owner class, declared with the alias below under the event's own name:
//
//     class GameManager ... {
//         static inline GameEvents::OnLevelEnd OnLevelEnd;
//     };
//
// Rules every owner and listener keeps:
// - A listener connects its handlers when it is created or enabled and holds the connections in members
//   (engine::Subscriptions, or an engine::Connection for one switched on and off), so exactly those
//   handlers go when it is destroyed or disabled and a level's components never hear the next level's
//   events.
// - Raising calls the handlers in the order they were added, synchronously, on the main thread; raising
//   an event nobody listens to does nothing.
// - The one-shot slots (onFadeInFinishedAction, activeMainPanel) hold one callback, filled by the caller
//   before the action and cleared by the owner after calling it. GameConfig::onInitialized is an event
//   that its raiser empties after the one raise.
//
// Owner            event                                 payload
// ApplicationManager onSoftChange / onHardChange         new total (unsigned 64-bit)
//                  onRewardedVideoAvailabilityChange     available now
//                  onDayChange                           -
// GameConfig       onInitialized                         - (one raise, then emptied)
// GameDatas        onLoadComplete                        -
//                  onEquipUnlockableContent              item, playFX
// GameManager      OnLevelStart / OnLevelEnd             - / won
// Level            OnCollectGemAction                    old count, new count
//                  OnCounterRewardUpdate                 combo value
//                  OnIncrementalSpeedTrigger             speed bonus
//                  StartFeverModeAction, ShowTutoGameplayAction   -
// GpeElement       GemCollectAction, OnWrongBrush, CollectibleFinisherCollectedAction,
//                  OnSkinCollectibleGetAction            -
// InputManager     OnPlayerInput                         press or release
// ToothBrush       OnToothBrushHeadMove                  world position of the brush's eye target
// CircularFeverGauge OnFeverStatusChangeAction           fever on
// GamePanel        PlayerCanSPamFinisherAction           -
// FXManager        onFadeInFinishedAction                - (one-shot slot)
// Finisher         onToothCleanGemAction, onReachFinisherAction, enableScratchTutoFinisherAction   -
//                  enableSpamTutoFinisherAction          show
//                  GaugeFinisherChangedAction, OnGaugeFinisherSpamChangedAction   0..1
//                  SetToothBrushFinisher                 world position
//                  headCleanedAction                     zero-based head index
//                  OnPlayerInputDuringSpamFinisherAction -
// FinisherTooth    OnToothCleanedAction                  the tooth
// LosePopup        OnReviveClickAction                   -
// ItemUnlockGauge  onAnimationFinishAction               the gauge completed
// GpeUnlockPopup   onPopupClosedAction                   -
// MissionDisplay   onMissionClaimedAction                -
// ShopPanel        onQuitPanel                           -
// MainPanel        activeMainPanel                       - (one-shot slot)
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>

namespace game {

struct UnlockableContent;
class FinisherTooth;
enum class EInputType;

struct GameEvents {
    // No payload.
    using Signal = engine::Event<>;
    // A single callback slot, filled before an action and cleared after it.
    using OneShot = std::function<void()>;

    // ApplicationManager
    using onSoftChange = engine::Event<uint64_t>;
    using onHardChange = engine::Event<uint64_t>;
    using onRewardedVideoAvailabilityChange = engine::Event<bool>;
    using onDayChange = Signal;
    // GameConfig, GameDatas
    using onInitialized = Signal;
    using onLoadComplete = Signal;
    using onEquipUnlockableContent = engine::Event<const UnlockableContent*, bool>;
    // GameManager
    using OnLevelStart = Signal;
    using OnLevelEnd = engine::Event<bool>;
    // Level
    using OnCollectGemAction = engine::Event<uint64_t, uint64_t>;
    using OnCounterRewardUpdate = engine::Event<int32_t>;
    using OnIncrementalSpeedTrigger = engine::Event<float>;
    using StartFeverModeAction = Signal;
    using ShowTutoGameplayAction = Signal;
    // GpeElement
    using GemCollectAction = Signal;
    using OnWrongBrush = Signal;
    using CollectibleFinisherCollectedAction = Signal;
    using OnSkinCollectibleGetAction = Signal;
    // InputManager, ToothBrush, CircularFeverGauge, GamePanel
    using OnPlayerInput = engine::Event<EInputType>;
    using OnToothBrushHeadMove = engine::Event<engine::Vector3>;
    using OnFeverStatusChangeAction = engine::Event<bool>;
    using PlayerCanSPamFinisherAction = Signal;
    // FXManager
    using onFadeInFinishedAction = OneShot;
    // Finisher, FinisherTooth
    using onToothCleanGemAction = Signal;
    using onReachFinisherAction = Signal;
    using enableScratchTutoFinisherAction = Signal;
    using enableSpamTutoFinisherAction = engine::Event<bool>;
    using GaugeFinisherChangedAction = engine::Event<float>;
    using SetToothBrushFinisher = engine::Event<engine::Vector3>;
    using headCleanedAction = engine::Event<int32_t>;
    using OnGaugeFinisherSpamChangedAction = engine::Event<float>;
    using OnPlayerInputDuringSpamFinisherAction = Signal;
    using OnToothCleanedAction = engine::Event<FinisherTooth*>;
    // Screens
    using OnReviveClickAction = Signal;
    using onAnimationFinishAction = engine::Event<bool>;
    using onPopupClosedAction = Signal;
    using onMissionClaimedAction = Signal;
    using onQuitPanel = Signal;
    using activeMainPanel = OneShot;
};

} // namespace game
