/*
 * Runs the end of a level in one of two forms, chosen in Awake: teeth cleaned by spraying or
 * rubbing, or a cannon charged by taps and fired along a row of heads. InitFinisher starts the
 * chosen form once. For the teeth, waitToInput opens the input, FixedUpdate casts the rays, and
 * ToothClean counts finished teeth until the configured number ends the game. For the cannon,
 * TapToIncrementCanonPower hands its charge to MoveToothPaste, which flies the projectile,
 * completes heads on the way and calls Land. Both forms finish by calling LevelWon after a delay.
 */
#include "game/finisher/Finisher.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/InputControllers/InputManager.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/UI/DecimalText.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContent.h"
#include "game/core/Vibration.h"
#include "game/finisher/Cannon.h"
#include "game/finisher/FinisherHaptics.h"
#include "game/finisher/FinisherTooth.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kActivePriority = 20;
constexpr float kInputDelay = 1.0f;
constexpr float kPreviewDuration = 0.2f;
constexpr float kWinDelay = 2.0f;
constexpr float kRecoilDistance = 0.2f;
constexpr float kRecoilDuration = 0.5f;
// World z distance by which the shot may stop before or beyond the chosen head, drawn at random in
// EndPosToothBrush.
constexpr float kEndPosSpread = 4.5f;
// The shot flies toward lower z, so this margin makes a tooth mesh count as reached slightly
// before the projectile is level with it.
constexpr float kReachMargin = 0.3f;
constexpr float kSpinFastExtra = 1900.0f;
constexpr float kSpinSlow = 100.0f;
constexpr float kHappyDuration = 0.5f;
constexpr float kSplashOffsetX = 0.3f;
// Swish sounds while rubbing or spraying at most this often.
constexpr float kSwishInterval = 0.2f;
// The big head of the teeth forms during the run, as a share of its size, and its growth at the finish
// (over well before the input starts).
constexpr float kHeadWaitingScale = 0.01f;
constexpr float kHeadRevealDuration = 0.5f;
// The landing of the cannon shot: the hit head hops and wobbles, its multiplier pops over it.
constexpr float kHitDuration = 0.9f;
// At the end of the 0.9 s the wobble has shrunk to exp(-4.05), about 2 percent, so putting the
// head back to its rest scale makes no visible jump.
constexpr float kHitDamping = 4.5f;
constexpr float kHitWobbleRate = 18.0f;
constexpr float kHitSquash = 0.22f;
constexpr float kHitHopTime = 0.35f;
constexpr float kHitHopHeight = 0.9f;
constexpr float kLandingLabelSize = 130.0f;
// Over the head hit and a little in front of it, so it never reads as the label of the head behind.
const engine::Vector3 kLandingLabelOffset{0.0f, 2.6f, 2.0f};
constexpr unsigned kLandingLabelColor = 0xffc93c;

// Keeps the order and both tangents of the keys. A curve without keys stays empty, which is why
// MoveToothPaste checks for that before using one as an ease.
engine::AnimationCurve ToCurve(const CurveData& curve) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(curve.keys.size());
    for (const CurveData::Keyframe& k : curve.keys)
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(std::move(keys));
}

void SetActive(engine::Transform* node, bool active) {
    if (node)
        node->gameObject().SetActive(active);
}

void PlaySound(engine::SoundEffect effect) {
    engine::AudioMixer::Shared().PlayOneShot(effect);
}

// The collider may sit on the tooth itself or on a child of it, so the parents are searched
// second. Null means that the ray hit something that is not a tooth.
FinisherTooth* ToothOf(engine::Collider* collider) {
    if (!collider)
        return nullptr;
    if (FinisherTooth* tooth = collider->gameObject().GetComponent<FinisherTooth>())
        return tooth;
    return collider->gameObject().GetComponentInParent<FinisherTooth>();
}

// Shared by all finishers of the process, so the warning is logged once and not again in each
// level.
bool s_warnedUnknownVersion = false;

} // namespace

Finisher::Finisher() = default;

// Prefers the level this object hangs under and falls back to the live one. The result can be
// null, so callers check it.
Level* Finisher::FindLevel() const {
    if (Level* level = gameObject().GetComponentInParent<Level>())
        return level;
    return GameManager::LiveLevel();
}

// Settles m_playedVersion and m_isCannonLevel and builds the matching content. InitFinisher and
// FixedUpdate branch on these values, so this has to run before them.
void Finisher::Awake() {
    m_subscriptions += FinisherTooth::OnToothCleanedAction.Connect<&Finisher::ToothClean>(this);
    m_subscriptions += GameDatas::onEquipUnlockableContent.Connect<&Finisher::OnEquipItem>(this);
    m_subscriptions += GamePanel::PlayerCanSPamFinisherAction.Connect<&Finisher::CanSpamFinisher>(this);

    int32_t version = ApplicationManager::gameSettings().finisherVersion;
    if (version == 0 || version == 1) {
        m_playedVersion = version;
    } else {
        // Only the pressure washer (0) and the scratch (1) have an interaction; anything else plays
        // the scratch form so that the level can always be completed.
        m_playedVersion = 1;
        if (!s_warnedUnknownVersion) {
            s_warnedUnknownVersion = true;
            engine::Log::Warning("Finisher: finisherVersion {} is not 0 or 1, playing the scratch finisher",
                                 version);
        }
    }

    // The washer stays hidden until waitToInput shows it together with the input.
    SetActive(m_karcher, false);

    if (Level* level = FindLevel()) {
        m_isCannonLevel = level->canonFinisherOnceInTwo();
    } else {
        // With no level to ask, the parity of the finished levels decides: 0, 2 or 4 done gives
        // the cannon, 1 or 3 the teeth. Without an application it is the teeth.
        m_isCannonLevel =
            ApplicationManager::isInitialized() && ApplicationManager::datas().totalLevelDoneCount() % 2 == 0;
    }

    if (m_isCannonLevel) {
        InstantiateFinisherV3();
        SetActive(m_newHeadFinisher, true);
        SetActive(m_headFinisher, false);
        if (m_finisherToothpaste)
            m_finisherToothpaste->gameObject().SetActive(true);
    } else {
        SetActive(m_newHeadFinisher, false);
        SetActive(m_headFinisher, true);
        if (m_finisherToothpaste)
            m_finisherToothpaste->gameObject().SetActive(false);
        DealMultipliers();
        engine::Transform* place = m_playedVersion == 0 ? m_headPosFinisherV0 : m_headPosFinisherV1;
        if (m_headFinisher && place)
            m_headFinisher->SetPosition(place->position());
        // In a level the big head waits at its place shrunk out of sight, so it does not hang over the
        // finish line during the run; it grows in when the finisher starts, before the teeth can be
        // touched. On its own (a preview of the template) it shows as it is.
        if (m_headFinisher && gameObject().GetComponentInParent<Level>()) {
            m_headRestScale = m_headFinisher->localScale();
            m_headFinisher->SetLocalScale(m_headRestScale * kHeadWaitingScale);
        }
    }
}

// Deals the numbers 1 to n without repeats by drawing from a shrinking list: three teeth get 1, 2
// and 3 in random order. An empty slot in the array still uses up its number, so the highest one
// may go undealt.
void Finisher::DealMultipliers() {
    std::vector<int> remaining;
    for (size_t i = 0; i < m_finisherToothArray.size(); ++i)
        remaining.push_back(static_cast<int>(i) + 1);
    for (FinisherTooth* tooth : m_finisherToothArray) {
        int pick = engine::Random::Shared().Range(0, static_cast<int>(remaining.size()));
        int value = remaining[static_cast<size_t>(pick)];
        remaining.erase(remaining.begin() + pick);
        if (tooth)
            tooth->multiplierValue = value;
    }
}

// Keeps two neighbours in the row from sharing a template. With 3 templates, drawing 0 after 0
// gives 1, and drawing 2 after 2 gives 1, because the last index has to step down. A previous of
// -1 marks the first head, and with a single template the repeat is let through.
int32_t Finisher::NeighbourTemplateIndex(int32_t drawn, int32_t previous, int32_t templateCount) {
    if (previous < 0 || drawn != previous || templateCount < 2)
        return drawn;
    return previous == templateCount - 1 ? previous - 1 : previous + 1;
}

void Finisher::InstantiateFinisherV3() {
    // A named empty list, so that the reference below has something to bind to that lives as long
    // as the function.
    const std::vector<std::string> noHeads;
    const std::vector<std::string>& heads =
        ApplicationManager::isInitialized() ? ApplicationManager::assets().finisherHeads : noHeads;
    if (heads.empty()) {
        engine::Log::Warning("Finisher: the catalog has no finisherHeads, the cannon row stays empty");
    } else if (m_newHeadFinisher) {
        if (heads.size() < 2)
            engine::Log::Warning("Finisher: one finisher head template only, neighbours will repeat it");
        const int32_t count = static_cast<int32_t>(heads.size());
        engine::Vector3 position = m_newHeadFinisher->position();
        int32_t previous = -1;
        for (int32_t i = 0; i < m_headCount; ++i) {
            int32_t drawn = engine::Random::Shared().Range(0, count);
            int32_t index = NeighbourTemplateIndex(drawn, previous, count);
            previous = index;
            const engine::Template& recipe = ContentLibrary::Shared().Get(heads[static_cast<size_t>(index)]);
            // The row is laid out in world space and each place is converted to the parent's local
            // space, so the gap between heads does not depend on the parent's scale or rotation.
            engine::GameObject* head =
                engine::Instantiate(recipe, m_newHeadFinisher->InverseTransformPoint(position),
                                    engine::Quaternion(1, 0, 0, 0), m_newHeadFinisher);
            // Advances before the null check: a head that could not be created leaves a gap, and
            // the heads after it keep their places.
            position.z -= m_offsetBetweenHeads;
            if (!head)
                continue;
            head->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            GpeElement* element = head->GetComponent<GpeElement>();
            if (!element)
                element = head->GetComponentInChildren<GpeElement>();
            if (!element) {
                engine::Log::Warning("Finisher: finisher head '{}' has no GpeElement",
                                     heads[static_cast<size_t>(index)]);
                // Such a head stays visible in the row but enters none of the lists, so the shot
                // neither counts it nor stops at it.
                continue;
            }
            // Entry i of this list and of m_rowTemplateIndices describe the same head. The meshes
            // go into one flat list in row order, and MoveToothPaste relies on that order to walk
            // them with a single index.
            m_gpeToothFinisherList.push_back(element);
            m_rowTemplateIndices.push_back(index);
            for (engine::MeshRenderer* mesh : element->m_meshRenderers)
                m_listToothmeshRenderers.push_back(mesh);
            // One number serves the whole row, and the last head sets it. The flight cuts the flat
            // mesh list into heads by this count, so the head templates need equal numbers of
            // meshes.
            m_toothToCleanedByHead = static_cast<int32_t>(element->m_meshRenderers.size());
        }
    }
    // One slot per listed head, sized after the row is complete. The 0 means that no cheer has
    // been started, so a wait for it ends at once.
    m_happyEndTime.assign(m_gpeToothFinisherList.size(), 0.0f);
    InstantiateCannon();
}

// Also runs when another cannon is equipped, so the old one is destroyed first. The pointer is
// cleared along with it, so every early return below leaves m_cannon null and not pointing at the
// destroyed object.
void Finisher::InstantiateCannon() {
    if (m_cannon) {
        engine::Destroy(&m_cannon->gameObject());
        m_cannon = nullptr;
    }
    if (!ApplicationManager::isInitialized() || !m_parentCannon)
        return;
    const UnlockableContent* item =
        ApplicationManager::datas().GetCurrentUnlockableContent(UnlockableContentType::Cannon);
    if (!item) {
        engine::Log::Warning("Finisher: no cannon is equipped");
        return;
    }
    engine::GameObject* root =
        engine::Instantiate(ContentLibrary::Shared().Get(item->contentToLoad), engine::Vector3(0.0f),
                            engine::Quaternion(1, 0, 0, 0), m_parentCannon);
    if (!root)
        return;
    root->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    m_cannon = root->GetComponent<Cannon>();
    if (!m_cannon)
        m_cannon = root->GetComponentInChildren<Cannon>();
    if (!m_cannon) {
        engine::Log::Warning("Finisher: cannon template '{}' has no Cannon", item->contentToLoad);
        return;
    }
    // The projectile is not a child created with the cannon, so it is moved to the new muzzle each
    // time.
    if (m_finisherToothpaste && m_cannon->cannonHole())
        m_finisherToothpaste->transform().SetPosition(m_cannon->cannonHole()->position());
}

void Finisher::OnEquipItem(const UnlockableContent* content, bool /*playFx*/) {
    if (content && content->unlockableContentType == UnlockableContentType::Cannon)
        InstantiateCannon();
}

void Finisher::HideCanon() {
    if (m_cannon)
        m_cannon->gameObject().SetActive(false);
}

// Releases the wait at the start of TapToIncrementCanonPower. The flag stays set, so a signal that
// arrives before that sequence starts is not lost.
void Finisher::CanSpamFinisher() {
    m_canSpamFinisher = true;
}

void Finisher::InitFinisher() {
    // A second run would start a second sequence, and with it a second charge or input phase.
    if (m_initialized)
        return;
    m_initialized = true;
    onReachFinisherAction.Raise();
    if (m_isCannonLevel) {
        if (finisherVirtualCamV3)
            finisherVirtualCamV3->priority = kActivePriority;
        // The toothbrush parks at the cannon's own spot, or at the cannon's parent when there is
        // no cannon or it has no such spot.
        engine::Transform* slot = m_cannon ? m_cannon->toothBrushPosition() : nullptr;
        if (!slot)
            slot = m_parentCannon;
        if (slot)
            SetToothBrushFinisher.Raise(slot->position());
        enableSpamTutoFinisherAction.Raise(true);
        StartSequence(TapToIncrementCanonPower());
    } else {
        if (finisherVirtualCam)
            finisherVirtualCam->priority = kActivePriority;
        if (m_headFinisher)
            engine::Tweens::Scale(*m_headFinisher, m_headRestScale, kHeadRevealDuration)
                .SetEase(engine::Ease::OutBack);
        StartSequence(waitToInput());
    }
}

engine::Sequence Finisher::waitToInput() {
    enableScratchTutoFinisherAction.Raise();
    co_await engine::Seconds(kInputDelay);
    // Opened before the preview, so the player can already rub while the teeth light up one after
    // another.
    m_canInput = true;
    if (m_playedVersion == 0) {
        if (m_delimitationTopLeft && m_delimitationBotRight) {
            engine::Vector3 a = m_delimitationTopLeft->position();
            engine::Vector3 b = m_delimitationBotRight->position();
            // The aim is kept in the plane of the teeth: its x holds world z and its y holds world
            // y. Corners at z 2 and -4 start it at x -1. KarcherMovement uses the same layout.
            m_currentPos = engine::Vector2((a.z + b.z) * 0.5f, (a.y + b.y) * 0.5f);
        }
        SetActive(m_karcher, true);
    } else {
        co_await AnimTeethPreview();
    }
}

// Lights the teeth one at a time for 0.2 s each, so five teeth take about a second. The curve is
// sampled over 0 to 1 and its value is clamped.
engine::Sequence Finisher::AnimTeethPreview() {
    const engine::AnimationCurve curve = ToCurve(ApplicationManager::gameSettings().animCurvePreviewTeeth);
    for (FinisherTooth* tooth : m_finisherToothArray) {
        if (!tooth)
            continue;
        float start = engine::Time::GameTime();
        for (;;) {
            float elapsed = engine::Time::GameTime() - start;
            if (elapsed >= kPreviewDuration)
                break;
            tooth->SetValueMatPreview(engine::math::Clamp01(curve.Evaluate(elapsed / kPreviewDuration)));
            co_await engine::NextFrame();
        }
        // The last frame may fall short of the curve's end, so the highlight is cleared explicitly
        // before the next tooth.
        tooth->SetValueMatPreview(0.0f);
    }
}

void Finisher::FixedUpdate() {
    GameManager* manager = GameManager::instance;
    // The state check also closes the input: once ToothClean sets EndGame, neither cleaning method
    // runs any more.
    if (!manager || manager->gameState() != GameState::Finisher || m_isCannonLevel || !m_canInput)
        return;
    if (m_playedVersion == 0)
        KarcherMovement();
    else
        TouchToCleanTooth();
}

void Finisher::PlaySwish() {
    float now = engine::Time::GameTime();
    // A negative last time never holds the sound back. Both calls in KarcherMovement share this
    // timer, so one step plays at most one swish.
    if (m_lastSwishTime >= 0.0f && now - m_lastSwishTime < kSwishInterval)
        return;
    m_lastSwishTime = now;
    PlaySound(engine::SoundEffect::Swish);
}

// Moves the aim by the slide, keeps it between the two corners, casts a ray from the nozzle
// through it and cleans the tooth it hits. The splash and the washer model then follow the same
// aim.
void Finisher::KarcherMovement() {
    if (!m_delimitationTopLeft || !m_delimitationBotRight || !m_startWaterPos)
        return;
    const engine::Vector3 topLeft = m_delimitationTopLeft->position();
    const engine::Vector3 botRight = m_delimitationBotRight->position();
    const engine::Vector2 delta =
        InputManager::moveDelta() * aimAxes() * ApplicationManager::gameSettings().controllerSensitivity;
    m_currentPos.x += delta.x;
    m_currentPos.y += delta.y;
    // The top left corner must have the lower z and the higher y, since it is the lower limit for
    // x and the upper one for y.
    if (m_currentPos.x > botRight.z)
        m_currentPos.x = botRight.z;
    else if (m_currentPos.x < topLeft.z)
        m_currentPos.x = topLeft.z;
    if (m_currentPos.y > topLeft.y)
        m_currentPos.y = topLeft.y;
    else if (m_currentPos.y < botRight.y)
        m_currentPos.y = botRight.y;

    const engine::Vector3 origin = m_startWaterPos->position();
    // Turns the aim back into a world point: its y is the height, its x is the z, and the depth
    // comes from the top left corner.
    const engine::Vector3 target(topLeft.x, m_currentPos.y, m_currentPos.x);
    const engine::Vector3 toTarget = target - origin;
    const float length = glm::length(toTarget);
    m_raycastDir = length < 0.00001f ? engine::Vector3(0.0f) : toTarget / length;
    m_ray = engine::Ray{origin, m_raycastDir};
    m_hitTooth = nullptr;
    if (length >= 0.00001f && engine::Physics::Raycast(origin, m_raycastDir, m_hit, INFINITY, m_ToothMask)) {
        m_hitTooth = ToothOf(m_hit.collider);
        if (m_hitTooth) {
            // A single hit of the water cleans a tooth, so the old state is read first. Without
            // it, a jet resting on a clean tooth would keep asking for the sound.
            bool wasClean = m_hitTooth->toothIsCleaned;
            m_hitTooth->setToothCleaned();
            if (!wasClean)
                PlaySwish();
        }
        if (m_waterHitFx) {
            // The depth comes from the collider's position, not from the hit point, so the splash
            // keeps one depth over a tooth while its height and z follow the aim.
            float hitX = m_hit.collider ? m_hit.collider->transform().position().x : m_hit.point.x;
            m_waterHitFx->transform().SetPosition(
                engine::Vector3(hitX + kSplashOffsetX, m_currentPos.y, m_currentPos.x));
            if (!m_waterHitFx->isPlaying())
                m_waterHitFx->Play();
        }
    }
    if (glm::length(delta) > 0.0f)
        PlaySwish();

    if (m_karcher) {
        // The order matters: LookAt sets the rotation anew, so a quarter turn applied before it
        // would be lost.
        m_karcher->LookAt(engine::Vector3(botRight.x, m_currentPos.y, m_currentPos.x));
        m_karcher->Rotate(engine::Vector3(0.0f, -90.0f, 0.0f), engine::Space::Self);
    }
}

// Gives a sign for each axis, which KarcherMovement multiplies into the slide. If the camera's
// right points toward -z, a slide of +3 lowers the aim's z by 3 times the sensitivity, so the aim
// still moves right on the screen.
engine::Vector2 Finisher::aimAxes() const {
    engine::Vector2 axes(1.0f);
    if (!finisherVirtualCam)
        return axes;
    // The slide is measured on the screen; the camera looks at the head from one side of the track,
    // and from there screen right may run toward -z.
    const engine::Transform& view = finisherVirtualCam->transform();
    if (engine::Camera::ScreenRight(view).z < 0.0f)
        axes.x = -1.0f;
    if (engine::Camera::ScreenUp(view).y < 0.0f)
        axes.y = -1.0f;
    return axes;
}

// Casts a ray from the first touch and adds the length of the slide to the tooth under the finger.
// Unlike the washer, a tooth needs many steps here, and a finger held still adds nothing.
void Finisher::TouchToCleanTooth() {
    engine::Input& input = engine::Runtime::Current().input();
    if (input.touchCount() == 0) {
        if (m_FxToothScratch)
            m_FxToothScratch->Stop();
        return;
    }
    // The manager's assigned camera comes first, then its main camera, then the engine's.
    GameManager* manager = GameManager::instance;
    engine::Camera* camera = manager ? manager->camera : nullptr;
    if (!camera && manager)
        camera = manager->MainCamera();
    if (!camera)
        camera = engine::Camera::main();
    if (!camera)
        return;
    m_ray = camera->ScreenPointToRay(input.GetTouch(0).position);
    m_raycastDir = m_ray.direction;
    if (!engine::Physics::Raycast(m_ray.origin, m_ray.direction, m_hit, INFINITY, m_ToothMask))
        return;
    m_hitTooth = ToothOf(m_hit.collider);
    if (!m_hitTooth)
        return;

    const float needed = ApplicationManager::gameSettings().finisherScratchValueNeeded;
    const engine::Vector2 delta = InputManager::moveDelta();
    // Both axes count by their size, so a slide of (3, -4) adds 7 and rubbing back and forth adds
    // up instead of cancelling out.
    m_hitTooth->cleaningValue += std::fabs(delta.x);
    m_hitTooth->cleaningValue += std::fabs(delta.y);
    // The cap stops one tooth from bringing more than its share to the gauge. The upper bound is
    // kept at 0 or above because std::clamp requires it not to be below the lower one.
    m_hitTooth->cleaningValue = std::clamp(m_hitTooth->cleaningValue, 0.0f, std::max(needed, 0.0f));
    m_hitTooth->ProgressiveToothClean();

    if (m_FxToothScratch) {
        m_FxToothScratch->transform().SetPosition(m_hit.point);
        if (m_hitTooth->toothIsCleaned)
            m_FxToothScratch->Stop();
        else if (!m_FxToothScratch->isPlaying())
            m_FxToothScratch->Play();
    }
    if (!m_hitTooth->toothIsCleaned && glm::length(delta) > 0.0f)
        PlaySwish();
    GaugeFinisherChangedAction.Raise(SetValueGaugeFinisher());
}

// Returns the share still to be cleaned, from 1 down to 0, counting only the teeth that are
// furthest along. With 100 needed per tooth and 3 teeth wanted, values of 100, 50, 30 and 10 give
// 180 of 300, so the result is 0.4. Work on a fourth tooth does not help until it overtakes one of
// the three.
float Finisher::SetValueGaugeFinisher() {
    const GameSettings& settings = ApplicationManager::gameSettings();
    m_listOrderToothByCleanedValue.clear();
    for (FinisherTooth* tooth : m_finisherToothArray) {
        if (tooth)
            m_listOrderToothByCleanedValue.push_back(tooth);
    }
    std::stable_sort(
        m_listOrderToothByCleanedValue.begin(), m_listOrderToothByCleanedValue.end(),
        [](const FinisherTooth* a, const FinisherTooth* b) { return a->cleaningValue > b->cleaningValue; });
    const int32_t wanted = settings.finisherTeethToCleanCount;
    const size_t counted =
        std::min(m_listOrderToothByCleanedValue.size(), static_cast<size_t>(std::max(wanted, 0)));
    float sum = 0.0f;
    for (size_t i = 0; i < counted; ++i)
        sum += m_listOrderToothByCleanedValue[i]->cleaningValue;
    const float full = settings.finisherScratchValueNeeded * static_cast<float>(wanted);
    // No teeth wanted, or nothing needed per tooth, counts as finished and avoids a division by
    // zero.
    if (full <= 0.0f)
        return 0.0f;
    return 1.0f - sum / full;
}

// Called through OnToothCleanedAction. Gems are paid for each tooth, while the level keeps the
// highest multiplier: cleaning teeth worth 2, 5 and 3 leaves it at 5 if it began lower.
void Finisher::ToothClean(FinisherTooth* tooth) {
    if (!tooth)
        return;
    onToothCleanGemAction.Raise();
    ++m_toothCleanCount;
    // Once the finisher is complete, later teeth only pay their gems.
    if (m_completed)
        return;
    if (Level* level = FindLevel()) {
        if (level->currentMultiplier < static_cast<float>(tooth->multiplierValue)) {
            level->currentMultiplier = static_cast<float>(tooth->multiplierValue);
            m_maxToothMultiplierUse = tooth;
        }
    }
    GameManager* manager = GameManager::instance;
    const bool ended = manager && manager->gameState() == GameState::EndGame;
    // The count rises by one per call, so the equality holds for one tooth only and the win
    // sequence starts once.
    if (m_toothCleanCount == ApplicationManager::gameSettings().finisherTeethToCleanCount && !ended) {
        m_completed = true;
        if (m_maxToothMultiplierUse)
            m_maxToothMultiplierUse->SetAnimBounceMultiplier();
        if (m_CleanedFx)
            m_CleanedFx->Stop();
        if (manager)
            manager->SetGameState(GameState::EndGame);
        StartSequence(WaitToWinPopup());
    }
}

engine::Sequence Finisher::WaitToWinPopup() {
    // Waits out the frame so that this 0 comes after a gauge value that TouchToCleanTooth may
    // still raise in it.
    co_await engine::EndOfFrame();
    GaugeFinisherChangedAction.Raise(0.0f);
    co_await engine::Seconds(kWinDelay);
    if (GameManager::instance)
        GameManager::instance->LevelWon();
}

// Charges the cannon for at most kChargeDuration seconds. The charge leaks 1 per second and each
// new touch adds 1, so four taps within a second gain about 3. A full charge ends the phase early.
engine::Sequence Finisher::TapToIncrementCanonPower() {
    co_await engine::Until([this] { return m_canSpamFinisher; });
    // The tap that dismissed the tutorial counts.
    m_currentTapCount += 1.0f;
    OnPlayerInputDuringSpamFinisherAction.Raise();
    m_tapPressed = false;
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < kChargeDuration && m_currentTapCount < kMaxTapCount) {
        m_currentTapCount -= engine::Time::DeltaTime();
        if (InputManager::isTouching()) {
            // A held finger counts once; it has to lift before the next touch adds to the charge.
            if (!m_tapPressed) {
                m_tapPressed = true;
                m_currentTapCount += 1.0f;
                OnPlayerInputDuringSpamFinisherAction.Raise();
            }
        } else {
            m_tapPressed = false;
        }
        // Clamped before the event, so listeners receive a ratio from 0 to 1 even after the leak.
        m_currentTapCount = std::clamp(m_currentTapCount, 0.0f, kMaxTapCount);
        OnGaugeFinisherSpamChangedAction.Raise(m_currentTapCount / kMaxTapCount);
        if (m_currentTapCount >= kMaxTapCount)
            break;
        co_await engine::NextFrame();
    }
    enableSpamTutoFinisherAction.Raise(false);
    // At a charge of 0 the speed would be 0 and MoveToothPaste would have no flight time, so even
    // an idle player gets a weak shot.
    if (m_currentTapCount < 1.0f)
        m_currentTapCount = 1.0f;
    m_chargeEnded = true;
    if (finisherVirtualCamV3)
        finisherVirtualCamV3->followOffset = m_flightCameraOffset;
    StartSequence(MoveToothPaste(0.0f));
}

// Picks the head by the whole part of the charge: 3.7 aims at index 3, and 8 with six heads at
// index 5. Each call draws a new random offset, so MoveToothPaste asks once and keeps the result.
// Without heads the shot ends where it already is.
float Finisher::EndPosToothBrush() {
    if (m_gpeToothFinisherList.empty())
        return m_finisherToothpaste ? m_finisherToothpaste->transform().position().z
                                    : transform().position().z;
    // The power reaches index 10 while the row usually holds fewer heads: the shot stops at the last
    // head at most.
    const int32_t last = static_cast<int32_t>(m_gpeToothFinisherList.size()) - 1;
    const int32_t index = std::clamp(static_cast<int32_t>(std::floor(m_currentTapCount)), 0, last);
    const float z = m_gpeToothFinisherList[static_cast<size_t>(index)]->transform().position().z;
    return z + engine::Random::Shared().Range(-kEndPosSpread, kEndPosSpread);
}

// Plays the recoil, fires, follows the flight frame by frame to fade the teeth it passes, and
// lands. Without a projectile it goes straight to the final wait, so the level is still won.
engine::Sequence Finisher::MoveToothPaste(float delay) {
    if (delay > 0.0f)
        co_await engine::Seconds(delay);
    if (m_finisherToothpaste) {
        engine::Transform& paste = m_finisherToothpaste->transform();
        // The recoil goes toward +z, against the flight. The wait of the same length lets it
        // finish before the flight tween takes over the same z.
        engine::Tweens::MoveZ(paste, paste.position().z + kRecoilDistance, kRecoilDuration);
        co_await engine::Seconds(kRecoilDuration);

        Vibration::Haptic(engine::HapticPreset::HeavyImpact);
        PlaySound(engine::SoundEffect::Boom);
        if (m_cannon && m_cannon->smokeParticle())
            m_cannon->smokeParticle()->Play();

        const GameSettings& settings = ApplicationManager::gameSettings();
        const float endZ = EndPosToothBrush();
        const float distance = std::fabs(paste.position().z - endZ);
        const float speed = m_currentTapCount * settings.speedToothPasteFinisher;
        const float baseTime = speed > 0.0f ? distance / speed : 0.0f;
        // A stronger charge flies faster: at distance 30, charge 5 and a speed setting of 3 the
        // speed is 15, the base time 2 s and the flight 8 s.
        const float flight = 4.0f * baseTime;
        engine::Tween move = engine::Tweens::MoveZ(paste, endZ, flight);
        if (settings.decelerationSpeed.keys.empty())
            move.SetEase(engine::Ease::OutCubic);
        else
            move.SetEase(ToCurve(settings.decelerationSpeed));

        size_t nextMesh = 0;
        int32_t reachedForHead = 0;
        const float start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < flight) {
            const float z = paste.position().z;
            // The share of the way still ahead, 1 at launch and 0 at the target. It drives both
            // the spin and the fades below.
            const float r = distance > 0.0f ? engine::math::Clamp01(std::fabs(z - endZ) / distance) : 0.0f;
            // The spin slows with the shot: a rate of 2000 at launch, 1050 halfway and 100 at the
            // end. Scaling by the frame time keeps it independent of the frame rate.
            if (m_finisherToothpaste->meshToRotate)
                m_finisherToothpaste->meshToRotate->Rotate(
                    engine::Vector3(0.0f, 0.0f, engine::Time::DeltaTime() * (r * kSpinFastExtra + kSpinSlow)),
                    engine::Space::Self);
            // A loop and not a single test, since a fast shot can pass several meshes in one
            // frame. It stops at the first mesh not reached yet, which works because the list is
            // in flight order. A null entry counts as reached, so the tally per head stays right.
            while (nextMesh < m_listToothmeshRenderers.size()) {
                engine::MeshRenderer* mesh = m_listToothmeshRenderers[nextMesh];
                if (mesh && !(z < mesh->transform().position().z + kReachMargin))
                    break;
                // The first head has none before it to trigger its cheer, so its first mesh does.
                // Later heads cheer when the one before them is complete.
                if (nextMesh == 0 && !m_gpeToothFinisherList.empty())
                    StartSequence(AnimHeadHappy(m_gpeToothFinisherList.front()));
                // Fades get longer as the shot slows down: at once near launch, and 0.4 s when a
                // fifth of the way is left.
                if (mesh)
                    engine::MaterialTweens::Float(*mesh, "_Opacity", 0.0f, 0.5f * (1.0f - r));
                ++nextMesh;
                ++reachedForHead;
                if (reachedForHead == m_toothToCleanedByHead) {
                    FinisherHaptics::LevelCooldownHaptic(*this, engine::HapticPreset::MediumImpact);
                    reachedForHead = 0;
                    // Raised before the increment, so listeners get the index of the finished
                    // head, 0 for the first.
                    headCleanedAction.Raise(m_headsCleaned);
                    ++m_headsCleaned;
                    // Past the last head there is no next head to cheer.
                    if (static_cast<size_t>(m_headsCleaned) < m_gpeToothFinisherList.size())
                        StartSequence(
                            AnimHeadHappy(m_gpeToothFinisherList[static_cast<size_t>(m_headsCleaned)]));
                }
            }
            co_await engine::NextFrame();
        }
        Land();
    }
    co_await engine::Seconds(kWinDelay);
    if (GameManager::instance)
        GameManager::instance->LevelWon();
}

// Called by MoveToothPaste, which has checked that the projectile exists. Places the effects,
// turns the camera to the head that was hit, starts its animation and shows the multiplier over
// it. With no heads, only the sound and the effects play, at the projectile.
void Finisher::Land() {
    m_landed = true;
    PlaySound(engine::SoundEffect::Pop);
    engine::Vector3 at = m_finisherToothpaste->transform().position();
    size_t index = 0;
    if (!m_gpeToothFinisherList.empty()) {
        // The head hit is the last one the shot completed: the multiplier paid is the one of its plate.
        index =
            std::min(static_cast<size_t>(std::max(m_headsCleaned - 1, 0)), m_gpeToothFinisherList.size() - 1);
        m_landedHead = m_gpeToothFinisherList[index];
        at = m_landedHead->transform().position();
    }
    for (engine::ParticleSystem* fx : {m_landingConfettiFx, m_landingSplashFx}) {
        if (!fx)
            continue;
        fx->transform().SetPosition(at + engine::Vector3(0.0f, m_landingFxHeight, 0.0f));
        // Stopped first, so that an effect already running starts over.
        fx->Stop();
        fx->Play();
    }
    if (!m_landedHead)
        return;
    if (finisherVirtualCamV3) {
        finisherVirtualCamV3->SetFollow(&m_landedHead->transform());
        finisherVirtualCamV3->SetLookAt(&m_landedHead->transform());
        finisherVirtualCamV3->followOffset = m_landingCameraOffset;
        finisherVirtualCamV3->lookAtOffset = m_landingLookOffset;
    }
    // The head may still be cheering, and both animations write its scale. AnimHeadHit is
    // therefore given the time at which the cheer ends.
    const float after = index < m_happyEndTime.size() ? m_happyEndTime[index] : 0.0f;
    StartSequence(AnimHeadHit(m_landedHead, after));

    // One number from the landing to the win screen: the level's multiplier as the panel set it.
    const Level* level = FindLevel();
    const float multiplier = level ? level->currentMultiplier : 1.0f;
    engine::Color color = engine::Color::FromHex(kLandingLabelColor);
    const std::vector<engine::Color>& colors = ApplicationManager::gameSettings().colorMultiplier;
    // Colours repeat along the row: with 5 colours, head index 6 takes colour 1.
    if (!colors.empty())
        color = colors[index % colors.size()];
    WorldLabel* label = WorldLabel::Create(m_landedHead->transform(), "X" + DecimalText::Of(multiplier),
                                           kLandingLabelSize, color);
    label->SetWorldOffset(kLandingLabelOffset);
    label->SetKeepOnScreen(true);
    // Starts small so that the tween to full size makes it pop.
    label->SetScale(0.2f);
    engine::Tweens::Scale(label->rect().transform(), 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
    m_landingLabel = label;
}

engine::Sequence Finisher::AnimHeadHit(GpeElement* head, float after) {
    if (!head)
        co_return;
    co_await engine::Until([after] { return engine::Time::GameTime() >= after; });
    engine::Transform& node = head->transform();
    // Read after the wait, because during a cheer the scale is stretched and would be restored
    // wrongly at the end.
    const engine::Vector3 restScale = node.localScale();
    const engine::Vector3 restPosition = node.localPosition();
    engine::SkinnedMeshRenderer* face = head->m_headFinisherSMR;
    if (face && face->sourceMesh() && face->sourceMesh()->blendShapeCount() > 0)
        face->SetBlendShapeWeight(0, 100.0f);
    // A hop with a squash on the way down and a wobble that dies out.
    const float start = engine::Time::GameTime();
    for (;;) {
        const float t = engine::Time::GameTime() - start;
        if (t >= kHitDuration)
            break;
        // A decaying sine that starts at 0, so the head does not jump. Its first peak, near 0.09
        // s, is about 0.67, which makes the head some 15 percent wider and lower.
        const float wobble = std::exp(-kHitDamping * t) * std::sin(kHitWobbleRate * t);
        node.SetLocalScale(restScale * engine::Vector3(1.0f + kHitSquash * wobble, 1.0f - kHitSquash * wobble,
                                                       1.0f + kHitSquash * wobble));
        // Half a sine wave: up to 0.9 at 0.175 s, back to 0 at 0.35 s, after which only the wobble
        // goes on.
        const float hop = t < kHitHopTime ? std::sin(3.14159265f * t / kHitHopTime) * kHitHopHeight : 0.0f;
        node.SetLocalPosition(restPosition + engine::Vector3(0.0f, hop, 0.0f));
        co_await engine::NextFrame();
    }
    // Restores the exact rest pose, since the last frame drawn still holds a trace of the wobble.
    node.SetLocalScale(restScale);
    node.SetLocalPosition(restPosition);
}

// Stretches the head and brings in its smile over half a second. The smile stays afterwards, while
// the scale goes back.
engine::Sequence Finisher::AnimHeadHappy(GpeElement* head) {
    if (!head)
        co_return;
    PlaySound(engine::SoundEffect::Pop);
    const engine::AnimationCurve curve = ToCurve(ApplicationManager::gameSettings().animCurveHeadHead);
    engine::Transform& node = head->transform();
    const engine::Vector3 startScale = node.localScale();
    engine::SkinnedMeshRenderer* face = head->m_headFinisherSMR;
    // A face without the smile shape just skips it (instead of a warning every frame).
    if (face && (!face->sourceMesh() || face->sourceMesh()->blendShapeCount() == 0))
        face = nullptr;
    const float start = engine::Time::GameTime();
    // Records when this cheer will be over, under the head's place in the row, so that Land can
    // hold back the hit animation until then.
    for (size_t i = 0; i < m_gpeToothFinisherList.size() && i < m_happyEndTime.size(); ++i) {
        if (m_gpeToothFinisherList[i] == head)
            m_happyEndTime[i] = start + kHappyDuration;
    }
    for (;;) {
        const float t = engine::Time::GameTime() - start;
        if (t >= kHappyDuration)
            break;
        // Time is doubled to spread 0 to 1 over the half second: at 0.25 s the smile is at 50 and
        // the curve is read at 0.5.
        if (face)
            face->SetBlendShapeWeight(0, engine::math::Clamp01(2.0f * t) * 100.0f);
        engine::Vector3 scale = node.localScale();
        // The curve's value is added to the height, not multiplied, so a curve at 0 leaves the
        // head at its starting scale.
        scale.y = startScale.y + curve.Evaluate(2.0f * t);
        node.SetLocalScale(scale);
        co_await engine::NextFrame();
    }
    if (face)
        face->SetBlendShapeWeight(0, 100.0f);
    node.SetLocalScale(startScale);
}

} // namespace game
