/*
 * Draws a random track during level set-up and passes it to the ordinary Level set-up as if it had
 * been authored. The drawn track is also kept whole, so track() can still tell which group each
 * step belongs to.
 */
#include "game/gameplay/GeneratedLevel.h"

#include "engine/core/Random.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/gameplay/GeneratedTrack.h"

namespace game {

const GeneratedTrack& GeneratedLevel::track() const {
    // Returned until InitLevel has run, so callers get an empty track rather than a null
    // reference.
    static const GeneratedTrack kNone;
    return m_track ? *m_track : kNone;
}

void GeneratedLevel::InitLevel() {
    GeneratedTrack::Params params;
    params.elementCount = m_elementToInstantiateCount;
    // The spacing is a head count: 5 to 8 puts successive toothpastes 6 to 9 steps apart.
    params.minHeads = m_minSpaceBetweenToothPast;
    params.maxHeads = m_maxSpaceBetweenToothPast;
    params.minTongueOut = m_minTongueOutCount;
    params.maxTongueOut = m_maxTongueOutCount;
    params.luckHumanWithWhite = m_luckHumanWithWhiteToothpaste;
    params.luckMonsterWithGreen = m_luckZombieWithShit;

    GeneratedTrack::Templates templates;
    if (ApplicationManager::isInitialized()) {
        const GameAssets& assets = ApplicationManager::assets();
        templates.whiteToothPaste = assets.whiteToothPastePrefab();
        templates.greenToothPaste = assets.greenToothPastePrefab();
        templates.normalHeads = assets.normalHeadsPrefab();
        templates.monsterHeads = assets.monsterHeadsPrefab();
    }
    auto drawn = std::make_shared<GeneratedTrack>(
        GeneratedTrack::Build(params, templates, random ? *random : engine::Random::Shared()));
    // Copied before the move empties drawn, and before Level::InitLevel, which must start with the
    // steps in place.
    m_gpeElementsArray = drawn->steps;
    m_stepTemplates = drawn->templates;
    m_track = std::move(drawn);
    Level::InitLevel();
}

} // namespace game
