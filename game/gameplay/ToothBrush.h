// The player's avatar: advances down the track by itself, is lowered onto what lies below while the
// finger is down, carries white or green toothpaste and brushes the heads it touches.
//
// One per level (Singleton: a second brush destroys itself while the first lives). Authored references
// are public and set by the template recipe before Awake. Creation builds the equipped model, the
// environment's decor, paste looks and trails (by name, through ContentLibrary), then listens to the
// finisher's hand-over, equip changes, input and fever; every subscription ends with the brush.
// Movement runs in FixedUpdate while the game is InGame; speeds in world units per second, angles in
// degrees.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/gameplay/GameLayers.h"

#include <cstdint>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class GpeElement;
class ToothBrushModel;
struct UnlockableContent;
enum class EInputType;

class ToothBrush : public Singleton<ToothBrush> {
public:
    static inline GameEvents::OnToothBrushHeadMove OnToothBrushHeadMove;
    // Fill ratio 0..1 of the carried toothpaste.
    static inline engine::Event<float> OnToothpasteValueChangedAction;
    // True when the load is white.
    static inline engine::Event<bool> OnToothpasteTypeChangedAction;

    // --- authored ---
    engine::Transform* m_model = nullptr;
    engine::Transform* m_head = nullptr;
    engine::Transform* m_eyesTarget = nullptr;
    engine::Transform* m_hitPosMin = nullptr;
    engine::Transform* m_startRaycastPos = nullptr;
    engine::Transform* m_collectible = nullptr;
    engine::Transform* m_toothbrushContainer = nullptr;
    engine::Transform* m_headParent = nullptr;
    engine::Transform* m_decorContainer = nullptr;
    uint32_t m_layerMaskforMovingToothBrush = GameLayers::kToothBrushProbeMask;
    engine::GameObject* m_pasteFever = nullptr;
    engine::ParticleSystem* m_feverModeParticles = nullptr;
    engine::ParticleSystem* m_feverModeTrailFx = nullptr;

    // --- operations ---
    void AddToothPaste(bool isWhiteToothPaste, float amount);
    void StartTrailToothPastCorout(bool start);
    void ConfigureToothBrushToFinisher(engine::Vector3 worldPosition);
    // In fever, or carrying some toothpaste.
    bool HasEnoughToothPaste() const;

    bool IsBrushing() const { return m_isBrushing; }
    bool IsWhiteToothPaste() const { return m_isWhiteToothPaste; }
    float ToothPasteAmount() const { return m_toothPasteAmount; }
    bool IsInFeverMode() const { return m_isInFeverMode; }
    bool IsPlayingTrails() const { return m_isPlayingTrails; }
    bool IsTrailRunning() const;

    // Built at creation; null until then.
    ToothBrushModel* toothBrushModel() const { return m_toothBrushModel; }
    engine::ParticleSystem* toothpasteTrailfx() const { return m_ToothpasteTrailfx; }
    engine::ParticleSystem* wrongTrailfx() const { return m_wrongTrailfx; }
    engine::GameObject* pasteWhite() const { return m_pasteWhite; }
    engine::GameObject* pasteGreen() const { return m_pasteGreen; }
    engine::Transform* pasteTarget() const { return m_pasteTarget; }
    const engine::Vector3& startToothBrushPos() const { return m_startToothBrushPos; }

    // Read by the head models for their teeth look.
    bool m_isInFeverMode = false;

    // --- handlers (public so tests can drive them without the raisers) ---
    void OnPlayerInput(EInputType input);
    void OnFeverStatusChange(bool isInFever);
    void OnEquipUnlockableContent(const UnlockableContent* content, bool playFx);
    // Destroys the current model and builds the equipped one.
    void SetToothBrushModel();
    // The head angle after one step: from `current` toward `target` by the fraction `r`, the short way.
    static float StepHeadAngle(float current, float target, float r);
    // Head target angle for a surface normal: the signed angle from (normal z, normal y) to (0, 1).
    static float SurfaceAngle(const engine::Vector3& normal);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void BrushHead(GpeElement& element, bool isHuman);
    // Stores a new amount (refused when lower during fever), announces it and resizes the paste look.
    void SetToothPasteAmount(float value);
    void HitObstacle(engine::GameObject& object);
    void PlayTrail();
    void StopAllTrails();
    engine::Sequence TrailSequence(bool start);

    ToothBrushModel* m_toothBrushModel = nullptr;
    engine::ParticleSystem* m_ToothpasteTrailfx = nullptr;
    engine::ParticleSystem* m_wrongTrailfx = nullptr;
    engine::GameObject* m_pasteWhite = nullptr;
    engine::GameObject* m_pasteGreen = nullptr;
    engine::Transform* m_pasteTarget = nullptr;
    engine::Vector3 m_startToothBrushPos{0.0f};
    bool m_isBrushing = false;
    bool m_isWhiteToothPaste = true;
    float m_toothPasteAmount = 0.0f;
    bool init = false;
    engine::SequenceHandle m_trailCorout;
    bool m_isPlayingTrails = false;
    engine::Subscriptions m_subscriptions;
    // The head's local x angle as last set (kept here: Euler angles read back are ambiguous).
    float m_headAngle = 0.0f;
    // Offset of the running impact punch already applied to the root.
    engine::Vector3 m_punchOffset{0.0f};
    // Real time of the last brush sound (the swish is throttled).
    double m_lastSwishTime = -1.0;
};

} // namespace game
