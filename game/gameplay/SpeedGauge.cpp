/*
 * Drives the speed gauge: a fill bar, a label styled by level, a badge for the top level and the
 * move of the label to the cannon at the finisher. UpdateSpeed handles the first three and
 * remembers the level, which the finisher sequence later shows as cannon power. That sequence
 * moves and scales the same texts across several frames, and OnEnable puts them back under the
 * title for the next use.
 */
#include "game/gameplay/SpeedGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component)
        component->gameObject().SetActive(shown);
}

// Moves `rect` under `parent` keeping where it is on screen, so it can then slide to the new place.
void Reparent(engine::RectTransform& rect, engine::Transform& parent) {
    // The position has to be read before the parent changes, since SetParent is told not to
    // preserve it.
    engine::Vector3 before = rect.transform().position();
    rect.transform().SetParent(&parent, false);
    engine::Canvas* canvas = rect.rootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // World distance is turned into canvas units: 100 across at a scale factor of 2 becomes an
    // anchored offset of 50. Without a canvas, or with a scale of zero, the distance is used as it
    // is.
    engine::Vector3 offset = (before - parent.position()) / (scale > 0.0f ? scale : 1.0f);
    rect.SetAnchoredPosition({offset.x, offset.y});
}

// The gauge is held by reference across the waits, so it must outlive the sequence.
engine::Sequence ReachFinisherSequence(SpeedGauge& gauge) {
    co_await engine::NextFrame();
    const Level* level = GameManager::LiveLevel();
    engine::Text* label = gauge.m_tmp;
    engine::Text* cannon = gauge.m_cannonTmp;
    // The move is skipped unless the level has this finisher and the parent and both texts are
    // set. LabelRect may dereference the label, so the null test comes before it.
    if (level && level->canonFinisherOnceInTwo() && gauge.m_cannonTxtParent && label && cannon) {
        engine::RectTransform& labelRect = gauge.LabelRect();
        engine::RectTransform& cannonRect = SpeedGauge::AreaOf(*cannon);
        Reparent(labelRect, *gauge.m_cannonTxtParent);
        Reparent(cannonRect, *gauge.m_cannonTxtParent);
        // Both areas slide from where Reparent left them to the same anchored point, meeting there
        // as the label grows.
        engine::UiTweens::AnchorPos(labelRect, {0.0f, 0.0f}, 0.6f).SetEase(engine::Ease::InQuad);
        engine::UiTweens::AnchorPos(cannonRect, {0.0f, 0.0f}, 0.6f).SetEase(engine::Ease::InQuad);
        engine::Tweens::Scale(labelRect.transform(), 2.6f, 0.6f).SetEase(engine::Ease::InQuad);
        // Matches the length of the three tweens above; change them together, or the label is
        // swapped for the cannon text before or after it arrives.
        co_await engine::Seconds(0.6f);

        label->gameObject().SetActive(false);
        cannon->gameObject().SetActive(true);
        cannon->SetAlpha(1.0f);
        cannon->SetText("CANNON\nPOWER X" + std::to_string(std::max(gauge.lastPower(), 1)));
        engine::Tweens::PunchScale(cannon->transform(), engine::Vector3(0.5f), 0.3f, 5, 0.5f);
        co_await engine::Seconds(1.0f);
    }
    // Outside the condition, so the cannon text is also faded when the move was skipped. The
    // sequence ends without waiting for the fade.
    if (cannon)
        engine::UiTweens::Fade(*cannon, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
}

} // namespace

engine::RectTransform& SpeedGauge::AreaOf(engine::Text& text) {
    engine::RectTransform& rect = text.rectTransform();
    // A label stretched over its parent moves with that parent.
    const bool stretched = rect.anchorMin() != rect.anchorMax();
    engine::RectTransform* parent = rect.parentRect();
    return stretched && parent ? *parent : rect;
}

engine::RectTransform& SpeedGauge::LabelRect() const {
    // Needs m_tmp when m_speedRectTfm is not set; callers test the label first.
    return m_speedRectTfm ? *m_speedRectTfm : AreaOf(*m_tmp);
}

void SpeedGauge::OnEnable() {
    if (m_tmp && m_titleParent) {
        engine::RectTransform& rect = LabelRect();
        // Undoes the finisher's changes: parent, offset and scale all have to be restored, as the
        // sequence leaves the label enlarged under the cannon.
        rect.transform().SetParent(m_titleParent, false);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.transform().SetLocalScale(engine::Vector3(1.0f));
    }
    if (m_cannonTmp && m_titleParent) {
        engine::RectTransform& rect = AreaOf(*m_cannonTmp);
        rect.transform().SetParent(m_titleParent, false);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.transform().SetLocalScale(engine::Vector3(1.0f));
    }
    SetShown(m_cannonTmp, false);
    SetShown(m_tmp, true);
    UpdateSpeed(1, false);
}

void SpeedGauge::UpdateSpeed(int32_t level, bool animated) {
    m_lastPower = level;
    // Counts the steps from level 1 to the top, and at least 1 so that a maximum of 1 does not
    // divide by zero. With a maximum of 9, level 1 is empty, level 5 is half and level 9 is full.
    const float span = static_cast<float>(std::max(m_maxSpeed - 1, 1));
    // Kept unclamped: level 0 gives a negative value and levels past the top exceed 1, so each use
    // below clamps it.
    m_targetFill = static_cast<float>(level - 1) / span;

    m_fillTween.Kill();
    if (m_gaugeFill) {
        const float shown = std::clamp(m_targetFill, 0.0f, 1.0f);
        if (animated)
            m_fillTween = engine::UiTweens::Fill(*m_gaugeFill, shown, 0.5f);
        else
            m_gaugeFill->SetFillAmount(shown);
    }

    // The badge (image and text together) comes in at the top level and goes when the level drops.
    if (m_maxText) {
        const float badgeAlpha = m_maxText->alpha();
        // -1 means no change: the badge is left alone when its alpha already fits the level, and a
        // fade in progress is not restarted by each further update.
        float target = -1.0f;
        float duration = 0.0f;
        if (level >= m_maxSpeed && badgeAlpha <= 0.0f) {
            target = 1.0f;
            duration = 1.0f;
        } else if (level < m_maxSpeed && badgeAlpha > 0.0f) {
            target = 0.0f;
            duration = 0.5f;
        }
        if (target >= 0.0f) {
            // Stopped only when there is a new target, and before either branch, so that an old
            // fade cannot write over the new alpha.
            m_badgeTween.Kill();
            if (animated) {
                engine::TweenSequence seq = engine::Tweens::CreateSequence();
                seq.Join(engine::UiTweens::Fade(*m_maxText, target, duration).SetEase(engine::Ease::Linear));
                if (m_maxRawImg)
                    seq.Join(
                        engine::UiTweens::Fade(*m_maxRawImg, target, duration).SetEase(engine::Ease::Linear));
                m_badgeTween = seq;
            } else {
                m_maxText->SetAlpha(target);
                if (m_maxRawImg)
                    m_maxRawImg->SetAlpha(target);
            }
        }
    }

    // A reset's level 0 reads as the speed a run starts at: the label never shows less than X1.
    const std::string text = "SPEED X" + std::to_string(std::max(level, 1));
    if (!m_fontAssetArray.empty()) {
        const float t = std::clamp(m_targetFill, 0.0f, 1.0f);
        // Halves round to the even index: with six styles, t = 0.5 gives 2.5 and picks index 2.
        m_fontIndex = engine::math::RoundToEven(t * static_cast<float>(m_fontAssetArray.size() - 1));
    } else {
        m_fontIndex = 0;
    }
    if (m_tmp) {
        m_tmp->SetText(text);
        if (!m_fontAssetArray.empty()) {
            const FontStyle& style = m_fontAssetArray[static_cast<size_t>(m_fontIndex)];
            m_tmp->SetFontSize(style.size);
            m_tmp->SetColor(style.color);
        }
    }

    // The punch goes to the label's area when there is one, so what lies under it scales along;
    // otherwise to the text itself.
    engine::Transform* punched =
        m_speedRectTfm ? &m_speedRectTfm->transform() : (m_tmp ? &m_tmp->transform() : nullptr);
    if (punched) {
        m_punchTween.Kill();
        // Back to full size before a new punch, or quick updates would start from a scale caught
        // halfway and drift.
        punched->SetLocalScale(engine::Vector3(1.0f));
        if (animated)
            m_punchTween = engine::Tweens::PunchScale(*punched, engine::Vector3(0.07f), 0.3f, 5, 0.5f);
    }
}

void SpeedGauge::OnReachFinisher() {
    // Returns at once; the sequence carries on over the following frames.
    StartSequence(ReachFinisherSequence(*this));
}

} // namespace game
