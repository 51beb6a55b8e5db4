// A launched application with a small catalog and fixture templates for the run: heads, pickups, an
// obstacle, collectibles and a finish line (plain objects with a GpeElement of their kind), and a level
// recipe that builds an anchor at z = -6, an element parent and a toothbrush object (its ToothBrush
// disabled, so tests move the brush by hand). The game manager lives in the scene.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelList.h"
#include "game/gameplay/ToothBrush.h"

#include <string>
#include <vector>

namespace testing_support {

// Prepares everything a run test needs and undoes it afterwards. The constructor only fills data:
// the catalog, one environment, the settings, the named templates and the level recipe. Nothing is
// launched until a test calls Start, which also creates the game manager. BuildLevel uses that
// manager, so it has to come after Start. The template library, the level list and the analytics
// capture are shared by the whole process, so the destructor empties them for the next test.
class RunFixture : public ApplicationManagerFixture {
protected:
    // Tests can still change assets, config or the registered templates after this constructor,
    // because Launch runs later, in Start.
    RunFixture() {
        using game::ClaimType;
        game::UnlockableContent brush0{game::UnlockableContentType::ToothBrush, ClaimType::Shop, "b0",
                                       "Brush0"};
        game::UnlockableContent brush1{game::UnlockableContentType::ToothBrush, ClaimType::Shop, "b1",
                                       "Brush1"};
        // Content is grouped by slot: brushes in 0, the cannon in 1 and monster heads in 2. Two
        // brushes give a test a second one to switch to.
        assets.unlockableContentInfoArray[0].unlockableContentArray = {brush0, brush1};
        assets.unlockableContentInfoArray[1].unlockableContentArray = {
            {game::UnlockableContentType::Cannon, ClaimType::Shop, "c0", "Cannon0"}};
        // All three heads are in the catalog and have a template, yet the environment below lists
        // only MonsterA. A test can therefore tell a head taken from the catalog from one taken
        // from the environment.
        for (const char* head : {"MonsterA", "MonsterB", "MonsterC"})
            assets.unlockableContentInfoArray[2].unlockableContentArray.push_back(
                {game::UnlockableContentType::ZombieHead, ClaimType::Shop, "icon", head});

        // The prefab names set from here on must be spelled exactly as in the registrations
        // further down, since a plain string is the only link between an asset entry and its
        // template.
        game::Enviro& enviro = assets.enviros[0];
        enviro.normalHeadsPrefab = {"NormalA"};
        enviro.monsterHeadsPrefab = {"MonsterA"};
        enviro.whiteToothPastePrefab = "White";
        enviro.greenToothPastePrefabAndroid = "Green";
        // No two colours in this setup are equal, so a colour read back from the scene points to
        // one single entry.
        enviro.skyBox.skyColors = {engine::Color(0.1f, 0.2f, 0.3f, 1.0f),
                                   engine::Color(0.4f, 0.5f, 0.6f, 1.0f),
                                   engine::Color(0.7f, 0.8f, 0.9f, 1.0f)};
        enviro.feverSkyboxColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                    engine::Color(0, 0, 1, 1)};
        enviro.groundColor = engine::Color(0.2f, 0.6f, 0.2f, 1.0f);
        enviro.groundBorderColor = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
        assets.obstaclePrefab = "Obstacle";
        assets.collectibleFinisher = "Collectible";
        assets.skinCollectible = "Skin";
        assets.finishingLinePrefab = "FinishLine";
        assets.finishLineFX = "FinishLineFX";

        game::GameSettings& s = config.game;
        // The three offsets differ, so a measured gap of 1, 3 or 7 tells which one was applied.
        s.smallOffsetBetweenHeads = 1.0f;
        s.offsetBetweenToothPaste = 3.0f;
        s.offsetBetweenObstacle = 7.0f;
        // The limit of 1.2 is not a multiple of the 0.5 step. A bonus that grows by whole steps
        // passes 0.5 and 1.0 and would then reach 1.5, so a cap at 1.2 shows up in the value.
        s.incrementalTime = 1.0f;
        s.incrementalValue = 0.5f;
        s.maxIncrementalBonusSpeed = 1.2f;

        RegisterElement("NormalA", game::GpeType::NormalHead);
        for (const char* head : {"MonsterA", "MonsterB", "MonsterC"})
            RegisterElement(head, game::GpeType::MonsterHead);
        RegisterElement("White", game::GpeType::WhiteToothpaste);
        RegisterElement("Green", game::GpeType::GreenToothPaste);
        RegisterElement("Obstacle", game::GpeType::Obstacle);
        RegisterElement("Collectible", game::GpeType::CollectiblFinisher);
        RegisterElement("Skin", game::GpeType::SkinCollectible);
        // The finish line and its effect need no component. An empty builder is enough for their
        // names to be found in the library.
        library().Register("FinishLine", [](engine::GameObject&) {});
        library().Register("FinishLineFX", [](engine::GameObject&) {});
        // The recipe is stored here and run later, so it captures nothing and takes all it needs
        // from its two arguments.
        library().SetLevelRecipe([](engine::GameObject& root, const game::LevelDefinition& definition) {
            engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root.transform());
            anchor->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -6.0f));
            engine::GameObject* elements = engine::GameObject::Create("Elements", &root.transform());
            engine::GameObject* brushObject = engine::GameObject::Create("ToothBrush", &root.transform());
            auto* brush = brushObject->AddComponent<game::ToothBrush>();
            brush->SetEnabled(false);
            // The level is added after its children, so each reference below can point to an
            // object that already exists under the same root.
            auto* level = root.AddComponent<game::Level>();
            level->m_firstPosToInstantiateHead = &anchor->transform();
            level->m_parentHeads = &elements->transform();
            level->m_toothBrush = brush;
            level->m_GameSpeed = definition.m_GameSpeed;
            level->m_gpeElementsArray = definition.m_gpeElementsArray;
        });
        engine::Analytics::Shared().SetCapture(true);
    }
    // Runs before the base fixture's destructor, so the shared state is emptied while the base is
    // still whole. Captured events are drained before capture is switched off, which leaves none
    // behind for a later test.
    ~RunFixture() override {
        library().Clear();
        game::LevelList::Shared().Clear();
        engine::Analytics::Shared().DrainCaptured();
        engine::Analytics::Shared().SetCapture(false);
        engine::Haptics::DrainRecorded();
    }

    static game::ContentLibrary& library() { return game::ContentLibrary::Shared(); }
    // The builder outlives this call, so it holds its own copy of the type.
    static void RegisterElement(const std::string& name, game::GpeType type) {
        library().Register(name, [type](engine::GameObject& root) {
            root.AddComponent<game::GpeElement>()->gpeType = type;
        });
    }

    // Launches and builds the scene's game manager.
    void Start() {
        Launch();
        // Launching may itself log events or pulse haptics. Draining both here means that what a
        // test reads later came from its own actions.
        engine::Analytics::Shared().DrainCaptured();
        engine::Haptics::DrainRecorded();
        engine::Runtime::ConstructionScope scope;
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    }

    static game::LevelDefinition Definition(std::string name, std::vector<game::LevelGpe> steps,
                                            float gameSpeed = 0.0f) {
        game::LevelDefinition d;
        d.name = std::move(name);
        d.m_GameSpeed = gameSpeed;
        d.m_gpeElementsArray = std::move(steps);
        return d;
    }
    static game::LevelGpe Step(game::GpeType type) {
        game::LevelGpe step;
        step.gpeType = type;
        return step;
    }
    // `count` one-head levels named "L0", "L1", ...
    static void SetLevels(int count) {
        // A count of 3 gives L0, L1 and L2, and 0 gives an empty list. The names carry the index,
        // so a test can tell which level was loaded.
        std::vector<game::LevelDefinition> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(Definition("L" + std::to_string(i), {Step(game::GpeType::NormalHead)}));
        game::LevelList::Shared().Set(levels, {});
    }
    // Builds `definition` as the live level (a load by template), settled.
    game::Level* BuildLevel(const game::LevelDefinition& definition) {
        // Needs Start first, as gameManager is null until then. The level is read back from the
        // manager only after the two steps have run.
        gameManager->LoadLevel(library().MakeLevelTemplate(definition), 0);
        Run(2);
        return gameManager->currentLevel;
    }

    // Draining empties the capture, so a second call returns only what was logged in between.
    // Events of other kinds are dropped by the same call, so a test that needs them too must drain
    // the capture itself.
    std::vector<engine::Analytics::Json> Progressions() {
        std::vector<engine::Analytics::Json> out;
        for (auto& event : engine::Analytics::Shared().DrainCaptured())
            if (event["event"] == "progression")
                out.push_back(event);
        return out;
    }

    game::GameManager* gameManager = nullptr;
};

} // namespace testing_support
