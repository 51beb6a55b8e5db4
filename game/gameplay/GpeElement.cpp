/*
 * Runs one element of the track according to its gpeType: set-up, then brushing for heads or
 * collection for collectibles. FillToothPaste counts toothpaste until a head is complete, then
 * starts a clean or dirty washing, which leads to a happy or sad reaction. The reactions and
 * collections write to the live Level (reward streak, skin flag, finisher count) and raise events
 * for the rest of the game. InitGpe reads the fields set beforehand, so they must be filled before
 * it is called.
 */
#include "game/gameplay/GpeElement.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Helpers/AutoRotate.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentType.h"
#include "game/core/Vibration.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/CurveFactory.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/TextRewardCounter.h"

namespace game {

namespace {

// In seconds. HeadAnimation doubles the elapsed time to run its curve from 0 to 1, so changing
// this duration means changing that factor too.
constexpr float kHeadAnimationDuration = 0.5f;
constexpr float kBobDepth = 0.5f;
constexpr float kBobDuration = 2.0f;
constexpr float kSkinShrinkDuration = 0.5f;
constexpr float kSkinBrushSpin = -100.0f;
constexpr float kCollectRise = 5.0f;
// In degrees: three full turns over kCollectDuration.
constexpr float kCollectSpin = 1080.0f;
constexpr float kCollectDuration = 1.0f;

void PlaySound(engine::SoundEffect effect) {
    engine::AudioMixer::Shared().PlayOneShot(effect);
}

void PlayFx(engine::ParticleSystem* fx) {
    if (fx)
        fx->Play();
}

} // namespace

engine::Animator* GpeElement::TongueAnimator() const {
    return m_characterModel ? m_characterModel->TongueAnimator() : nullptr;
}

// ---------------------------------------------------------------- set-up

void GpeElement::SetObstacleValues(bool low, bool medium, bool high) {
    // Only stored here; the obstacle parts change when InitGpe next runs.
    m_lowEnabled = low;
    m_mediumEnabled = medium;
    m_highEnabled = high;
}

void GpeElement::InitGpe() {
    switch (gpeType) {
    case GpeType::MonsterHead:
    case GpeType::NormalHead: {
        // A head either accepts toothpaste or has its tongue out, so the tongue's collider is
        // enabled exactly when brushing is not allowed.
        const bool tongueOut = !canUseTeethPaste;
        if (m_characterModel)
            m_characterModel->SetTongueOut(tongueOut);
        if (m_colliderTongue)
            m_colliderTongue->SetEnabled(tongueOut);
        if (m_characterModel)
            m_characterModel->SetNeutral();
        break;
    }
    case GpeType::Obstacle:
        // The support goes with the medium and high parts; a low part alone stands without it.
        if (m_supportObstacle)
            m_supportObstacle->SetActive(m_mediumEnabled || m_highEnabled);
        if (m_lowObstacle)
            m_lowObstacle->SetActive(m_lowEnabled);
        if (m_mediumObstacle)
            m_mediumObstacle->SetActive(m_mediumEnabled);
        if (m_highObstacle)
            m_highObstacle->SetActive(m_highEnabled);
        break;
    case GpeType::SkinCollectible: {
        const bool anythingToWin = ApplicationManager::isInitialized() &&
                                   ApplicationManager::datas().HasRandomUnlockableContentRemaining(
                                       UnlockableContentType::ToothBrush);
        // With no toothbrush left to win, or no saved data to ask, the whole object is switched
        // off and no bobbing tween is created.
        if (!anythingToWin) {
            gameObject().SetActive(false);
            return;
        }
        // The target is an absolute height taken from the current position, so the element must
        // already be in place. It sinks 0.5 units in 2 seconds and returns in 2 more, without end.
        m_bubbleYMoveTweener =
            engine::Tweens::MoveY(transform(), transform().position().y - kBobDepth, kBobDuration)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- brushing

void GpeElement::FillToothPaste(bool isCorrectToothPaste) {
    // A finished head ignores further toothpaste, so it reacts and counts once.
    if (m_brushComplet)
        return;
    m_amountOfToothPasteApplied += 1.0f;
    // Each call adds one unit whatever the frame time. With a required amount of 3, the first two
    // calls return here and the third completes the brush.
    if (m_amountOfToothPasteApplied < ApplicationManager::gameSettings().toothPasteAmountToCompleteBrush)
        return;
    if (isCorrectToothPaste && ApplicationManager::isInitialized()) {
        GameDatas& datas = ApplicationManager::datas();
        if (datas.missionUnlocked())
            datas.SetDailySessionHeadCleanedCount(
                engine::saturating::Add(datas.dailySessionHeadCleanedCount(), 1));
    }
    // Monsters want dirty teeth, humans clean ones; a wrong brush gives the other washing.
    const bool dirty = (gpeType == GpeType::MonsterHead) == isCorrectToothPaste;
    // Both washings wait a frame before reacting, so the two flags below are already set when the
    // reaction raises its events.
    StartSequence(dirty ? DirtyWashing() : CleanWashing());
    m_brushComplet = true;
    m_brushedRight = isCorrectToothPaste;
}

engine::Sequence GpeElement::CleanWashing() {
    co_await engine::NextFrame();
    PlayFx(m_cleanFoamFx);
    // Clean teeth are the wrong outcome for a monster and the right one for a human; DirtyWashing
    // has the opposite test.
    if (gpeType == GpeType::MonsterHead)
        SadReaction(true);
    else
        HappyReaction(true);
    PlayFx(m_cleanFx);
    if (m_characterModel)
        m_characterModel->SetClean();
}

engine::Sequence GpeElement::DirtyWashing() {
    co_await engine::NextFrame();
    PlayFx(m_dirtFoamFx);
    if (gpeType == GpeType::NormalHead)
        SadReaction(false);
    else
        HappyReaction(false);
    // Stops the effect CleanWashing plays, so it does not run over dirty teeth.
    if (m_cleanFx)
        m_cleanFx->Stop();
    if (m_characterModel)
        m_characterModel->SetDirty();
}

// Plays the feedback for a right brush and extends the reward streak. The flag only decides
// whether GemCollectAction is raised before or after the gem effect is activated; it is raised
// once either way.
void GpeElement::HappyReaction(bool raiseBeforeGemFx) {
    Vibration::Haptic(engine::HapticPreset::MediumImpact);
    PlaySound(engine::SoundEffect::Pop);
    PlayEmoji(m_EmojiHappy);
    StartSequence(HeadAnimation(true));
    // The streak grows by one per right brush and SadReaction sets it back to 0. Without a live
    // level nothing is counted, but the effects still play. The counter changes before the reward
    // text is refreshed.
    if (Level* level = GameManager::LiveLevel())
        level->SetCounterReward(level->CounterReward() + 1);
    if (m_textRewardCounter)
        m_textRewardCounter->SetRewardTxt();
    if (raiseBeforeGemFx)
        GemCollectAction.Raise();
    if (m_gemFx)
        m_gemFx->SetActive(true);
    if (!raiseBeforeGemFx)
        GemCollectAction.Raise();
    PlaySound(engine::SoundEffect::Tick);
    if (m_characterModel)
        StartSequence(m_characterModel->SetHappyOrSad(true, gpeType));
}

// Plays the feedback for a wrong brush and ends the reward streak. The flag only moves the reset
// before or after the start of the head swing; in both orders the counter is 0 by the time
// OnWrongBrush is raised.
void GpeElement::SadReaction(bool counterBeforeSwing) {
    Vibration::Haptic(engine::HapticPreset::Failure);
    PlaySound(engine::SoundEffect::Buzz);
    Level* level = GameManager::LiveLevel();
    if (counterBeforeSwing && level)
        level->SetCounterReward(0);
    StartSequence(HeadAnimation(false));
    if (!counterBeforeSwing && level)
        level->SetCounterReward(0);
    ShakeMainCamera();
    PlayEmoji(m_emojiPuke);
    if (m_characterModel)
        StartSequence(m_characterModel->SetHappyOrSad(false, gpeType));
    OnWrongBrush.Raise();
}

void GpeElement::PlayEmoji(const std::vector<engine::ParticleSystem*>& emojis) {
    engine::Random& random = engine::Random::Shared();
    for (engine::ParticleSystem* emoji : emojis) {
        if (!emoji)
            continue;
        engine::Transform& t = emoji->transform();
        // Each emoji gets its own size, then rises one unit from its present height in one second.
        // A repeated call would start from wherever the last one left it.
        t.SetLocalScale(engine::Vector3(random.Range(0.5f, 0.7f)));
        engine::Tweens::MoveY(t, t.position().y + 1.0f, 1.0f);
        emoji->Play();
    }
}

void GpeElement::ShakeMainCamera() {
    engine::Camera* camera = GameManager::instance ? GameManager::instance->MainCamera() : nullptr;
    if (camera)
        CameraShake::Shake(*camera, 0.5f, 0.2f, 10, 90.0f, true);
}

engine::Sequence GpeElement::HeadAnimation(bool happy) {
    // Without a model there is nothing to animate, and the sequence ends at once.
    if (!m_characterModel)
        co_return;
    engine::Transform& head = m_characterModel->transform();
    // The starting pose is saved because the loop overwrites it and the end must restore it.
    const engine::Vector3 startScale = head.localScale();
    const engine::Quaternion startRotation = head.localRotation();
    const engine::Vector3 startEuler = head.localEulerAngles();
    const engine::AnimationCurve curve =
        CurveFactory::Create(ApplicationManager::gameSettings().animCurveHeadHead);
    const float start = engine::Time::GameTime();
    for (;;) {
        float elapsed = engine::Time::GameTime() - start;
        if (elapsed >= kHeadAnimationDuration)
            break;
        // At 0.25 seconds the curve is read at 0.5. A value of 0.2 there gives a happy head a Y
        // scale of 1.2, or tilts a sad one to 18 degrees about Z.
        float value = curve.Evaluate(elapsed * 2.0f);
        if (happy) {
            // The Y scale is set outright, not multiplied by the starting one, so a model whose Y
            // scale is not 1 jumps when the animation starts.
            head.SetLocalScale(engine::Vector3(startScale.x, value + 1.0f, startScale.z));
        } else {
            head.SetLocalEulerAngles(engine::Vector3(startEuler.x, startEuler.y, value * 90.0f));
        }
        co_await engine::NextFrame();
    }
    // The loop leaves before applying a value past the end, so the last pose depends on the frame
    // rate. Restoring the saved one stops any leftover stretch or tilt.
    if (happy)
        head.SetLocalScale(startScale);
    else
        head.SetLocalRotation(startRotation);
}

// ---------------------------------------------------------------- collectibles

void GpeElement::GetSkinCollectible() {
    // The bob loops forever, so it is halted before the shrink.
    m_bubbleYMoveTweener.Pause();
    if (m_cleanFx) {
        m_cleanFx->Play();
        // Out of the bubble, so the sparkle outlives the shrink.
        m_cleanFx->transform().SetParent(transform().parent(), true);
    }
    if (m_brushAutoRotate)
        m_brushAutoRotate->speed.y = kSkinBrushSpin;
    engine::Tweens::Scale(transform(), 0.0f, kSkinShrinkDuration).SetEase(m_hideCurve);
    // Set before the event, so its handlers already see the skin as collected.
    if (Level* level = GameManager::LiveLevel())
        level->skinCollected = true;
    OnSkinCollectibleGetAction.Raise();
}

void GpeElement::SetCollectibleCollect() {
    // A second contact must not count the same collectible twice.
    if (m_collectibleFinisherIsCollected)
        return;
    if (Level* level = GameManager::LiveLevel())
        ++level->collectibleFinisherCount;
    // Raised after the count has gone up, so handlers read a total that includes this collectible.
    CollectibleFinisherCollectedAction.Raise();
    if (m_collider)
        m_collider->SetEnabled(false);
    m_collectibleFinisherIsCollected = true;
    engine::Transform& t = transform();
    // Rise, spin and shrink share one duration and end together at scale zero; the object itself
    // is not destroyed here.
    engine::Tweens::MoveY(t, t.position().y + kCollectRise, kCollectDuration);
    engine::Tweens::Rotate(t, engine::Vector3(0.0f, kCollectSpin, 0.0f), kCollectDuration,
                           engine::RotateMode::Euler);
    engine::Tweens::Scale(t, 0.0f, kCollectDuration);
}

} // namespace game
