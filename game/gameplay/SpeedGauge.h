// The gauge display of the incremental speed level: a bar that fills from level 1 (empty) to
// m_maxSpeed (full, with a "MAX" badge), a "SPEED X<n>" label whose font grows with the level, and at a
// cannon finisher a "CANNON POWER X<n>" label moved to the cannon's place. The labels show at least X1:
// a reset's level 0 is kept (lastPower, the fill) but reads as the speed a run starts at.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class SpeedGauge : public engine::Behaviour {
public:
    // A font by intensity; the engine has one typeface, so an entry is a size and a colour.
    struct FontStyle {
        float size = 60.0f;
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Authored.
    engine::Transform* m_titleParent = nullptr;
    engine::Transform* m_cannonTxtParent = nullptr;
    engine::Text* m_tmp = nullptr;
    engine::RectTransform* m_speedRectTfm = nullptr;
    std::vector<FontStyle> m_fontAssetArray;
    engine::Image* m_gaugeFill = nullptr;
    engine::Graphic* m_maxRawImg = nullptr;
    engine::Text* m_maxText = nullptr;
    engine::Text* m_cannonTmp = nullptr;
    int32_t m_maxSpeed = 9;

    void UpdateSpeed(int32_t level, bool animated);
    void OnReachFinisher();

    int32_t lastPower() const { return m_lastPower; }
    // The fill asked for by the last update: (level - 1) / (m_maxSpeed - 1), not clamped.
    float targetFill() const { return m_targetFill; }
    // The index into m_fontAssetArray used by the last update.
    int32_t fontIndex() const { return m_fontIndex; }

    // The rect that carries the label around: m_speedRectTfm, else the label's own area.
    engine::RectTransform& LabelRect() const;
    static engine::RectTransform& AreaOf(engine::Text& text);

    void OnEnable() override;

private:
    int32_t m_lastPower = 1;
    float m_targetFill = 0.0f;
    int32_t m_fontIndex = 0;
    engine::TweenHandle m_fillTween;
    engine::TweenHandle m_badgeTween;
    engine::TweenHandle m_punchTween;
};

} // namespace game
