/*
 * Walks the step list once with a running z that starts at the anchor, and records one placement
 * per step. Choose sets template and position from the authored type; Lay then settles which kind
 * stands there and subtracts the distance GapAfter gives for it. No state outlives a call, so the
 * level can lay the track again with a longer placedKinds.
 */
#include "game/gameplay/TrackLayout.h"

#include "game/core/GameSettings.h"

namespace game {

namespace {

constexpr float kCollectibleX = -0.75f;
constexpr float kCollectibleHeightOffset = 1.3f;

engine::Vector3 CollectiblePosition(const LevelGpe& step, float z) {
    return engine::Vector3(kCollectibleX, step.CollectibleHigh + kCollectibleHeightOffset, z);
}

// The template `step` places at track z `z` (empty: nothing) and where it stands.
void Choose(const LevelGpe& step, const TrackLayout::Input& input, const GameSettings& settings, float z,
            TrackLayout::Placement& place) {
    const TrackLayout::Templates& t = input.templates;
    const engine::Vector3 onTrack(input.anchor.x, input.anchor.y, z);
    switch (step.gpeType) {
    case GpeType::MonsterHead:
        place.templateName = t.monsterHead;
        place.position = onTrack;
        return;
    case GpeType::NormalHead:
        place.templateName = t.normalHead;
        place.position = onTrack;
        return;
    case GpeType::WhiteToothpaste:
        place.templateName = t.whiteToothPaste;
        place.position = onTrack;
        return;
    case GpeType::GreenToothPaste:
        place.templateName = t.greenToothPaste;
        place.position = onTrack;
        return;
    case GpeType::Obstacle:
        place.templateName = t.obstacle;
        place.position = engine::Vector3(0.0f, 0.0f, z);
        return;
    case GpeType::CollectiblFinisher:
        place.templateName = t.collectibleFinisher;
        place.position = CollectiblePosition(step, z);
        return;
    case GpeType::SkinCollectible:
        // Without a template the step still gets a position, but no kind and so no gap, unless
        // placedKinds supplies one.
        if (settings.useSkinCollectible && input.skinsLeft)
            place.templateName = t.skinCollectible;
        place.position = CollectiblePosition(step, z);
        return;
    case GpeType::FinisherTooth:
        place.position = onTrack;
        return;
    }
}

} // namespace

TrackLayout TrackLayout::Lay(const std::vector<LevelGpe>& steps, const GameSettings& settings,
                             const Input& input) {
    TrackLayout layout;
    layout.placements.reserve(steps.size());
    float z = input.anchor.z;
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelGpe& step = steps[i];
        Placement place;
        place.z = z;
        Choose(step, input, settings, z, place);
        // An entry wins even when it is empty: the step then counts as holding nothing, whatever
        // its template name says. Steps beyond the list fall back to their authored type.
        if (i < input.placedKinds.size())
            place.kind = input.placedKinds[i];
        else if (!place.templateName.empty())
            place.kind = step.gpeType;
        // Uses z before this step's gap is taken off, and applies even when the step itself holds
        // nothing.
        if (step.collectibleLinkToGpe)
            place.linkedCollectible = CollectiblePosition(step, z);
        if (place.kind) {
            // The next step is judged by its authored type, even where placedKinds names another
            // kind for it.
            const LevelGpe* next = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
            place.gap = GapAfter(*place.kind, next, settings);
            // From an anchor z of 10, gaps of 4 and 6 put two steps at 10 and 6 and endZ at 0.
            z -= place.gap;
        }
        layout.placements.push_back(std::move(place));
    }
    layout.endZ = z;
    return layout;
}

float TrackLayout::GapAfter(GpeType placed, const LevelGpe* next, const GameSettings& s) {
    // Heads are the one case that looks ahead; a null next takes the small head gap.
    if (IsHead(placed))
        return next && IsToothPaste(next->gpeType) ? s.offsetBetweenToothPaste : s.smallOffsetBetweenHeads;
    if (placed == GpeType::Obstacle)
        return s.offsetBetweenObstacle;
    return s.offsetBetweenToothPaste;
}

} // namespace game
