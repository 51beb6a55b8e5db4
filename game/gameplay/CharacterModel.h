// The visual side of a head on the track: a random set of upper and lower teeth, the neutral, clean
// or dirty teeth look (material slot 1 of the teeth renderers and their "_Clean" value), the dirt
// around the mouth, eyes turned toward the passing toothbrush, the tongue in or out, and the happy or
// sad face (head mesh blend shapes 0 = happy, 1 = sad).
//
// Listens to ToothBrush::OnToothBrushHeadMove while enabled (not in a run that draws nothing, see
// engine::HeadlessShortcuts: the eyes are only seen). In fever (the toothbrush singleton's flag
// at the time of the call) both clean and dirty looks use the catalog's fever teeth material. Angles
// in degrees, durations in seconds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/gameplay/GpeType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace game {

struct MaterialData;

class CharacterModel : public engine::Behaviour {
public:
    static constexpr float kEyeMinX = 0.0f;
    static constexpr float kEyeMaxX = 25.0f;
    static constexpr float kEyeMinY = -35.0f;
    static constexpr float kEyeMaxY = 60.0f;

    // --- authored ---
    engine::GameObject* m_tongueIn = nullptr;
    engine::GameObject* m_tongueOut = nullptr;
    std::vector<engine::MeshRenderer*> m_topTeeth;
    std::vector<engine::MeshRenderer*> m_bottomTeeth;
    engine::SkinnedMeshRenderer* m_headSkinMeshRend = nullptr;
    std::vector<engine::GameObject*> m_dirtyMouthElements;
    engine::Color m_humainSadColor{0.55f, 0.75f, 0.45f, 1.0f};
    engine::Color m_zombieSadColor{0.45f, 0.35f, 0.55f, 1.0f};
    engine::Transform* m_rightEye = nullptr;
    engine::Transform* m_leftEye = nullptr;
    engine::Animator* m_animator = nullptr;

    // --- run state: the chosen teeth sets (-1 until picked) ---
    int32_t indexTeethTop = -1;
    int32_t indexTeethBot = -1;

    // --- operations ---
    void SetTongueOut(bool setOut);
    void SetNeutral();
    void SetClean();
    void SetDirty();
    // The face: sad tint first (and "_ShadowColor" for monsters), then the blend shape grows to 100
    // over 0.2 s. Started by the caller as a sequence of its own.
    engine::Sequence SetHappyOrSad(bool setHappy, GpeType type);

    // Turns both eyes toward `target` (world position), within the clamp ranges.
    void LookAtTarget(engine::Vector3 target);
    // Local Euler angles read back from an eye: above 180 mapped to negative, x and y clamped, z kept.
    static engine::Vector3 ClampEyeAngles(engine::Vector3 localEulerDegrees);

    engine::Animator* TongueAnimator() const { return m_animator; }
    engine::MeshRenderer* chosenTopTeeth() const;
    engine::MeshRenderer* chosenBottomTeeth() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PickTeeth();
    // Slot 1 of the chosen upper set's materials becomes `material`; the list goes to both sets; then
    // "_Clean" is set at once (tweenDuration 0) or tweened to `clean`.
    void ApplyTeethMaterial(std::shared_ptr<engine::Material> material, float clean, float tweenDuration);
    void LookEye(engine::Transform& eye, const engine::Vector3& target);
    bool FeverOn() const;

    // Connected while enabled.
    engine::Connection m_headMoveConnection;
};

} // namespace game
