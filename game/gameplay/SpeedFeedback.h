// The text display of the incremental speed level: "SPEED X<n>" growing in size and colour with the
// level, replaced by a "MAX" badge (with a white flash) once the level reaches m_maxSpeed. A reset's level
// 0 reads "SPEED X1", the speed a run starts at.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class SpeedFeedback : public engine::Behaviour {
public:
    // A font by intensity: the engine has one typeface, so an entry is a colour (sizes come from the
    // min / max font sizes).
    struct FontStyle {
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Authored: [0] the label, [1] its copy drawn with it (outline layer or white flash).
    std::array<engine::Text*, 2> m_speedTMP{nullptr, nullptr};
    engine::RectTransform* m_speedRectTfm = nullptr;
    std::vector<FontStyle> m_fontAssetArray;
    float m_maxSpeed = 9.0f;
    float m_minFontSize = 60.0f;
    float m_maxFontSize = 90.0f;
    engine::RectTransform* m_speedMaxRectTfm = nullptr;
    engine::Text* m_speedMaxWhiteTxt = nullptr;
    // The flash colour as authored; Awake builds m_txtColors from it.
    engine::Color m_flashColor{1.0f, 1.0f, 1.0f, 1.0f};

    void UpdateSpeed(int32_t level, bool animated);

    int32_t fontIndex() const { return m_fontIndex; }
    float fontSize() const { return m_fontSize; }
    bool labelShown() const { return m_labelShown; }
    bool badgeShown() const { return m_badgeShown; }

    void Awake() override;
    void OnEnable() override;

private:
    // [0] the flash colour with alpha 0, [1] the flash colour as authored.
    std::array<engine::Color, 2> m_txtColors{};
    int32_t m_fontIndex = 0;
    float m_fontSize = 60.0f;
    bool m_labelShown = true;
    bool m_badgeShown = false;
    engine::TweenHandle m_labelPunch;
    engine::TweenHandle m_badgePunch;
    engine::TweenHandle m_flashSeq;
};

} // namespace game
