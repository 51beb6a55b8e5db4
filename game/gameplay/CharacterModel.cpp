/*
 * Switches a head between its looks by swapping a freshly made teeth material into the chosen
 * teeth and scaling the dirt around the mouth. Awake picks the teeth, and the look methods depend
 * on that choice: without it ApplyTeethMaterial has no renderer and does nothing. The looks can
 * follow each other at any moment, so each one kills the running tweens on the teeth and dirt
 * before it starts its own. The eyes are driven by the brush's event and the face by a coroutine,
 * both independent of the teeth.
 */
#include "game/gameplay/CharacterModel.h"

#include "engine/core/HeadlessShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/MaterialFactory.h"
#include "game/gameplay/ToothBrush.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kCleanTweenDuration = 1.5f;
constexpr float kMouthDirtDuration = 0.3f;
constexpr float kFaceDuration = 0.2f;

const GameAssets& Assets() {
    // A static empty catalog lets callers keep a valid reference when no application is running.
    static const GameAssets kEmpty;
    return ApplicationManager::isInitialized() ? ApplicationManager::assets() : kEmpty;
}

// The clean look's teeth material of the current environment (none without a catalog).
const MaterialData& CurrentCleanTeeth() {
    const GameAssets& assets = Assets();
    if (assets.enviros.empty())
        return ApplicationManager::gameSettings().cleanTeethMaterial;
    return assets.cleanTeethMaterial();
}

// Maps angles above 180 to their negative equal: 350 becomes -10, while 180 stays.
float Unwrap(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

} // namespace

void CharacterModel::Awake() {
    PickTeeth();
}

void CharacterModel::OnEnable() {
    // The eyes only change what is seen: a run that draws nothing leaves them be.
    if (engine::HeadlessShortcuts::enabled())
        return;
    m_headMoveConnection = ToothBrush::OnToothBrushHeadMove.Connect<&CharacterModel::LookAtTarget>(this);
}

void CharacterModel::OnDisable() {
    m_headMoveConnection.Disconnect();
}

void CharacterModel::PickTeeth() {
    engine::Random& random = engine::Random::Shared();
    // For an empty list any index is out of range, so the matching getter returns null.
    indexTeethTop = random.Range(0, static_cast<int>(m_topTeeth.size()));
    indexTeethBot = random.Range(0, static_cast<int>(m_bottomTeeth.size()));
    for (size_t i = 0; i < m_topTeeth.size(); ++i)
        if (m_topTeeth[i])
            m_topTeeth[i]->gameObject().SetActive(static_cast<int32_t>(i) == indexTeethTop);
    for (size_t i = 0; i < m_bottomTeeth.size(); ++i)
        if (m_bottomTeeth[i])
            m_bottomTeeth[i]->gameObject().SetActive(static_cast<int32_t>(i) == indexTeethBot);
}

engine::MeshRenderer* CharacterModel::chosenTopTeeth() const {
    if (indexTeethTop < 0 || indexTeethTop >= static_cast<int32_t>(m_topTeeth.size()))
        return nullptr;
    return m_topTeeth[static_cast<size_t>(indexTeethTop)];
}

engine::MeshRenderer* CharacterModel::chosenBottomTeeth() const {
    if (indexTeethBot < 0 || indexTeethBot >= static_cast<int32_t>(m_bottomTeeth.size()))
        return nullptr;
    return m_bottomTeeth[static_cast<size_t>(indexTeethBot)];
}

// --- eyes ---

engine::Vector3 CharacterModel::ClampEyeAngles(engine::Vector3 e) {
    // Unwrapping has to come before the clamp. A y of 300 means -60 and clamps to -35; clamped
    // directly it would become 60, the opposite side.
    float x = std::clamp(Unwrap(e.x), kEyeMinX, kEyeMaxX);
    float y = std::clamp(Unwrap(e.y), kEyeMinY, kEyeMaxY);
    return {x, y, e.z};
}

void CharacterModel::LookEye(engine::Transform& eye, const engine::Vector3& target) {
    engine::Vector3 offset = target - eye.position();
    float length = glm::length(offset);
    // Pointing at nothing leaves the eye with the identity orientation in the world.
    engine::Quaternion world =
        length < 1e-5f ? engine::Quaternion(1, 0, 0, 0) : engine::math::LookRotation(offset / length);
    // The aim is set in world space first, then read back as local angles, because the limits are
    // relative to the eye's parent. Clamping the world rotation would make them depend on how the
    // head is turned.
    eye.SetRotation(world);
    eye.SetLocalEulerAngles(ClampEyeAngles(eye.localEulerAngles()));
}

void CharacterModel::LookAtTarget(engine::Vector3 target) {
    if (m_rightEye)
        LookEye(*m_rightEye, target);
    if (m_leftEye)
        LookEye(*m_leftEye, target);
}

// --- tongue ---

void CharacterModel::SetTongueOut(bool setOut) {
    if (setOut && m_animator)
        m_animator->SetTrigger("TongueOut");
    if (m_tongueOut)
        m_tongueOut->SetActive(setOut);
    if (m_tongueIn)
        m_tongueIn->SetActive(!setOut);
}

// --- teeth ---

bool CharacterModel::FeverOn() const {
    return ToothBrush::instance && ToothBrush::instance->m_isInFeverMode;
}

void CharacterModel::ApplyTeethMaterial(std::shared_ptr<engine::Material> material, float clean,
                                        float tweenDuration) {
    engine::MeshRenderer* top = chosenTopTeeth();
    engine::MeshRenderer* bottom = chosenBottomTeeth();
    if (!top && !bottom)
        return;
    // The upper set's list is the model for both sets, so the lower set's other slots are replaced
    // too. The lower list is used only when there is no upper set.
    std::vector<std::shared_ptr<engine::Material>> list =
        top ? top->sharedMaterials() : bottom->sharedMaterials();
    // Guarantees that slot 1 exists. A list of one repeats its material in slot 0's place and the
    // next slot; an empty list puts the new material in both.
    if (list.size() < 2)
        list.resize(2, list.empty() ? material : list[0]);
    list[1] = std::move(material);
    for (engine::MeshRenderer* renderer : {top, bottom}) {
        if (!renderer)
            continue;
        renderer->SetSharedMaterials(list);
        // A "_Clean" tween left from an earlier look would otherwise go on writing into the new
        // material.
        engine::Tweens::KillTarget(*renderer);
        if (tweenDuration <= 0.0f) {
            renderer->materials()[1]->SetFloat("_Clean", clean);
            continue;
        }
        // The tween starts from the value the material holds now, which is why SetClean and
        // SetDirty put "_Clean" to 0 before calling.
        engine::Tweens::To(
            *renderer, [renderer] { return renderer->materials()[1]->GetFloat("_Clean"); },
            [renderer](float v) { renderer->materials()[1]->SetFloat("_Clean", v); }, clean, tweenDuration);
    }
}

void CharacterModel::SetNeutral() {
    auto material = MaterialFactory::Create(ApplicationManager::gameSettings().neutralTeethMaterial);
    // The neutral look starts from "not cleaned" whatever the material says.
    ApplyTeethMaterial(std::move(material), 0.0f, 0.0f);
    for (engine::GameObject* dirt : m_dirtyMouthElements) {
        if (!dirt)
            continue;
        // A growth still running from SetDirty would otherwise scale the piece up again after it
        // was reset.
        engine::Tweens::KillTarget(dirt->transform());
        dirt->transform().SetLocalScale(engine::Vector3(0.0f));
        dirt->SetActive(false);
    }
}

void CharacterModel::SetClean() {
    // Fever is read once, here; a change of fever later does not alter teeth already set.
    const MaterialData& data = FeverOn() ? Assets().feverCleanTeethMaterial : CurrentCleanTeeth();
    auto material = MaterialFactory::Create(data);
    material->SetFloat("_Clean", 0.0f);
    ApplyTeethMaterial(std::move(material), 1.0f, kCleanTweenDuration);
    for (engine::GameObject* dirt : m_dirtyMouthElements) {
        if (!dirt)
            continue;
        engine::Tweens::KillTarget(dirt->transform());
        // The piece is deactivated only when the shrink completes, so it stays visible while it
        // gets smaller.
        engine::Tweens::Scale(dirt->transform(), 0.0f, kMouthDirtDuration).OnComplete([dirt] {
            dirt->SetActive(false);
        });
    }
}

void CharacterModel::SetDirty() {
    const MaterialData& data =
        FeverOn() ? Assets().feverCleanTeethMaterial : ApplicationManager::gameSettings().dirtyTeethMaterial;
    auto material = MaterialFactory::Create(data);
    material->SetFloat("_Clean", 0.0f);
    // "_Clean" runs to 1 here as well: the two looks differ by their material, not by the value
    // they end on. In fever both share one material, yet the dirt around the mouth still grows.
    ApplyTeethMaterial(std::move(material), 1.0f, kCleanTweenDuration);
    for (engine::GameObject* dirt : m_dirtyMouthElements) {
        if (!dirt)
            continue;
        // A shrink still running from SetClean would otherwise finish and hide the piece just
        // shown.
        engine::Tweens::KillTarget(dirt->transform());
        // Scale goes to 0 before activation, so the piece does not flash at its old size and the
        // growth starts from nothing.
        dirt->transform().SetLocalScale(engine::Vector3(0.0f));
        dirt->SetActive(true);
        engine::Tweens::Scale(dirt->transform(), 1.0f, kMouthDirtDuration);
    }
}

// --- face ---

engine::Sequence CharacterModel::SetHappyOrSad(bool setHappy, GpeType type) {
    engine::SkinnedMeshRenderer* head = m_headSkinMeshRend;
    if (!head)
        co_return;
    const int shape = setHappy ? 0 : 1;
    if (!setHappy) {
        // Every type other than NormalHead takes the zombie tint, but only MonsterHead tints
        // "_ShadowColor" too. A happy face leaves the colours as they are.
        engine::Color sad = type == GpeType::NormalHead ? m_humainSadColor : m_zombieSadColor;
        engine::MaterialTweens::ToColor(*head, "_Color", sad, kFaceDuration);
        if (type == GpeType::MonsterHead)
            engine::MaterialTweens::ToColor(*head, "_ShadowColor", sad, kFaceDuration);
    }
    const float start = engine::Time::GameTime();
    for (;;) {
        float elapsed = engine::Time::GameTime() - start;
        if (elapsed >= kFaceDuration)
            break;
        // Elapsed 0.05 s of 0.2 s gives a weight of 25.
        head->SetBlendShapeWeight(shape, std::clamp(elapsed / kFaceDuration, 0.0f, 1.0f) * 100.0f);
        co_await engine::NextFrame();
    }
    // The loop leaves before writing the end value, so the full weight is set here whatever the
    // frame rate.
    head->SetBlendShapeWeight(shape, 100.0f);
}

} // namespace game
