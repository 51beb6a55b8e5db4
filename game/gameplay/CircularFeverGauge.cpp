/*
 * Runs a gauge that fills in steps and, once full, drains during a timed fever. UpdateGaugeFill
 * moves m_targetFillAmount and lets a tween carry the shown fill after it; Update applies the
 * optional decay, recolours and calls StartFever near full. StartFever goes through ResetAll
 * first, and the end of the drain leads to OnFeverDrainEnd. Two flags keep writers apart:
 * m_maskFillTweenActive holds back the decay during a fill tween, and m_inCancelAnimation keeps
 * Recolor off the backgrounds while they flash.
 */
#include "game/gameplay/CircularFeverGauge.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/DecimalText.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/Vibration.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>

namespace game {

namespace {

// Sets a graphic's alpha now, or fades it when `duration` is above 0; the fade joins `seq`.
void FadeGraphic(engine::Graphic* graphic, float alpha, float duration, engine::TweenSequence& seq) {
    if (!graphic)
        return;
    if (duration <= 0.0f) {
        graphic->SetAlpha(alpha);
        return;
    }
    seq.Join(engine::UiTweens::Fade(*graphic, alpha, duration).SetEase(engine::Ease::Linear));
}

void SetScale(engine::Component* component, float scale) {
    if (component)
        component->transform().SetLocalScale(engine::Vector3(scale));
}

} // namespace

void CircularFeverGauge::Awake() {
    m_subscriptions += Level::StartFeverModeAction.Connect<&CircularFeverGauge::StartFever>(this);
    if (ApplicationManager::isInitialized()) {
        const GameSettings& settings = ApplicationManager::config().game;
        m_incCountToMaxFill = settings.perfectHeadCountToTriggerFeverMode;
        m_feverDuration = settings.timeInFeverMode;
    }
    // A count of 0 would divide by zero below and a negative one would give a negative step, so
    // both fall back to 5, a step of 1 / 5 = 0.2.
    if (m_incCountToMaxFill <= 0) {
        engine::Log::Warning(
            "CircularFeverGauge: perfectHeadCountToTriggerFeverMode must be above 0; using 5");
        m_incCountToMaxFill = 5;
    }
    m_feverIncreaseValue = 1.0f / static_cast<float>(m_incCountToMaxFill);
}

// The mask image holds the shown fill; m_fillValue stands in without one, so the tweens and the
// full check also work with no image.
float CircularFeverGauge::fillAmount() const {
    return m_fillMaskImg ? m_fillMaskImg->fillAmount() : m_fillValue;
}

void CircularFeverGauge::SetFill(float fill) {
    m_fillValue = fill;
    if (m_fillMaskImg)
        m_fillMaskImg->SetFillAmount(fill);
}

// The cancel flag is cleared before Recolor, which would otherwise skip the two backgrounds.
// Recolor comes last because StopEffects puts the icon back to m_iconBackColor, and because it
// reads the fill just set to 0.
void CircularFeverGauge::ResetAll() {
    m_inCancelAnimation = false;
    m_feverModeActive = false;
    m_fillTween.Kill();
    m_maskFillTweenActive = false;
    m_feverSeq.Kill();
    SetFill(0.0f);
    m_targetFillAmount = 0.0f;
    StopEffects();
    Recolor();
}

// Tweens are killed before the rest values are written, or a live one would overwrite them on its
// next step.
void CircularFeverGauge::StopEffects() {
    m_cancelSeq.Kill();
    m_fillFXSeq.Kill();
    m_overlaySeq.Kill();
    m_feverTitleSeq.Kill();

    if (m_iconAddImg)
        m_iconAddImg->SetAlpha(0.0f);
    SetScale(m_iconAddImg, 1.0f);
    if (m_fillFXImg) {
        m_fillFXImg->SetAlpha(0.0f);
        m_fillFXImg->transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    SetScale(m_fillFXImg, 1.0f);
    for (engine::Graphic* overlay :
         {static_cast<engine::Graphic*>(m_feverfillImg), m_feverIconRawImg, m_feverIconAddRawImg,
          static_cast<engine::Graphic*>(m_feverTMP), static_cast<engine::Graphic*>(m_feverAddTxt)}) {
        if (overlay) {
            overlay->SetAlpha(0.0f);
            SetScale(overlay, 1.0f);
        }
    }
    if (m_feverIconAddRectTfm)
        m_feverIconAddRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));
    // Fever fades this icon to alpha 0; writing the whole colour restores its alpha too.
    if (m_iconBackImg)
        m_iconBackImg->SetColor(m_iconBackColor);
}

void CircularFeverGauge::UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX) {
    if (m_feverModeActive)
        return;
    m_fillTween.Kill();
    m_maskFillTweenActive = false;
    // Steps add to the target, not to the shown fill, so quick ones are not lost: with a step of
    // 0.2, two calls from empty aim at 0.4 even if the screen still shows 0.1.
    if (newFillAmout == -1.0f)
        newFillAmout = m_targetFillAmount + m_feverIncreaseValue;
    m_targetFillAmount = std::min(newFillAmout, 1.0f);

    if (instant) {
        SetFill(m_targetFillAmount);
        Recolor();
    } else {
        // While this is set, Update skips its decay, which would otherwise write the target
        // straight to the image and cut the easing short.
        m_maskFillTweenActive = true;
        m_fillTween = engine::Tweens::To(
                          *this, [this] { return fillAmount(); }, [this](float v) { SetFill(v); },
                          m_targetFillAmount, m_fillTweenDuration)
                          .SetEase(m_fillTweenEase)
                          .OnComplete([this] { m_maskFillTweenActive = false; });
    }

    if (!playFillFX)
        return;
    m_fillFXSeq.Kill();
    engine::TweenSequence seq = engine::Tweens::CreateSequence();
    if (m_iconAddImg) {
        SetScale(m_iconAddImg, 1.0f);
        m_iconAddImg->SetAlpha(0.5f);
        seq.Join(engine::Tweens::Scale(m_iconAddImg->transform(), 1.3f, 0.5f).SetEase(engine::Ease::OutQuad));
        seq.Join(engine::UiTweens::Fade(*m_iconAddImg, 0.0f, 0.5f).SetEase(engine::Ease::Linear));
    }
    if (m_fillFXImg) {
        engine::Transform& turning = m_fillFXImg->transform();
        turning.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        m_fillFXImg->SetColor(m_fillFXColor);
        // A turn of -370 degrees ends only 10 degrees from its start, so it is tweened as Euler
        // angles to keep the full turn.
        seq.Join(engine::Tweens::LocalRotate(turning, {0.0f, 0.0f, -370.0f}, 1.0f, engine::RotateMode::Euler)
                     .SetEase(engine::Ease::Linear));
        seq.Join(engine::UiTweens::Fade(*m_fillFXImg, 0.0f, 1.0f).SetEase(engine::Ease::Linear));
    }
    m_fillFXSeq = seq;
}

// Both backgrounds are put at their rest colours first, so a flash that interrupts an earlier one
// still starts from there.
void CircularFeverGauge::CancelGaugeFX() {
    m_cancelSeq.Kill();
    engine::Color iconRest = m_colorizeIcon ? m_currentFillColor : m_iconBackColor;
    if (m_fillBackColorImg)
        m_fillBackColorImg->SetColor(m_currentFillColor);
    if (m_iconBackImg)
        m_iconBackImg->SetColor(iconRest);
    m_inCancelAnimation = true;

    // There and back once, both backgrounds together.
    constexpr float kHalf = 0.35f;
    engine::TweenSequence seq = engine::Tweens::CreateSequence();
    // The two intervals fix the length at 0.7 seconds even with no images, so the flag stays set
    // equally long; the colour tweens are inserted beside them at 0 and 0.35.
    seq.AppendInterval(kHalf);
    if (m_fillBackColorImg)
        seq.Insert(0.0f, engine::UiTweens::ToColor(*m_fillBackColorImg, m_badColor, kHalf));
    if (m_iconBackImg)
        seq.Insert(0.0f, engine::UiTweens::ToColor(*m_iconBackImg, m_badColor, kHalf));
    seq.AppendInterval(kHalf);
    if (m_fillBackColorImg)
        seq.Insert(kHalf, engine::UiTweens::ToColor(*m_fillBackColorImg, m_currentFillColor, kHalf));
    if (m_iconBackImg)
        seq.Insert(kHalf, engine::UiTweens::ToColor(*m_iconBackImg, iconRest, kHalf));
    seq.OnComplete([this] { m_inCancelAnimation = false; });
    m_cancelSeq = seq;
}

void CircularFeverGauge::StartFever() {
    if (!GameManager::instance || GameManager::instance->gameState() != GameState::InGame)
        return;
    // This also kills the fill tween, which can still be running: from 0.8 to 1 with OutQuad over
    // 0.5 seconds, 0.99 is passed after about 0.39. It clears the flag and the fill, so both are
    // set after it.
    ResetAll();
    SetFill(1.0f);
    m_targetFillAmount = 1.0f;
    m_feverModeActive = true;
    ShowFeverOverlays(true, false, true);
    // The drain is linear, so the fill shows the share of time left: 2 seconds into 5 it reads
    // 0.6.
    m_feverSeq =
        engine::Tweens::To(
            *this, [this] { return fillAmount(); }, [this](float v) { SetFill(v); }, 0.0f, m_feverDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { OnFeverDrainEnd(); });

    if (ApplicationManager::isInitialized()) {
        GameDatas& datas = ApplicationManager::datas();
        if (datas.missionUnlocked())
            datas.SetDailySessionFeverCount(engine::saturating::Add(datas.dailySessionFeverCount(), 1));
    }
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Whoosh);
    Vibration::Haptic(engine::HapticPreset::HeavyImpact);
    // Raised last, so listeners find fever active and the drain already set up.
    OnFeverStatusChangeAction.Raise(true);
}

// With the target left at 1, a single step would fill the gauge again. The flag drops before the
// event is raised, so a listener can already request a fill.
void CircularFeverGauge::OnFeverDrainEnd() {
    m_feverModeActive = false;
    // The drain has emptied the gauge: the next steps count from 0.
    m_targetFillAmount = 0.0f;
    ShowFeverOverlays(false, true, false);
    OnFeverStatusChangeAction.Raise(false);
}

void CircularFeverGauge::Update() {
    if (m_feverModeActive)
        return;
    // With no tween running, the shown fill and the target move together; at a speed of 0.1, a
    // fill of 0.4 empties in 4 seconds.
    if (m_gaugeDecreaseOnTime && !m_maskFillTweenActive) {
        if (fillAmount() > 0.0f)
            m_targetFillAmount =
                std::max(0.0f, m_targetFillAmount - m_gaugeDecreaseSpeed * engine::Time::DeltaTime());
        else
            m_targetFillAmount = 0.0f;
        SetFill(m_targetFillAmount);
    }
    Recolor();
    // StartFever refuses outside InGame, so a gauge that is still full asks again on each update.
    if (fillAmount() >= 0.99f)
        StartFever();
}

void CircularFeverGauge::Recolor() {
    if (!m_colorizeIcon)
        return;
    m_currentFillColor = m_fillColorGradient.Evaluate(fillAmount());
    if (!m_inCancelAnimation) {
        if (m_fillBackColorImg)
            m_fillBackColorImg->SetColor(m_currentFillColor);
        if (m_iconBackImg)
            m_iconBackImg->SetColor(m_currentFillColor);
    }
    // Only the tint follows the fill: the alpha belongs to the fade in UpdateGaugeFill and is
    // carried over.
    if (m_iconAddImg) {
        engine::Color flash = m_currentFillColor;
        flash.a = m_iconAddImg->alpha();
        m_iconAddImg->SetColor(flash);
    }
}

// The ordinary icon fades the opposite way to the overlays. The title has its own sequence because
// it runs longer: its fade starts at 1.5 seconds and ends at 2.5, while the entrance effects end
// at 1.
void CircularFeverGauge::ShowFeverOverlays(bool on, bool silent, bool entranceFX) {
    m_overlaySeq.Kill();
    const float duration = silent ? 0.0f : 0.3f;
    engine::TweenSequence seq = engine::Tweens::CreateSequence();
    FadeGraphic(m_feverfillImg, on ? 1.0f : 0.0f, duration, seq);
    FadeGraphic(m_feverIconRawImg, on ? 1.0f : 0.0f, duration, seq);
    FadeGraphic(m_iconBackImg, on ? 0.0f : 1.0f, duration, seq);

    // A fever shorter than 2.5 seconds ends with the title still running, so its sequence is
    // killed before the alphas go to 0.
    if (!on) {
        m_feverTitleSeq.Kill();
        if (m_feverTMP)
            m_feverTMP->SetAlpha(0.0f);
        if (m_feverAddTxt)
            m_feverAddTxt->SetAlpha(0.0f);
        if (m_feverIconAddRawImg)
            m_feverIconAddRawImg->SetAlpha(0.0f);
    }
    if (on && entranceFX) {
        if (m_feverIconAddRawImg) {
            m_feverIconAddRawImg->SetColor(m_feverIconAddColor);
            seq.Join(engine::UiTweens::Fade(*m_feverIconAddRawImg, 0.0f, 1.0f).SetEase(engine::Ease::Linear));
        }
        if (m_feverIconAddRectTfm) {
            m_feverIconAddRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));
            seq.Join(engine::Tweens::Scale(m_feverIconAddRectTfm->transform(), 3.0f, 1.0f)
                         .SetEase(engine::Ease::OutQuad));
        }

        std::string title = "FEVER";
        if (ApplicationManager::isInitialized()) {
            const GameSettings& settings = ApplicationManager::config().game;
            if (settings.useUpgraders)
                title = "FEVER X" + DecimalText::Of(settings.GetFeverUpgradeValue(
                                        ApplicationManager::datas().feverUpgradeLevel()));
        }
        m_feverTitleSeq.Kill();
        engine::TweenSequence titleSeq = engine::Tweens::CreateSequence();
        if (m_feverTMP) {
            m_feverTMP->SetText(title);
            m_feverTMP->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            m_feverTMP->transform().SetLocalScale(engine::Vector3(1.0f));
            titleSeq.Insert(0.0f, engine::Tweens::PunchScale(m_feverTMP->transform(), engine::Vector3(0.1f),
                                                             0.5f, 5, 0.5f));
            titleSeq.Insert(1.5f,
                            engine::UiTweens::Fade(*m_feverTMP, 0.0f, 1.0f).SetEase(engine::Ease::Linear));
        }
        if (m_feverAddTxt) {
            m_feverAddTxt->SetText(title);
            m_feverAddTxt->SetColor(m_feverAddTxtColor);
            m_feverAddTxt->transform().SetLocalScale(engine::Vector3(1.0f));
            titleSeq.Insert(0.0f,
                            engine::UiTweens::Fade(*m_feverAddTxt, 0.0f, 0.5f).SetEase(engine::Ease::Linear));
            titleSeq.Insert(
                0.0f,
                engine::Tweens::Scale(m_feverAddTxt->transform(), 3.0f, 0.5f).SetEase(engine::Ease::OutQuad));
        }
        m_feverTitleSeq = titleSeq;
    }
    m_overlaySeq = seq;
}

} // namespace game
