#include "game/gameplay/TextRewardCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string TextRewardCounter::RewardTextFor(const std::vector<TextReward>& rewards, int32_t streak) {
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
        if (it->comboCount == streak)
            return it->rewardText;
    }
    return {};
}

std::string TextRewardCounter::RewardTextFor(int32_t streak) {
    if (!ApplicationManager::isInitialized())
        return {};
    return RewardTextFor(ApplicationManager::config().game.textReward, streak);
}

std::string TextRewardCounter::CheckReward() const {
    const Level* level = GameManager::LiveLevel();
    if (!level)
        level = gameObject().GetComponentInParent<Level>();
    return RewardTextFor(level ? level->CounterReward() : 0);
}

void TextRewardCounter::SetRewardTxt() {
    WorldLabel* label =
        WorldLabel::Create(transform(), CheckReward(), kFontSize, engine::Color::FromHex(UIFactory::kYellow));
    label->SetWorldOffset({0.0f, m_popCounterWorldHeight, 0.0f});
    // Screen-space labels always face the camera; the pop only tilts it a little.
    const float tilt = engine::Random::Shared().Range(0.0f, kMaxTilt);
    label->SetRotation(tilt);
    // The word pops in the band under the track's middle, where the heads already brushed go by: it
    // never covers the heads coming or leaves the screen, and it fits there at its full size.
    const engine::Rect zone = WordZone();
    // Room for the rise is kept at the top of the zone, and the box is measured at its full size.
    engine::Rect start = zone;
    start.height = std::max(zone.height - m_popCounterYOffSet, 0.0f);
    label->SetZone(start, m_popCounterScale);
    // A long word is made smaller until its turned box at full size fits the zone's width and, with the
    // rise, its height. A word's width does not follow its font size exactly: measure after each change.
    const float c = std::cos(glm::radians(tilt));
    const float sn = std::sin(glm::radians(tilt));
    for (int pass = 0; pass < 4; ++pass) {
        const float size = label->text().fontSize();
        const float w = label->text().preferredWidth() * m_popCounterScale;
        const float h = size * WorldLabel::kLineHeight * m_popCounterScale;
        const float over = std::max((w * c + h * sn) / zone.width, (w * sn + h * c) / start.height);
        if (!(over > 1.0f))
            break;
        label->SetFontSize(size / over * 0.98f);
    }
    label->Place();
    m_lastLabel = label;

    engine::Tweens::Scale(label->rect().transform(), m_popCounterScale, 0.5f);
    engine::UiTweens::Fade(label->text(), 0.0f, 0.5f).SetDelay(0.75f).SetEase(engine::Ease::Linear);
    engine::Tweens::To(
        *label, [label] { return label->localOffset(); },
        [label](const engine::Vector2& offset) { label->SetLocalOffset(offset); },
        engine::Vector2(0.0f, m_popCounterYOffSet), m_popCounterTimer)
        .SetEase(engine::Ease::Linear)
        .OnComplete([label] { label->Destroy(); });
}

engine::Rect TextRewardCounter::WordZone() {
    const engine::Rect safe = WorldLabel::SafeZone(0.0f);
    const float margin = WorldLabel::kScreenMargin;
    return {safe.x + margin, safe.y + margin, safe.width - 2.0f * margin, safe.height / 3.0f - 2.0f * margin};
}

WorldLabel* TextRewardCounter::lastLabel() const {
    return m_lastLabel.Get();
}

} // namespace game
