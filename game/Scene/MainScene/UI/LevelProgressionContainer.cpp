/*
 * Builds the home screen's level strip in code and recolours it from the player's progress. Create
 * lays out track, previews and slots, and stores the parts of a slot at the same index in parallel
 * arrays. UpdateProgress then reuses those objects: it wraps the environment and level counters
 * into range, repaints previews when needed and restyles the slots. One tween handle is shared by
 * the refreshes, so the previous blink is killed before a new one starts.
 */
#include "game/Scene/MainScene/UI/LevelProgressionContainer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/EnviroThumbnail.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/Enviro.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kSlotHeight = 90.0f;
constexpr float kPreviewSize = 150.0f;
constexpr float kSpacing = 18.0f;

// Turns raycasts off so these purely visual images don't take pointer input from what lies beneath
// them.
engine::Image* Deco(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color) {
    engine::Image* image = UIFactory::Image(name, parent, anchor, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

// The tile and, in `ground`, its ground band.
engine::Image* Preview(const std::string& name, RectTransform* parent, Vector2 anchor, float x,
                       engine::Image*& ground) {
    engine::Image* tile =
        Deco(name, parent, anchor, {x, 0.0f}, {kPreviewSize, kPreviewSize}, Color::FromHex(UIFactory::kSky));
    tile->SetCornerRadius(40.0f);
    tile->SetOutlineWidth(8.0f);
    tile->SetOutlineColor(UIFactory::Ink());
    tile->SetBottomEdge(14.0f);
    tile->SetTopHighlight(0.35f);
    // The ground: a rounded band across the lower part, like the track seen from afar.
    ground = Deco("Ground", &tile->rectTransform(), {0.5f, 0.0f}, {0.0f, 8.0f},
                  {kPreviewSize - 16.0f, kPreviewSize * 0.42f}, Color::FromHex(UIFactory::kCream));
    // The band is 134 by 63 (150 - 16 and 150 * 0.42), so its radius of 32 rounds the ends almost
    // to half circles.
    ground->SetCornerRadius(32.0f);
    ground->SetTopHighlight(0.25f);
    return tile;
}

} // namespace

LevelProgressionContainer* LevelProgressionContainer::Create(RectTransform* parent, Vector2 anchor,
                                                             Vector2 position) {
    constexpr int32_t kSlots = 4;
    // Three normal slots, one bonus slot and three gaps: 90 * 3 + 150 + 18 * 3 = 474. The root
    // adds 190 per side for a preview and its margin, 854 in all. A second bonus slot would need
    // this sum changed.
    const float rowWidth = kSlotWidth * (kSlots - 1) + kBonusSlotWidth + kSpacing * (kSlots - 1);
    const float width = rowWidth + 2.0f * (kPreviewSize + 40.0f);
    RectTransform* root =
        UIFactory::Rect("LevelProgression", parent, anchor, position, {width, kPreviewSize});
    engine::Image* track = Deco("Track", root, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {rowWidth + 60.0f, kSlotHeight + 44.0f}, UIFactory::Ink(0.45f));
    track->SetCornerRadius((kSlotHeight + 44.0f) * 0.5f);

    std::array<engine::Image*, 2> grounds{};
    // Preview fills its `ground` argument by reference, so the grounds array has to exist before
    // this line.
    std::array<engine::Image*, 2> previews{Preview("CurrentWorld", root, {0.0f, 0.5f}, 0.0f, grounds[0]),
                                           Preview("NextWorld", root, {1.0f, 0.5f}, 0.0f, grounds[1])};

    RectTransform* row = UIFactory::Rect("Slots", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {rowWidth, kSlotHeight});
    auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(kSpacing);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The layout sizes the slots from their LayoutElement, which is why later width changes go
    // through SetPreferredSize. Without forced expansion, spare room isn't shared out among them.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, false);

    auto* strip = root->gameObject().AddComponent<LevelProgressionContainer>();
    for (int32_t i = 0; i < kSlots; ++i) {
        RectTransform* slot = UIFactory::Rect("Slot" + std::to_string(i), row, {0.0f, 1.0f}, {0.0f, 0.0f},
                                              {kSlotWidth, kSlotHeight});
        auto* cell = slot->gameObject().AddComponent<engine::LayoutElement>();
        cell->SetPreferredSize(kSlotWidth, kSlotHeight);
        engine::Image* stroke =
            Deco("Stroke", slot, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, UIFactory::Ink());
        stroke->rectTransform().StretchToParent(0.0f, 0.0f, 0.0f, 0.0f);
        stroke->SetCornerRadius(kSlotHeight * 0.5f);
        engine::Image* fill = Deco("Fill", slot, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1, 1, 1, 1});
        // The inset of 9 leaves the stroke visible as a rim. The radius shrinks with it, from 45
        // to 36, so both outlines stay concentric.
        fill->rectTransform().StretchToParent(9.0f, 9.0f, 9.0f, 9.0f);
        fill->SetCornerRadius((kSlotHeight - 18.0f) * 0.5f);
        fill->SetTopHighlight(0.35f);
        engine::Image* bonus =
            Deco("BonusIcon", slot, {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}, {1, 1, 1, 1});
        bonus->SetSprite(engine::IconFactory::Get(engine::Icon::Chest));
        bonus->SetPreserveAspect(true);
        // Built as a fresh start: the first slot current, the bonus slot wide with its icon.
        const bool bonusSlot = i == 1;
        cell->SetPreferredSize(bonusSlot ? kBonusSlotWidth : kSlotWidth, kSlotHeight);
        bonus->gameObject().SetActive(bonusSlot);
        fill->SetColor(Color::FromHex(i == 0 ? UIFactory::kYellow : 0xB9B3D6));
        // The four pushes belong together: UpdateProgress uses one index for all these arrays, and
        // that index is the slot number.
        strip->m_levelLayoutElementArray.push_back(cell);
        strip->m_strokeImgArray.push_back(stroke);
        strip->m_fillImgArray.push_back(fill);
        strip->m_bonusIconGOArray.push_back(&bonus->gameObject());
    }
    strip->m_worldPreviewImgArray = previews;
    strip->m_worldGroundImgArray = grounds;
    strip->m_fillColors = {Color::FromHex(UIFactory::kGreen), Color::FromHex(UIFactory::kYellow),
                           Color::FromHex(UIFactory::kCream), Color::FromHex(0xB9B3D6)};
    strip->m_strokeColors = {UIFactory::Ink(), Color::FromHex(0x8A4B12)};
    // Equal to the number of slots built, so the wrapped level count lands on an existing slot.
    // The bonus index below matches the slot widened in the loop.
    strip->m_levelCountPerWorld = kSlots;
    strip->m_bonusLevelIndex = 1;
    return strip;
}

// Before the application manager is initialised this does nothing, and the strip keeps its current
// look.
void LevelProgressionContainer::UpdateProgress() {
    if (!ApplicationManager::isInitialized())
        return;
    const GameDatas& datas = ApplicationManager::datas();
    UpdateProgress(datas.totalLevelDoneCount(), datas.currentEnviro(), ApplicationManager::assets().enviros);
}

void LevelProgressionContainer::UpdateProgress(int32_t totalLevelDoneCount, int32_t currentEnviro,
                                               const std::vector<Enviro>& enviros) {
    if (!enviros.empty()) {
        const auto count = static_cast<int32_t>(enviros.size());
        // The second modulo brings a negative index into range: with 5 environments, -1 gives -1,
        // then 4. The next one wraps too, so 4 is followed by 0, and a single environment appears
        // in both previews.
        const int32_t current = ((currentEnviro % count) + count) % count;
        const Enviro* shown[2] = {&enviros[static_cast<size_t>(current)],
                                  &enviros[static_cast<size_t>((current + 1) % count)]};
        // Each thumbnail is a small painted picture of its environment: sky, hills and track.
        for (size_t i = 0; i < 2; ++i) {
            engine::Image* tile = m_worldPreviewImgArray[i];
            if (!tile)
                continue;
            // A tile without a sprite is painted whatever name is remembered for it.
            if (m_worldPreviewNames[i] != shown[i]->name || !tile->sprite()) {
                m_worldPreviewNames[i] = shown[i]->name;
                tile->SetSprite(EnviroThumbnail::Create(*shown[i]));
            }
            // White replaces the sky colour given at building, which was meant for a tile without
            // a picture.
            tile->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            tile->SetTopHighlight(0.0f);
            if (m_worldGroundImgArray[i])
                m_worldGroundImgArray[i]->gameObject().SetActive(false);
        }
    }

    // Killed before the recolouring, or the endless blink would go on writing to its old slot
    // after the handle is overwritten.
    m_colorBlinkTween.Kill();
    // A count of zero or less becomes 1, which avoids a modulo by zero and makes slot 0 current.
    const int32_t perWorld = m_levelCountPerWorld > 0 ? m_levelCountPerWorld : 1;
    // With 4 levels per world, 10 levels done give 2: slots 0 and 1 are done, 2 blinks, 3 is to
    // come. At 12 the result is 0 and the strip starts over.
    const int32_t current = ((totalLevelDoneCount % perWorld) + perWorld) % perWorld;
    m_currentSlot = current;
    // The fill array sets the number of slots; the other arrays may be shorter or hold null
    // entries, hence the checks.
    for (size_t i = 0; i < m_fillImgArray.size(); ++i) {
        const auto slot = static_cast<int32_t>(i);
        const bool bonus = slot == m_bonusLevelIndex;
        if (i < m_levelLayoutElementArray.size() && m_levelLayoutElementArray[i])
            m_levelLayoutElementArray[i]->SetPreferredSize(bonus ? kBonusSlotWidth : kSlotWidth, kSlotHeight);
        if (i < m_strokeImgArray.size() && m_strokeImgArray[i]) {
            const size_t kind = bonus ? 1 : 0;
            if (m_strokeSpriteArray[kind])
                m_strokeImgArray[i]->SetSprite(m_strokeSpriteArray[kind]);
            m_strokeImgArray[i]->SetColor(m_strokeColors[kind]);
        }
        if (i < m_bonusIconGOArray.size() && m_bonusIconGOArray[i])
            m_bonusIconGOArray[i]->SetActive(bonus);

        engine::Image* fill = m_fillImgArray[i];
        if (!fill)
            continue;
        if (slot < current) {
            fill->SetColor(m_fillColors[0]);
        } else if (slot > current) {
            fill->SetColor(m_fillColors[3]);
        } else {
            // Set before the tween is made, since the blink is given only its target and runs from
            // the fill's present colour.
            fill->SetColor(m_fillColors[1]);
            m_colorBlinkTween = engine::UiTweens::ToColor(*fill, m_fillColors[2], kBlinkDuration)
                                    .SetEase(engine::Ease::Linear)
                                    .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void LevelProgressionContainer::OnDestroy() {
    // The blink loops without end, so it has to be stopped here before the image it colours goes
    // away.
    m_colorBlinkTween.Kill();
}

} // namespace game
