// The small animated icon of a skin collectible: shown in the run's HUD when the player picks one up,
// and again on the win panel just before the skin popup opens. Times are seconds of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace game {

class UIParticleBurst;

class SkinCollectibleIcon : public engine::Behaviour {
public:
    // Builds the icon under `parent` (pinned at `anchor`, offset `position`, `size` layout units).
    static SkinCollectibleIcon* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                       engine::Vector2 position, float size);

    // Invisible at once: plate and icon at scale 0, the glow ready to flash.
    void HideIconInstantInHUD();
    // Pops the plate and the icon in (1 s, elastic) while the glow grows and fades; plays the particles.
    void ShowIconInHUD();
    // Fades the whole icon out over 1 s.
    void HideIconInWinPanel();

    float alpha() const;
    bool isShowing() const;

    void OnDestroy() override;

private:
    engine::CanvasGroup* m_canvasGroup = nullptr;
    engine::RectTransform* m_backRectTfm = nullptr;
    engine::RectTransform* m_iconRectTfm = nullptr;
    engine::Image* m_iconAdd = nullptr;
    UIParticleBurst* m_showPS = nullptr;
    engine::TweenHandle m_showSeq;
    engine::TweenHandle m_fadeTween;
};

} // namespace game
