/*
 * Drives the player's brush. While the game runs, FixedUpdate moves the root down the track; with
 * the finger down, a downward ray decides what the model rests on and whether a head gets brushed.
 * Input and fever handlers store flags that FixedUpdate and the trail sequence read later, so a
 * released finger takes effect on their next pass. Paste enters through AddToothPaste and
 * SetToothPasteAmount, which announces the fill ratio and stretches the current look. Obstacle
 * hits reset the level's speed and streak and punch the root, while height changes go to the
 * model. Awake has to build the model and looks first.
 */
#include "game/gameplay/ToothBrush.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/InputControllers/InputManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/Vibration.h"
#include "game/finisher/Finisher.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/CurveFactory.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/IObstacle.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrushModel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kFirstTrailWait = 0.2f;
constexpr float kPasteScaleDuration = 0.4f;
constexpr float kFinisherMoveDuration = 0.5f;
constexpr float kCollectibleHideDuration = 0.3f;
// Shortest gap between two brush sounds, in real seconds (the contact lasts many physics steps).
constexpr double kSwishInterval = 0.15;

// The environment's template name, or empty without a catalog.
template <typename Getter>
std::string EnviroName(Getter getter) {
    // The getter runs only when at least one environment exists; otherwise the empty name makes
    // InstantiateNamed return null.
    if (!ApplicationManager::isInitialized() || ApplicationManager::assets().enviros.empty())
        return {};
    return getter(ApplicationManager::assets());
}

engine::GameObject* InstantiateNamed(const std::string& name, engine::Transform* parent) {
    if (name.empty())
        return nullptr;
    return engine::Instantiate(ContentLibrary::Shared().Get(name), parent);
}

void ShakeMainCamera() {
    engine::Camera* camera = GameManager::instance ? GameManager::instance->MainCamera() : nullptr;
    if (camera)
        CameraShake::Shake(*camera, 0.5f, 0.2f, 10, 90.0f, true);
}

void PlayFx(engine::ParticleSystem* fx) {
    if (fx)
        fx->Play();
}

void StopFx(engine::ParticleSystem* fx) {
    if (fx)
        fx->Stop();
}

} // namespace

// ---------------------------------------------------------------- creation

void ToothBrush::Awake() {
    Singleton<ToothBrush>::Awake();
    // A duplicate leaves before subscribing or building anything, so it does not answer events
    // meant for the live brush.
    if (IsDuplicate())
        return;
    m_subscriptions +=
        Finisher::SetToothBrushFinisher.Connect<&ToothBrush::ConfigureToothBrushToFinisher>(this);
    m_subscriptions +=
        GameDatas::onEquipUnlockableContent.Connect<&ToothBrush::OnEquipUnlockableContent>(this);

    SetToothBrushModel();

    InstantiateNamed(EnviroName([](const GameAssets& a) { return a.decorPrefab(); }), m_decorContainer);
    m_pasteWhite =
        InstantiateNamed(EnviroName([](const GameAssets& a) { return a.pasteWhite(); }), m_collectible);
    m_pasteGreen =
        InstantiateNamed(EnviroName([](const GameAssets& a) { return a.pasteGreen(); }), m_collectible);
    // Both looks start hidden; AddToothPaste shows the one that matches the load.
    for (engine::GameObject* look : {m_pasteWhite, m_pasteGreen})
        if (look)
            look->SetActive(false);
    // Trails hang under the model when there is one, so they follow its height as well as the
    // root's forward motion.
    engine::Transform* trailParent = m_model ? m_model : &transform();
    if (engine::GameObject* green =
            InstantiateNamed(EnviroName([](const GameAssets& a) { return a.wrongTrailfx(); }), trailParent))
        m_wrongTrailfx = green->GetComponentInChildren<engine::ParticleSystem>();
    if (engine::GameObject* white = InstantiateNamed(
            EnviroName([](const GameAssets& a) { return a.toothpasteTrailfx(); }), trailParent))
        m_ToothpasteTrailfx = white->GetComponentInChildren<engine::ParticleSystem>();

    m_subscriptions += InputManager::OnPlayerInput.Connect<&ToothBrush::OnPlayerInput>(this);
    m_subscriptions +=
        CircularFeverGauge::OnFeverStatusChangeAction.Connect<&ToothBrush::OnFeverStatusChange>(this);

    // Only the height of this position is used in FixedUpdate: the model eases back to it when the
    // finger is up.
    m_startToothBrushPos = m_model ? m_model->position() : transform().position();
    m_headAngle = m_head ? m_head->localEulerAngles().x : 0.0f;
    // Brings the angle into a signed range around zero: 350 becomes -10, a small tilt instead of
    // nearly a full turn.
    if (m_headAngle > 180.0f)
        m_headAngle -= 360.0f;
    m_isBrushing = false;
}

void ToothBrush::Start() {
    // Trails wait for the first brush (their templates may play on creation).
    StopAllTrails();
}

// ---------------------------------------------------------------- model

void ToothBrush::OnEquipUnlockableContent(const UnlockableContent* /*content*/, bool /*playFx*/) {
    // Whatever the item's type: the brush model is rebuilt from the catalog's current toothbrush.
    SetToothBrushModel();
}

void ToothBrush::SetToothBrushModel() {
    // The old model goes at the end of the frame; the head parts move onto the new one before that.
    if (m_toothBrushModel)
        engine::Destroy(&m_toothBrushModel->gameObject());
    // Cleared before building, so a failed Instantiate leaves null here and not a pointer to the
    // model being destroyed.
    m_toothBrushModel = nullptr;
    std::string name = ApplicationManager::isInitialized() ? ApplicationManager::assets().currentToothBrush()
                                                           : std::string();
    engine::Transform* container = m_toothbrushContainer ? m_toothbrushContainer : &transform();
    engine::GameObject* root = engine::Instantiate(ContentLibrary::Shared().Get(name), container);
    if (!root)
        return;
    m_toothBrushModel = root->GetComponent<ToothBrushModel>();
    if (!m_toothBrushModel)
        m_toothBrushModel = root->AddComponent<ToothBrushModel>();
    if (m_headParent) {
        m_headParent->SetParent(m_toothBrushModel->Head(), false);
        // Seats the head parts exactly on the new model's head, whatever offset they had under the
        // old one.
        m_headParent->SetLocalPosition(engine::Vector3(0.0f));
    }
}

// ---------------------------------------------------------------- movement

float ToothBrush::StepHeadAngle(float current, float target, float r) {
    // The result is not wrapped: from 350 toward 10 with r = 0.5 the difference is +20, so the
    // step gives 360.
    return current + engine::math::DeltaAngle(current, target) * r;
}

float ToothBrush::SurfaceAngle(const engine::Vector3& normal) {
    // Signed angle from (normal z, normal y) to up (0, 1), positive when the normal leans toward +z.
    engine::Vector2 from(normal.z, normal.y);
    float length = glm::length(from);
    // A normal along x has no direction in the y-z plane; returning 0 keeps the head level and
    // avoids a division by zero.
    if (length < 1e-5f)
        return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    float cosine = std::clamp(from.y / length, -1.0f, 1.0f);
    // For a normal of (0, 0.707, 0.707) the cosine is 0.707 and the angle 45; with z = -0.707 the
    // same 45 comes back negative.
    float angle = std::acos(cosine) * engine::math::kRad2Deg;
    return from.x < 0.0f ? -angle : angle;
}

void ToothBrush::FixedUpdate() {
    if (!GameManager::instance || GameManager::instance->gameState() != GameState::InGame)
        return;
    const GameSettings& settings = ApplicationManager::gameSettings();
    const float dt = engine::Time::FixedDeltaTime();
    Level* level = GameManager::LiveLevel();

    // The gameplay tutorial stops only the forward motion and its event; the height and head angle
    // below are still updated.
    if (!level || !level->isInTutoGameplay) {
        // Without a live level the base speed is 0, which leaves just the fever bonus.
        float speed =
            (level ? level->CurrentSpeed() : 0.0f) + (m_isInFeverMode ? settings.bonusSpeedFeverMode : 0.0f);
        transform().Translate(engine::Vector3(0.0f, 0.0f, -speed * dt), engine::Space::World);
        OnToothBrushHeadMove.Raise(m_eyesTarget ? m_eyesTarget->position() : transform().position());
    }
    if (!m_model)
        return;

    engine::Vector3 position = m_model->position();
    const float y = position.y;
    // k and r are the fractions of the remaining gap closed in this step. A speed of 10 with dt =
    // 0.02 closes 0.2 of it; the clamp to 1 keeps a larger product from overshooting the target.
    const float k = std::clamp(settings.m_ToothBrushMoveSpeed * dt, 0.0f, 1.0f);
    const float r = std::clamp(settings.m_ToothBrushRotationSpeed * dt, 0.0f, 1.0f);
    float targetAngle = 0.0f;

    if (m_isBrushing) {
        engine::Vector3 origin = m_startRaycastPos ? m_startRaycastPos->position() : position;
        engine::RaycastHit hit;
        // With nothing below, the step ends here and both height and head angle stay as they are,
        // without easing toward rest.
        if (!engine::Physics::Raycast(origin, engine::Vector3(0.0f, -1.0f, 0.0f), hit, INFINITY,
                                      m_layerMaskforMovingToothBrush) ||
            !hit.collider)
            return;
        if (GpeElement* element = hit.collider->gameObject().GetComponentInParent<GpeElement>()) {
            switch (element->gpeType) {
            // The brush is not lowered onto a skin collectible; it holds its current height and
            // angle.
            case GpeType::SkinCollectible:
                return;
            case GpeType::NormalHead:
            case GpeType::MonsterHead:
                // Outside fever an empty brush neither sinks onto a head nor brushes it.
                if (!HasEnoughToothPaste())
                    return;
                BrushHead(*element, element->gpeType == GpeType::NormalHead);
                break;
            default:
                break;
            }
        }
        float lowest = m_hitPosMin ? m_hitPosMin->position().y : y;
        // The target adds the distance from the pivot down to m_hitPosMin, so that point and not
        // the pivot comes level with the collider's origin. With y = 3, lowest = 2.5 and the
        // collider at 1, the target is 1.5, and k = 0.2 moves the model to 2.7.
        float target = hit.collider->transform().position().y + std::fabs(y - lowest);
        position.y = y + (target - y) * k;
        m_model->SetPosition(position);
        targetAngle = SurfaceAngle(hit.normal);
    } else {
        // Finger up: the model eases back to its starting height, and targetAngle stays 0 so the
        // head levels out too.
        position.y = y + (m_startToothBrushPos.y - y) * k;
        m_model->SetPosition(position);
    }

    if (m_head) {
        m_headAngle = StepHeadAngle(m_headAngle, targetAngle, r);
        m_head->SetLocalEulerAngles(engine::Vector3(m_headAngle, 0.0f, 0.0f));
    }
}

// Called on every physics step of contact. The haptic and the sound come before the completion
// check, so rubbing a finished head still gives feedback but adds no paste.
void ToothBrush::BrushHead(GpeElement& element, bool isHuman) {
    if (Level* level = GameManager::LiveLevel())
        level->HapticWithCooldown(engine::HapticPreset::LightImpact);
    double now = engine::Time::RealtimeSinceStartup();
    // A negative time means no sound has played yet, so the first contact is heard at once.
    if (m_lastSwishTime < 0.0 || now - m_lastSwishTime >= kSwishInterval) {
        m_lastSwishTime = now;
        engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Swish, 0.6f);
    }
    if (element.BrushComplete() || !element.canUseTeethPaste)
        return;
    // Human heads want white paste and monster heads the other kind; fever counts as correct for
    // both. A wrong colour is still applied, reported to the element as false.
    bool correct =
        isHuman ? (m_isWhiteToothPaste || m_isInFeverMode) : (!m_isWhiteToothPaste || m_isInFeverMode);
    element.FillToothPaste(correct);
}

// ---------------------------------------------------------------- toothpaste

bool ToothBrush::HasEnoughToothPaste() const {
    return m_isInFeverMode || m_toothPasteAmount > 0.0f;
}

void ToothBrush::AddToothPaste(bool isWhiteToothPaste, float amount) {
    // init forces the setup on the first load, which would otherwise be skipped for white because
    // white is the default.
    if (!init || m_isWhiteToothPaste != isWhiteToothPaste) {
        init = true;
        for (engine::GameObject* look : {m_pasteWhite, m_pasteGreen})
            if (look)
                look->SetActive(false);
        m_isWhiteToothPaste = isWhiteToothPaste;
        engine::GameObject* look = isWhiteToothPaste ? m_pasteWhite : m_pasteGreen;
        m_pasteTarget = look ? &look->transform() : nullptr;
        if (look) {
            // Starts flat so that the tween in SetToothPasteAmount grows the look up from zero
            // height.
            look->transform().SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
            look->SetActive(true);
        }
        OnToothpasteTypeChangedAction.Raise(m_isWhiteToothPaste);
    }
    // A colour change keeps the amount already carried: 30 of white plus 20 of green becomes 50 of
    // green, up to the maximum.
    SetToothPasteAmount(m_toothPasteAmount + amount);
    StartTrailToothPastCorout(true);
}

void ToothBrush::SetToothPasteAmount(float value) {
    // During fever a lower amount is dropped before the event, so listeners see no change;
    // increases still go through.
    if (m_isInFeverMode && value < m_toothPasteAmount)
        return;
    const float max = ApplicationManager::gameSettings().toothPasteMax;
    m_toothPasteAmount = std::clamp(value, 0.0f, max);
    // A maximum of 0 gives a ratio of 0 instead of dividing by zero.
    const float ratio = max > 0.0f ? m_toothPasteAmount / max : 0.0f;
    OnToothpasteValueChangedAction.Raise(ratio);
    if (!m_pasteTarget)
        return;
    m_pasteTarget->gameObject().SetActive(ratio > 0.0f);
    // The tween holds this look and not the member, so a later colour change cannot redirect a
    // running tween to the other look.
    engine::Transform* look = m_pasteTarget;
    engine::Tweens::To(
        look->gameObject(), [look] { return look->localScale().y; },
        [look](float v) {
            engine::Vector3 s = look->localScale();
            s.y = v;
            look->SetLocalScale(s);
        },
        ratio, kPasteScaleDuration);
}

// ---------------------------------------------------------------- input and trails

void ToothBrush::OnPlayerInput(EInputType input) {
    if (input == EInputType::TouchBegin) {
        if (m_isBrushing)
            return;
        m_isBrushing = true;
        if (m_toothPasteAmount > 0.0f)
            StartTrailToothPastCorout(true);
    } else if (input == EInputType::TouchEnd) {
        // Clearing the flag is enough: the trail sequence sees it on its next pass and stops the
        // effects itself.
        m_isBrushing = false;
    }
}

bool ToothBrush::IsTrailRunning() const {
    return IsSequenceRunning(m_trailCorout);
}

void ToothBrush::StartTrailToothPastCorout(bool start) {
    // One trail sequence at a time; a running one picks up colour changes by itself, so a second
    // start is not needed.
    if (start && IsSequenceRunning(m_trailCorout))
        return;
    // A disabled brush starts no sequence, so a stop request is carried out directly.
    if (!isActiveAndEnabled()) {
        if (!start)
            StopAllTrails();
        return;
    }
    engine::SequenceHandle handle = StartSequence(TrailSequence(start));
    // A sequence that has already ended by this point is not stored, so the handle refers to a
    // live one.
    if (start && IsSequenceRunning(handle))
        m_trailCorout = handle;
}

engine::Sequence ToothBrush::TrailSequence(bool start) {
    if (!start) {
        StopAllTrails();
        co_return;
    }
    bool colour = m_isWhiteToothPaste;
    bool first = true;
    while (m_isBrushing && m_toothPasteAmount > 0.0f) {
        if (first) {
            first = false;
            co_await engine::Seconds(kFirstTrailWait);
            // Read again after the wait, because the load may have changed colour during it.
            colour = m_isWhiteToothPaste;
            PlayTrail();
        } else if (colour != m_isWhiteToothPaste) {
            colour = m_isWhiteToothPaste;
            PlayTrail();
        }
        co_await engine::NextFrame();
    }
    StopAllTrails();
    // Drops the handle once the loop has ended, leaving no reference to a finished sequence.
    m_trailCorout = {};
}

void ToothBrush::StopAllTrails() {
    StopFx(m_feverModeTrailFx);
    StopFx(m_ToothpasteTrailfx);
    StopFx(m_wrongTrailfx);
    m_isPlayingTrails = false;
}

void ToothBrush::PlayTrail() {
    // Stopping everything first leaves at most one trail playing. It also clears
    // m_isPlayingTrails, which is why the flag is set last.
    StopAllTrails();
    if (m_isInFeverMode)
        PlayFx(m_feverModeTrailFx);
    else if (m_isWhiteToothPaste)
        PlayFx(m_ToothpasteTrailfx);
    else
        PlayFx(m_wrongTrailfx);
    m_isPlayingTrails = true;
}

// ---------------------------------------------------------------- fever

void ToothBrush::OnFeverStatusChange(bool isInFever) {
    // Set before PlayTrail below, which reads it to choose the effect.
    m_isInFeverMode = isInFever;
    if (isInFever)
        PlayFx(m_feverModeParticles);
    else
        StopFx(m_feverModeParticles);
    if (m_pasteFever)
        m_pasteFever->SetActive(isInFever);
    if (m_pasteTarget)
        m_pasteTarget->gameObject().SetActive(!isInFever);
    // Restarts a trail in progress so that it switches to or from the fever effect.
    if (m_isPlayingTrails)
        PlayTrail();
}

// ---------------------------------------------------------------- triggers

void ToothBrush::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag(GameLayers::kObstacleTag)) {
        // In fever an obstacle is ignored entirely: no shake, no loss of speed or streak, and no
        // Impact.
        if (m_isInFeverMode)
            return;
        HitObstacle(object);
    } else if (object.CompareTag(GameLayers::kSkinCollectibleTag)) {
        if (GpeElement* element = object.GetComponentInParent<GpeElement>())
            element->GetSkinCollectible();
    } else if (object.CompareTag(GameLayers::kCollectibleFinisherTag)) {
        if (GpeElement* element = object.GetComponentInParent<GpeElement>())
            element->SetCollectibleCollect();
    }
}

void ToothBrush::HitObstacle(engine::GameObject& object) {
    Vibration::Haptic(engine::HapticPreset::RigidImpact);
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Hit);
    ShakeMainCamera();
    if (Level* level = GameManager::LiveLevel()) {
        level->ResetIncrementalSpeed();
        level->SetCounterReward(0);
    }
    if (IObstacle* obstacle = object.GetComponentInChildren<IObstacle>())
        obstacle->Impact();
    else
        engine::Log::Warning("ToothBrush: obstacle \"{}\" has no obstacle part", object.name());

    const GameSettings& settings = ApplicationManager::gameSettings();
    // A duration of zero or less turns the punch off.
    if (settings.punchToothbrushOnImpactDuration <= 0.0f)
        return;
    // The punch moves the root by the change of its offset each frame, so the forward motion goes on
    // under it and nothing is pinned to the position where the hit happened.
    m_punchOffset = engine::Vector3(0.0f);
    engine::Tween punch = engine::Tweens::Punch(
        gameObject(), [this] { return m_punchOffset; },
        [this](const engine::Vector3& offset) {
            // Only the difference is applied: an offset going from 0.3 to 0.5 moves the root by
            // 0.2, and a return to 0 takes the whole shift back.
            transform().Translate(offset - m_punchOffset, engine::Space::World);
            m_punchOffset = offset;
        },
        settings.punchToothbrushOnImpactValue, settings.punchToothbrushOnImpactDuration, 10, 1.0f);
    if (!settings.punchToothbrushOnImpactEase.keys.empty())
        punch.SetEase(CurveFactory::Create(settings.punchToothbrushOnImpactEase));
}

// ---------------------------------------------------------------- finisher

void ToothBrush::ConfigureToothBrushToFinisher(engine::Vector3 worldPosition) {
    if (!m_model)
        return;
    engine::Transform* collectible = m_collectible;
    // Moves the model and not the root. The callback captures the collectible's pointer by value,
    // so it does not go through this brush when the move ends.
    engine::Tweens::Move(*m_model, worldPosition, kFinisherMoveDuration).OnComplete([collectible] {
        if (!collectible)
            return;
        // The collectible slides one unit along -z, the direction of travel, while it shrinks to
        // nothing.
        engine::Tweens::Move(*collectible, collectible->position() - engine::Vector3(0.0f, 0.0f, 1.0f),
                             kCollectibleHideDuration);
        engine::Tweens::Scale(*collectible, 0.0f, kCollectibleHideDuration);
    });
}

} // namespace game
