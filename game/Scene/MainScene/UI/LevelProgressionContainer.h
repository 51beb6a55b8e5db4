// The level progress strip of the home screen: one slot per level of the current group, the slots done,
// the current one blinking and the ones to come, between a preview of the current environment and of
// the next one.
//
// UpdateProgress (the home screen calls it each time it shows, unless fast progression is on): with
// b = totalLevelDoneCount modulo m_levelCountPerWorld, slots before b take m_fillColors[0], slot b takes
// [1] and blinks toward [2] and back (0.7 s each way, linear, for ever), slots after b take [3]. The
// bonus slot (m_bonusLevelIndex) is wider, has the bonus outline and shows its bonus icon.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class LayoutElement;
class RectTransform;
} // namespace engine

namespace game {

struct Enviro;

class LevelProgressionContainer : public engine::Behaviour {
public:
    // Builds the strip (m_levelCountPerWorld slots) pinned at `anchor` of `parent` at `position`.
    static LevelProgressionContainer* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                             engine::Vector2 position);

    // Preferred widths of the slots, canvas units.
    static constexpr float kSlotWidth = 90.0f;
    static constexpr float kBonusSlotWidth = 150.0f;
    static constexpr float kBlinkDuration = 0.7f;

    // Authored parts, one entry per slot.
    std::vector<engine::LayoutElement*> m_levelLayoutElementArray;
    std::vector<engine::GameObject*> m_bonusIconGOArray;
    std::vector<engine::Image*> m_fillImgArray;
    std::vector<engine::Image*> m_strokeImgArray;
    // [0] the current environment, [1] the next: a tile showing a small painted picture of it
    // (EnviroThumbnail). The ground band is the tile's look before the first refresh.
    std::array<engine::Image*, 2> m_worldPreviewImgArray{};
    std::array<engine::Image*, 2> m_worldGroundImgArray{};
    // [0] done, [1] current, [2] current blink target, [3] to come.
    std::array<engine::Color, 4> m_fillColors{};
    // Outline pictures: [0] normal slot, [1] bonus slot (null keeps the drawn outline).
    std::array<std::shared_ptr<const engine::Sprite>, 2> m_strokeSpriteArray{};
    // Outline tints of the same two kinds of slot.
    std::array<engine::Color, 2> m_strokeColors{};
    int32_t m_levelCountPerWorld = 4;
    int32_t m_bonusLevelIndex = 1;

    // From the player data and the catalog.
    void UpdateProgress();
    // The same from given values (`enviros` may be empty: the previews keep their look).
    void UpdateProgress(int32_t totalLevelDoneCount, int32_t currentEnviro,
                        const std::vector<Enviro>& enviros);

    // The slot that blinks, or -1 before the first refresh.
    int32_t currentSlot() const { return m_currentSlot; }
    bool isBlinking() const { return m_colorBlinkTween.IsActive(); }

    void OnDestroy() override;

private:
    engine::TweenHandle m_colorBlinkTween;
    // The environments the thumbnails were painted for, so a refresh repaints only on a change.
    std::array<std::string, 2> m_worldPreviewNames{};
    int32_t m_currentSlot = -1;
};

} // namespace game
