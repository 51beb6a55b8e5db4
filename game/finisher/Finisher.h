// The end-of-track mini-game of a level (cannon, pressure washer or scratch). It sets the level's
// reward multiplier and ends by calling GameManager::LevelWon.
//
// Forms: a level whose Level::canonFinisherOnceInTwo() is true plays the cannon (tap to charge, a
// toothpaste shot along a row of heads); any other level plays the configured finisherVersion:
// 0 = pressure washer (aim a water jet with the slide), 1 = scratch (rub the teeth with a finger).
// Any other version plays as the scratch form so the level always completes (a warning is logged once).
//
// Set-up runs in Awake (the level is being instantiated, game in the menu state); InitFinisher starts
// the chosen form once the brush has crossed the finish line. The configured references are set by
// the level template before Awake; optional ones may stay null. Times in seconds, positions in world
// units, angles in degrees.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/WorldLabel.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
class ParticleSystem;
class VirtualCamera;
class MeshRenderer;
} // namespace engine

namespace game {

class Cannon;
class FinisherTooth;
class FinishertToothpasteMun;
class GpeElement;
class Level;
struct UnlockableContent;

class Finisher : public engine::Behaviour {
public:
    static inline GameEvents::onToothCleanGemAction onToothCleanGemAction;
    static inline GameEvents::onReachFinisherAction onReachFinisherAction;
    static inline GameEvents::enableScratchTutoFinisherAction enableScratchTutoFinisherAction;
    static inline GameEvents::enableSpamTutoFinisherAction enableSpamTutoFinisherAction;
    static inline GameEvents::GaugeFinisherChangedAction GaugeFinisherChangedAction;
    static inline GameEvents::SetToothBrushFinisher SetToothBrushFinisher;
    static inline GameEvents::headCleanedAction headCleanedAction;
    static inline GameEvents::OnGaugeFinisherSpamChangedAction OnGaugeFinisherSpamChangedAction;
    static inline GameEvents::OnPlayerInputDuringSpamFinisherAction OnPlayerInputDuringSpamFinisherAction;

    // Cannon power cap and the charging window.
    static constexpr float kMaxTapCount = 10.0f;
    static constexpr float kChargeDuration = 4.0f;

    // --- Pressure washer and scratch (authored) ---
    engine::VirtualCamera* finisherVirtualCam = nullptr;
    // Layer mask of the finisher's rays (teeth only); the template sets it, the default is kTeeth.
    uint32_t m_ToothMask = GameLayers::kToothMask;
    std::vector<FinisherTooth*> m_finisherToothArray;
    engine::Transform* m_headFinisher = nullptr;
    engine::Transform* m_headPosFinisherV0 = nullptr;
    engine::Transform* m_headPosFinisherV1 = nullptr;
    engine::Transform* m_delimitationTopLeft = nullptr;
    engine::Transform* m_delimitationBotRight = nullptr;
    engine::Transform* m_startWaterPos = nullptr;
    engine::Transform* m_karcher = nullptr;
    engine::ParticleSystem* m_waterHitFx = nullptr;
    engine::ParticleSystem* m_CleanedFx = nullptr;
    engine::ParticleSystem* m_FxToothScratch = nullptr;

    // --- Cannon (authored) ---
    engine::VirtualCamera* finisherVirtualCamV3 = nullptr;
    engine::Transform* m_newHeadFinisher = nullptr;
    float m_offsetBetweenHeads = 13.5f;
    int32_t m_headCount = 5;
    FinishertToothpasteMun* m_finisherToothpaste = nullptr;
    engine::Transform* m_parentCannon = nullptr;
    // Played where the shot stops (optional): confetti thrown up and a paste splash.
    engine::ParticleSystem* m_landingConfettiFx = nullptr;
    engine::ParticleSystem* m_landingSplashFx = nullptr;
    // The cannon camera's offset from the shot once it flies: higher than at the charge, so the camera
    // looks down on the row and the heads the shot passes over never come between it and the shot.
    engine::Vector3 m_flightCameraOffset{0.0f, 9.0f, 10.0f};
    // Where the cannon camera goes once the shot has stopped: it follows the head hit from this offset
    // (world axes) and looks at this point of it, so the head, its reaction and its number fill the shot.
    // High and steep, so the head before it in the row passes under the camera instead of filling the
    // bottom of the picture, and far enough that the plate beside the head stays inside a narrow screen.
    engine::Vector3 m_landingCameraOffset{0.0f, 11.0f, 7.0f};
    engine::Vector3 m_landingLookOffset{0.0f, 1.5f, -1.5f};
    // The landing effects play this high over the head hit.
    float m_landingFxHeight = 3.0f;

    Finisher();

    void Awake() override;
    void FixedUpdate() override;

    // Starts the form this level uses (called by Level after the state became Finisher).
    void InitFinisher();
    // Hides the cannon, if one was built.
    void HideCanon();
    // Track coordinate (world z) where the cannon shot stops: the z of row head floor(power), limited
    // to the last head, plus a random offset in [-4.5, 4.5].
    float EndPosToothBrush();
    // Scratch gauge: 1 - (sum of the finisherTeethToCleanCount largest cleaning values) /
    // (finisherScratchValueNeeded * finisherTeethToCleanCount).
    float SetValueGaugeFinisher();
    // Handler of FinisherTooth::OnToothCleanedAction.
    void ToothClean(FinisherTooth* tooth);
    // Handler of GameDatas::onEquipUnlockableContent: rebuilds the cannon for cannon content.
    void OnEquipItem(const UnlockableContent* content, bool playFx);
    // Handler of GamePanel::PlayerCanSPamFinisherAction (the tap tutorial was dismissed).
    void CanSpamFinisher();

    // --- Read-only run state ---
    bool isCannonLevel() const { return m_isCannonLevel; }
    // The version actually played by the non-cannon forms (0 or 1).
    int32_t playedVersion() const { return m_playedVersion; }
    Cannon* cannon() const { return m_cannon; }
    const std::vector<GpeElement*>& gpeToothFinisherList() const { return m_gpeToothFinisherList; }
    const std::vector<engine::MeshRenderer*>& listToothmeshRenderers() const {
        return m_listToothmeshRenderers;
    }
    int32_t toothToCleanedByHead() const { return m_toothToCleanedByHead; }
    // The catalog template index of each row head, in row order.
    const std::vector<int32_t>& rowTemplateIndices() const { return m_rowTemplateIndices; }
    float currentTapCount() const { return m_currentTapCount; }
    bool canSpamFinisher() const { return m_canSpamFinisher; }
    bool canInput() const { return m_canInput; }
    int32_t toothCleanCount() const { return m_toothCleanCount; }
    FinisherTooth* maxToothMultiplierUse() const { return m_maxToothMultiplierUse; }
    // Aim point of the pressure washer: x = track coordinate (world z), y = height (world y).
    engine::Vector2 currentPos() const { return m_currentPos; }
    // How the aim point follows a slide in screen directions: per axis +1 or -1, the way the track
    // coordinate (x) and the height (y) run across the finisher camera's screen, so the jet goes
    // where the finger, the keys or the stick point. (1, 1) without a finisher camera.
    engine::Vector2 aimAxes() const;
    // Heads completed by the cannon shot so far.
    int32_t headsCleanedCount() const { return m_headsCleaned; }
    // The cannon's charging phase is over (the shot has started).
    bool chargeEnded() const { return m_chargeEnded; }
    // The teeth forms reached finisherTeethToCleanCount cleaned teeth.
    bool completed() const { return m_completed; }
    // The cannon shot has stopped: the head it hit (the last one it completed, the one whose plate the
    // level's multiplier reads; null when the row is empty) and the multiplier label over it.
    bool landed() const { return m_landed; }
    GpeElement* landedHead() const { return m_landedHead; }
    WorldLabel* landingLabel() const { return m_landingLabel.Get(); }

    // The neighbour rule of the cannon row: `drawn` is a uniform draw in [0, templateCount); when it
    // equals `previous` the next index is taken, or the one before when `previous` is the last.
    // `previous` < 0 means no previous head.
    static int32_t NeighbourTemplateIndex(int32_t drawn, int32_t previous, int32_t templateCount);

private:
    Level* FindLevel() const;
    void InstantiateFinisherV3();
    void InstantiateCannon();
    void DealMultipliers();
    void KarcherMovement();
    void TouchToCleanTooth();
    void PlaySwish();

    engine::Sequence waitToInput();
    engine::Sequence AnimTeethPreview();
    engine::Sequence TapToIncrementCanonPower();
    engine::Sequence MoveToothPaste(float delay);
    engine::Sequence AnimHeadHappy(GpeElement* head);
    void Land();
    engine::Sequence AnimHeadHit(GpeElement* head, float after);
    engine::Sequence WaitToWinPopup();

    bool m_isCannonLevel = false;
    int32_t m_playedVersion = 1;
    Cannon* m_cannon = nullptr;
    std::vector<GpeElement*> m_gpeToothFinisherList;
    std::vector<engine::MeshRenderer*> m_listToothmeshRenderers;
    std::vector<int32_t> m_rowTemplateIndices;
    int32_t m_toothToCleanedByHead = 0;
    float m_currentTapCount = 0.0f;
    bool m_canSpamFinisher = false;
    bool m_tapPressed = false;
    FinisherTooth* m_hitTooth = nullptr;
    engine::Vector2 m_currentPos{0.0f};
    std::vector<FinisherTooth*> m_listOrderToothByCleanedValue;
    bool m_canInput = false;
    engine::Ray m_ray;
    engine::RaycastHit m_hit;
    engine::Vector3 m_raycastDir{0.0f};
    int32_t m_toothCleanCount = 0;
    FinisherTooth* m_maxToothMultiplierUse = nullptr;
    int32_t m_headsCleaned = 0;
    float m_lastSwishTime = -1.0f;
    engine::Subscriptions m_subscriptions;
    bool m_initialized = false;
    bool m_completed = false;
    bool m_chargeEnded = false;
    engine::Vector3 m_headRestScale{1.0f};
    bool m_landed = false;
    GpeElement* m_landedHead = nullptr;
    engine::Handle<WorldLabel> m_landingLabel;
    // Per row head: the game time its happy animation ends, so the landing reaction does not fight it.
    std::vector<float> m_happyEndTime;
};

} // namespace game
