/*
 * Shows the speed level as a growing text label that gives way to a badge at the top level. Each
 * call of UpdateSpeed first puts the display into its resting state for that level, then starts
 * animations if asked. The tween handles are kept so that the next call can stop whatever is still
 * running. Awake has to prepare the flash colours before the first update uses them.
 */
#include "game/gameplay/SpeedFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

namespace game {

void SpeedFeedback::Awake() {
    engine::Color clear = m_flashColor;
    clear.a = 0.0f;
    m_txtColors = {clear, m_flashColor};
}

void SpeedFeedback::OnEnable() {
    // Enabling returns the display to the starting level without animation, which also stops
    // tweens left from before.
    UpdateSpeed(1, false);
}

void SpeedFeedback::UpdateSpeed(int32_t level, bool animated) {
    const float levelF = static_cast<float>(level);
    // Taken before the flag is overwritten, so the flash below plays only when the badge appears:
    // from 8 to 9 with a maximum of 9, but not from 9 to 10.
    const bool badgeWasShown = m_badgeShown;
    m_labelShown = levelF < m_maxSpeed;
    m_badgeShown = levelF >= m_maxSpeed;
    if (m_speedRectTfm)
        m_speedRectTfm->gameObject().SetActive(m_labelShown);
    if (m_speedMaxRectTfm)
        m_speedMaxRectTfm->gameObject().SetActive(m_badgeShown);

    // With a maximum of 9, level 5 gives about 0.56, hence a size near 76.7 between 60 and 90. A
    // maximum of zero or less gives 1 and avoids the division.
    const float t = m_maxSpeed > 0.0f ? std::clamp(levelF / m_maxSpeed, 0.0f, 1.0f) : 1.0f;
    // Scales to the last index, not the count, so t = 1 still lands inside the array.
    m_fontIndex = m_fontAssetArray.empty()
                      ? 0
                      : engine::math::RoundToEven(static_cast<float>(m_fontAssetArray.size() - 1) * t);
    m_fontSize = m_minFontSize + (m_maxFontSize - m_minFontSize) * t;
    // A reset's level 0 reads as the speed a run starts at: the label never shows less than X1.
    const std::string text = "SPEED X" + std::to_string(std::max(level, 1));
    for (engine::Text* label : m_speedTMP) {
        if (!label)
            continue;
        label->SetText(text);
        label->SetFontSize(m_fontSize);
    }
    // Only the first text takes the colour; its copy keeps its own.
    if (m_speedTMP[0] && !m_fontAssetArray.empty())
        m_speedTMP[0]->SetColor(m_fontAssetArray[static_cast<size_t>(m_fontIndex)].color);

    // The tweens are stopped before scales and colour are reset, or a running one could overwrite
    // the resting values on its next tick.
    m_labelPunch.Kill();
    m_badgePunch.Kill();
    m_flashSeq.Kill();
    if (m_speedRectTfm)
        m_speedRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));
    if (m_speedMaxRectTfm)
        m_speedMaxRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));
    if (m_speedMaxWhiteTxt) {
        m_speedMaxWhiteTxt->SetColor(m_txtColors[0]);
        m_speedMaxWhiteTxt->transform().SetLocalScale(engine::Vector3(1.0f));
    }

    if (!animated)
        return;
    if (m_labelShown) {
        if (m_speedRectTfm)
            m_labelPunch = engine::Tweens::PunchScale(m_speedRectTfm->transform(), engine::Vector3(0.07f),
                                                      0.3f, 5, 0.5f);
    } else if (!badgeWasShown) {
        if (m_speedMaxRectTfm)
            m_badgePunch = engine::Tweens::PunchScale(m_speedMaxRectTfm->transform(), engine::Vector3(0.12f),
                                                      0.3f, 5, 0.5f);
        if (m_speedMaxWhiteTxt) {
            // The fade starts from the current alpha, which was just reset to 0, so the opaque
            // colour has to be put back first. Fade and growth then run side by side.
            m_speedMaxWhiteTxt->SetColor(m_txtColors[1]);
            m_flashSeq =
                engine::Tweens::CreateSequence()
                    .Join(
                        engine::UiTweens::Fade(*m_speedMaxWhiteTxt, 0.0f, 0.5f).SetEase(engine::Ease::Linear))
                    .Join(engine::Tweens::Scale(m_speedMaxWhiteTxt->transform(), 2.0f, 0.5f)
                              .SetEase(engine::Ease::OutQuad));
        }
    }
}

} // namespace game
