// One environment: the look of a level (sky, ground tints, teeth) and the templates its track is built
// from. Templates, effects and pictures are referenced by name; the content code resolves them.
// Each green-paste item has a per-platform pair; the game uses the Android one everywhere.
#pragma once

#include "engine/core/Math.h"
#include "game/core/MaterialData.h"
#include "game/core/SkyboxMaterial.h"

#include <string>
#include <vector>

namespace game {

struct Enviro {
    // Name of the environment in messages and tools (not shown in play).
    std::string name;
    std::string thumbnail;
    std::string whiteToothPastePrefab;
    std::string greenToothPastePrefabIOS;
    std::string greenToothPastePrefabAndroid;
    MaterialData cleanTeethMaterial;
    std::vector<std::string> normalHeadsPrefab;
    std::vector<std::string> monsterHeadsPrefab;
    SkyboxMaterial skyBox;
    std::string decorPrefab;
    // Sky colours in fever (top, horizon, bottom).
    std::vector<engine::Color> feverSkyboxColors;
    engine::Color groundColor;
    engine::Color groundBorderColor;
    std::string greenTrailfxAndroid;
    std::string greenTrailfxIOS;
    std::string toothpasteTrailfx;
    std::string pasteWhite;
    std::string pasteGreenIOS;
    std::string pasteGreenAndroid;

    const std::string& greenToothPastePrefab() const { return greenToothPastePrefabAndroid; }
    const std::string& wrongTrailfx() const { return greenTrailfxAndroid; }
    const std::string& pasteGreen() const { return pasteGreenAndroid; }
};

} // namespace game
