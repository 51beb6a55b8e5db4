// The game's content against its data: every template the catalog and the configuration name has a
// recipe, every level file of both lists reads and follows the teaching order of the first level, and
// instantiating the templates builds the parts the run needs (heads with teeth sets, eyes and tongue,
// the toothbrush's nodes, the finisher's teeth with dirt, the cannon row, the obstacle's bars, the
// level with its camera).
#include "game/content/GameContent.h"

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/content/PasteBadge.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/finisher/Cannon.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinisherTooth.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/SpikeTrap.h"
#include "game/gameplay/Tongue.h"
#include "game/gameplay/ToothBrush.h"
#include "game/gameplay/ToothBrushModel.h"
#include "game/gameplay/ToothPastePart.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the game's data files and the recipes behind them in two stages. The plain tests load the
// configuration and catalog into a Catalog, gather template names and read level files as data,
// without building objects. The instance tests launch an application on the same two files, build
// templates through Build or from a level definition, and inspect the resulting objects. Both
// fixtures fill the shared ContentLibrary in SetUp and clear it in TearDown, so recipes are
// registered before a test looks one up.
const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);

using game::GpeType;

// The configuration and catalog as read from the data folder, for tests that need no running
// application. A test makes its own copy, so changes to one cannot reach another.
struct Catalog {
    game::GameConfig config;
    game::GameAssets assets;
    // Both loads return an error that is empty on success. The checks are EXPECT because
    // googletest's fatal ASSERT macros cannot be used in a constructor; a failed load is reported
    // with its message and the test goes on.
    Catalog() {
        auto configError = config.LoadFromFile(kDataFolder / game::GameConfig::kFileName);
        EXPECT_FALSE(configError) << configError->what();
        auto assetsError = assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName);
        EXPECT_FALSE(assetsError) << assetsError->what();
    }
    // Every template name the catalog holds, with where it comes from.
    std::vector<std::pair<std::string, std::string>> TemplateNames() const {
        // The list starts with the catalog's single fields, then adds names that are written here
        // by hand because they are not catalog fields. It is a vector, not a set: a name used in
        // several places stays in once per place, so a failure tells where it was asked for.
        std::vector<std::pair<std::string, std::string>> names = {
            {assets.finishingLinePrefab, "finishingLinePrefab"},
            {assets.finishLineFX, "finishLineFX"},
            {assets.obstaclePrefab, "obstaclePrefab"},
            {assets.collectibleFinisher, "collectibleFinisher"},
            {assets.skinCollectible, "skinCollectible"},
            {assets.gemPrefab, "gemPrefab"},
            {"ToothBrush", "level recipe"},
            {"Finisher", "level recipe"},
            {"Confetti", "FXManager"},
        };
        for (const game::Enviro& e : assets.enviros) {
            // Both the Android and the iOS variants are listed, whatever platform runs the test,
            // so a recipe lacking on the other platform still shows up here.
            for (const std::string* name :
                 {&e.whiteToothPastePrefab, &e.greenToothPastePrefabAndroid, &e.greenToothPastePrefabIOS,
                  &e.decorPrefab, &e.greenTrailfxAndroid, &e.greenTrailfxIOS, &e.toothpasteTrailfx,
                  &e.pasteWhite, &e.pasteGreenIOS, &e.pasteGreenAndroid})
                names.emplace_back(*name, "enviro " + e.name);
            for (const std::string& head : e.normalHeadsPrefab)
                names.emplace_back(head, "enviro " + e.name + " normal heads");
            for (const std::string& head : e.monsterHeadsPrefab)
                names.emplace_back(head, "enviro " + e.name + " monster heads");
        }
        // The unlockable types are flattened into one list. Items are labelled by their icon,
        // which tells apart two items that load the same template.
        for (const game::UnlockableContentInfo& info : assets.unlockableContentInfoArray)
            for (const game::UnlockableContent& item : info.unlockableContentArray)
                names.emplace_back(item.contentToLoad, "content " + item.icon);
        for (const std::string& head : assets.finisherHeads)
            names.emplace_back(head, "finisherHeads");
        return names;
    }
};

// For tests that look at recipes and data but build nothing. The library is shared by the whole
// process, so it is cleared after a test to keep its recipes from reaching the next one.
class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override { game::RegisterGameContent(); }
    void TearDown() override { game::ContentLibrary::Shared().Clear(); }
};

TEST_F(GameContentTest, EveryTemplateNamedByTheDataHasARecipe) {
    Catalog catalog;
    const auto names = catalog.TemplateNames();
    // Guards the loop below: a catalog that loaded nearly empty would leave few names to look up,
    // and the test would pass without having checked much.
    ASSERT_GT(names.size(), 40u);
    for (const auto& [name, where] : names)
        EXPECT_TRUE(game::ContentLibrary::Shared().Contains(name)) << "\"" << name << "\" (" << where << ")";
}

TEST_F(GameContentTest, TheCatalogHoldsEnoughContent) {
    Catalog catalog;
    const auto& a = catalog.assets;
    EXPECT_GE(a.enviros.size(), 4u);
    std::set<std::string> skies;
    for (const game::Enviro& e : a.enviros) {
        EXPECT_GE(e.normalHeadsPrefab.size(), 2u) << e.name;
        EXPECT_GE(e.monsterHeadsPrefab.size(), 2u) << e.name;
        // The key is the red and blue of the first sky colour written as text. Two environments
        // that differ just in green, or just in the other sky colours, give the same key and fail
        // the size comparison below.
        skies.insert(std::to_string(e.skyBox.skyColors[0].r) + std::to_string(e.skyBox.skyColors[0].b));
    }
    EXPECT_EQ(skies.size(), a.enviros.size()) << "each environment has its own sky";
    EXPECT_GE(a.mainStreamLevel().size(), 30u);
    EXPECT_GE(a.fastProgressionLevels().size(), 12u);
    // The array is indexed by kind. As the instance tests build them, 0 holds toothbrush skins, 1
    // cannons and 2 monster heads, so reordering the kinds in the data breaks these indexes too.
    const auto& types = a.unlockableContentInfoArray;
    EXPECT_GE(types[0].unlockableContentArray.size(), 8u);
    EXPECT_GE(types[1].unlockableContentArray.size(), 4u);
    EXPECT_GE(types[2].unlockableContentArray.size(), 6u);
    std::set<game::ClaimType> claims;
    for (const game::UnlockableContent& item : types[2].unlockableContentArray)
        claims.insert(item.claimType);
    EXPECT_GE(claims.size(), 3u) << "monster heads mix claim types";
    EXPECT_GE(a.finisherHeads.size(), 4u);
}

TEST_F(GameContentTest, EveryLevelFileReadsAndTheFirstLevelTeachesInOrder) {
    Catalog catalog;
    // Both progression lists go through the same checks. The load is an ASSERT, so the first file
    // that cannot be read ends the test with its message, before the checks look at a definition
    // that was not filled.
    for (const auto* list : {&catalog.assets.mainStreamLevel(), &catalog.assets.fastProgressionLevels()})
        for (const std::string& path : *list) {
            game::LevelDefinition level;
            auto error = game::LevelFile::Load(kDataFolder / path, level);
            ASSERT_FALSE(error) << error->what();
            EXPECT_GE(level.m_gpeElementsArray.size(), 15u) << path;
            EXPECT_TRUE(game::IsToothPaste(level.m_gpeElementsArray.front().gpeType))
                << path << " starts with a toothpaste so the first heads can be brushed";
        }

    game::LevelDefinition first;
    ASSERT_FALSE(game::LevelFile::Load(kDataFolder / catalog.assets.mainStreamLevel().front(), first));
    const auto& steps = first.m_gpeElementsArray;
    // Besides fixing the opening step, this makes index 0 free to mean "not found yet" in the
    // search below, since neither a green paste nor a monster head can stand there.
    ASSERT_EQ(steps[0].gpeType, GpeType::WhiteToothpaste);
    size_t firstGreen = 0, firstMonster = 0;
    int humansBefore = 0;
    // One pass finds the first green paste, the first monster head and the number of humans before
    // that paste. For white, human, human, human, green, monster it gives humansBefore 3,
    // firstGreen 4 and firstMonster 5. The comparison with 0 keeps a later paste or monster from
    // overwriting the first.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].gpeType == GpeType::GreenToothPaste && firstGreen == 0)
            firstGreen = i;
        if (steps[i].gpeType == GpeType::MonsterHead && firstMonster == 0)
            firstMonster = i;
        if (steps[i].gpeType == GpeType::NormalHead && firstGreen == 0)
            ++humansBefore;
        EXPECT_FALSE(steps[i].isTongueOut) << "no tongue in the first level";
        EXPECT_NE(steps[i].gpeType, GpeType::Obstacle) << "no obstacle in the first level";
    }
    EXPECT_GE(humansBefore, 3);
    // A level without green paste leaves firstGreen at 0 and fails here. One without monsters
    // leaves firstMonster at 0 and fails the next check, so both kinds must appear as well as be
    // in order.
    EXPECT_GT(firstGreen, 0u);
    EXPECT_GT(firstMonster, firstGreen) << "monster heads come after the first green paste";
}

TEST_F(GameContentTest, LaterLevelsBringTonguesObstaclesCollectiblesAndBubbles) {
    Catalog catalog;
    // The counts run over the whole main list, so the minimums at the end are totals: a single
    // level may lack tongues or bubbles. The fast progression list is not counted.
    int tongues = 0, obstacles = 0, multiBar = 0, collectibles = 0, bubbles = 0;
    for (const std::string& path : catalog.assets.mainStreamLevel()) {
        game::LevelDefinition level;
        ASSERT_FALSE(game::LevelFile::Load(kDataFolder / path, level));
        for (const game::LevelGpe& step : level.m_gpeElementsArray) {
            tongues += step.isTongueOut ? 1 : 0;
            if (step.gpeType == GpeType::Obstacle) {
                ++obstacles;
                // The three flags add up as 0 or 1. An obstacle with low and high enabled gives 2
                // and counts as multi-bar; one with no flag would be an obstacle without a bar,
                // which the check rejects.
                const int bars =
                    step.lowObstacleEnabled + step.mediumObstacleEnabled + step.highObstacleEnabled;
                EXPECT_GE(bars, 1) << path << ": an obstacle shows at least one bar";
                multiBar += bars >= 2 ? 1 : 0;
            }
            // The condition covers the whole "or", so a step that is a collectible and also has
            // one linked to it adds 1, not 2.
            collectibles += step.gpeType == GpeType::CollectiblFinisher || step.collectibleLinkToGpe ? 1 : 0;
            bubbles += step.gpeType == GpeType::SkinCollectible ? 1 : 0;
        }
    }
    EXPECT_GE(tongues, 20);
    EXPECT_GE(obstacles, 30);
    EXPECT_GE(multiBar, 5);
    EXPECT_GE(collectibles, 20);
    EXPECT_GE(bubbles, 5);
}

// The levels' length follows from their steps and the game's gaps: every level is long enough to last
// about half a minute and short enough to stay under a minute, and the list gets longer and harder
// (more tongues, bars and heads wanting the other paste) from its start to its end.
TEST_F(GameContentTest, LevelsLastLongEnoughAndGrowLongerAndHarderDownTheList) {
    Catalog catalog;
    const game::GameSettings& gaps = catalog.config.game;
    struct Measure {
        float length = 0.0f;
        int hazards = 0;
    };
    // Walks the steps as a run would: it adds up the gap each step takes, and remembers the last
    // paste picked up to tell which heads come with the wrong one. The paste starts as white, so
    // heads before the first pickup are judged against white.
    auto measure = [&](const game::LevelDefinition& level) {
        Measure m;
        const auto& steps = level.m_gpeElementsArray;
        GpeType paste = GpeType::WhiteToothpaste;
        for (size_t i = 0; i < steps.size(); ++i) {
            const GpeType type = steps[i].gpeType;
            if (game::IsToothPaste(type))
                paste = type;
            if (type == GpeType::MonsterHead || type == GpeType::NormalHead) {
                // A head followed by a paste takes the wider paste gap, other heads the small one.
                // The bounds test comes first, so a head at the very end does not read past the
                // array and takes the small gap.
                const bool nextIsPaste = i + 1 < steps.size() && game::IsToothPaste(steps[i + 1].gpeType);
                m.length += nextIsPaste ? gaps.offsetBetweenToothPaste : gaps.smallOffsetBetweenHeads;
                // True when head and paste do not match. A human with white gives true != true, no
                // hazard; a monster with white gives false != true, a hazard; a monster with green
                // gives false != false, none. A head with its tongue out and the wrong paste
                // counts as two hazards.
                const bool wantsOther = (type == GpeType::NormalHead) != (paste == GpeType::WhiteToothpaste);
                m.hazards += (steps[i].isTongueOut ? 1 : 0) + (wantsOther ? 1 : 0);
            } else if (type == GpeType::Obstacle) {
                m.length += gaps.offsetBetweenObstacle;
                ++m.hazards;
            } else {
                m.length += gaps.offsetBetweenToothPaste;
            }
        }
        return m;
    };
    for (const auto* list : {&catalog.assets.mainStreamLevel(), &catalog.assets.fastProgressionLevels()}) {
        std::vector<Measure> measures;
        for (const std::string& path : *list) {
            game::LevelDefinition level;
            ASSERT_FALSE(game::LevelFile::Load(kDataFolder / path, level));
            EXPECT_LE(level.m_gpeElementsArray.size(), 300u) << path;
            measures.push_back(measure(level));
            // A brush covers 4 to 6 units a second: 120 units last about half a minute, 280 about one.
            EXPECT_GE(measures.back().length, 120.0f) << path;
            EXPECT_LE(measures.back().length, 280.0f) << path;
        }
        // Ten levels are the least for which the first five and the last five share none. With
        // fewer, the two sums below would overlap and the comparison would mean less.
        ASSERT_GE(measures.size(), 10u);
        Measure first, last;
        // Sums of five smooth out a single easy or short level. The second index counts back from
        // the end: with 30 levels it reads 29, 28, 27, 26 and 25.
        for (size_t i = 0; i < 5; ++i) {
            first.length += measures[i].length;
            first.hazards += measures[i].hazards;
            last.length += measures[measures.size() - 1 - i].length;
            last.hazards += measures[measures.size() - 1 - i].hazards;
        }
        // The ending five must be over 15% longer and hold more than twice the hazards. If the
        // opening five add up to 700 units and 12 hazards, the ending five need more than 805
        // units and at least 25 hazards.
        EXPECT_GT(last.length, first.length * 1.15f);
        EXPECT_GT(last.hazards, first.hazards * 2);
    }
}

// Templates built inside a running application (the components read the configuration and catalog).
class GameContentInstanceTest : public testing_support::ApplicationManagerFixture {
protected:
    // The order matters. The files are read before Launch, so the application comes up with the
    // game's own values, and the layers are named before a template that uses them is built. A
    // failed ASSERT here makes googletest skip the test body.
    void SetUp() override {
        ASSERT_FALSE(config.LoadFromFile(kDataFolder / game::GameConfig::kFileName));
        ASSERT_FALSE(assets.LoadFromFile(kDataFolder / game::GameAssets::kFileName));
        Launch();
        game::GameLayers::NameLayers();
        game::RegisterGameContent();
    }
    void TearDown() override { game::ContentLibrary::Shared().Clear(); }

    // Checks the name first, so a missing recipe is reported by name before the instance is made.
    // The object goes into the running application's scene; loops that build many of them destroy
    // each one when done.
    engine::GameObject* Build(const std::string& name) {
        EXPECT_TRUE(game::ContentLibrary::Shared().Contains(name)) << name;
        return engine::Instantiate(game::ContentLibrary::Shared().Get(name));
    }
};

TEST_F(GameContentInstanceTest, HeadsCarryTheirElementModelTeethEyesAndTongue) {
    // Humans are taken from the environments and monsters from the unlockable heads, and both must
    // have the same parts, since the checks below do not ask which kind a head is. A name listed
    // by two environments is built twice.
    std::vector<std::string> heads;
    for (const game::Enviro& e : assets.enviros)
        heads.insert(heads.end(), e.normalHeadsPrefab.begin(), e.normalHeadsPrefab.end());
    for (const game::UnlockableContent& item : assets.unlockableContentInfoArray[2].unlockableContentArray)
        heads.push_back(item.contentToLoad);
    for (const std::string& name : heads) {
        SCOPED_TRACE(name);
        engine::GameObject* head = Build(name);
        auto* element = head->GetComponent<game::GpeElement>();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->gpeType == GpeType::NormalHead || element->gpeType == GpeType::MonsterHead);
        auto* model = element->m_characterModel;
        ASSERT_NE(model, nullptr);
        EXPECT_GE(model->m_topTeeth.size(), 2u);
        EXPECT_GE(model->m_bottomTeeth.size(), 2u);
        // Upper and lower teeth are renderers with at least two material slots over a mesh of
        // exactly two sub-meshes. The ASSERTs stop before a null mesh is dereferenced.
        for (const auto* set : {&model->m_topTeeth, &model->m_bottomTeeth})
            for (engine::MeshRenderer* teeth : *set) {
                ASSERT_GE(teeth->materialCount(), 2u) << "teeth material in slot 1";
                ASSERT_NE(teeth->sourceMesh(), nullptr);
                EXPECT_EQ(teeth->sourceMesh()->subMeshCount(), 2u);
            }
        ASSERT_NE(model->m_rightEye, nullptr);
        ASSERT_NE(model->m_leftEye, nullptr);
        ASSERT_NE(model->m_headSkinMeshRend, nullptr);
        EXPECT_GE(model->m_headSkinMeshRend->sourceMesh()->blendShapeCount(), 2) << "0 happy, 1 sad";
        EXPECT_FALSE(model->m_dirtyMouthElements.empty());
        ASSERT_NE(model->m_tongueIn, nullptr);
        ASSERT_NE(model->m_tongueOut, nullptr);
        ASSERT_NE(model->m_animator, nullptr);
        ASSERT_NE(element->m_colliderTongue, nullptr);
        EXPECT_TRUE(element->m_colliderTongue->isTrigger());
        // The tongue carries the same tag as the obstacle's bars, and the tag sits on the
        // collider's own object, not on the head's root. Moving the collider to another object
        // means moving tag and Tongue component with it.
        EXPECT_TRUE(element->m_colliderTongue->gameObject().CompareTag(game::GameLayers::kObstacleTag));
        EXPECT_NE(element->m_colliderTongue->gameObject().GetComponent<game::Tongue>(), nullptr);
        EXPECT_NE(element->m_cleanFx, nullptr);
        EXPECT_NE(element->m_cleanFoamFx, nullptr);
        EXPECT_NE(element->m_dirtFoamFx, nullptr);
        EXPECT_NE(element->m_gemFx, nullptr);
        EXPECT_FALSE(element->m_EmojiHappy.empty());
        EXPECT_FALSE(element->m_emojiPuke.empty());
        EXPECT_FALSE(element->m_meshRenderers.empty());

        // The brushing surface is a solid on the probe's layer and finds its head.
        bool surface = false;
        // Triggers on this layer are passed over, as the surface has to be solid. The parent
        // lookup must end at this very head's element, not merely at some element.
        for (engine::Collider* collider : head->GetComponentsInChildren<engine::Collider>())
            if (collider->gameObject().layer() == game::GameLayers::kTrackSurface && !collider->isTrigger()) {
                surface = true;
                EXPECT_EQ(collider->gameObject().GetComponentInParent<game::GpeElement>(), element);
            }
        EXPECT_TRUE(surface);
        // The frame after Destroy lets this head go before the next one is built in the same
        // place.
        engine::Destroy(head);
        Run(1);
    }
}

TEST_F(GameContentInstanceTest, EveryToothbrushSkinHasItsHeadAndTheBrushTemplateItsNodes) {
    for (const game::UnlockableContent& item : assets.unlockableContentInfoArray[0].unlockableContentArray) {
        // The skins are built on their own, without the brush that carries them, so what is
        // checked is the part a skin must bring itself: a model component with its head node set.
        engine::GameObject* skin = Build(item.contentToLoad);
        auto* model = skin->GetComponent<game::ToothBrushModel>();
        ASSERT_NE(model, nullptr) << item.contentToLoad;
        EXPECT_NE(model->m_head, nullptr) << item.contentToLoad;
        engine::Destroy(skin);
    }
    Run(1);

    engine::GameObject* root = Build("ToothBrush");
    auto* brush = root->GetComponent<game::ToothBrush>();
    ASSERT_NE(brush, nullptr);
    for (engine::Transform* node :
         {brush->m_model, brush->m_head, brush->m_eyesTarget, brush->m_hitPosMin, brush->m_startRaycastPos,
          brush->m_collectible, brush->m_toothbrushContainer, brush->m_headParent, brush->m_decorContainer})
        EXPECT_NE(node, nullptr);
    EXPECT_NE(brush->m_pasteFever, nullptr);
    EXPECT_NE(brush->m_feverModeParticles, nullptr);
    EXPECT_NE(brush->m_feverModeTrailFx, nullptr);
    // The hit point lies below the model and the ray start above it. The first distance is also
    // the press depth in BarsAndTonguesBlockTheRightBrushHeights, which would turn negative if the
    // nodes were swapped.
    EXPECT_LT(brush->m_hitPosMin->position().y, brush->m_model->position().y);
    EXPECT_GT(brush->m_startRaycastPos->position().y, brush->m_model->position().y);
    // The trigger rides on the moving model, on the brush's own layer.
    auto* trigger = brush->m_model->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_EQ(trigger->gameObject().layer(), game::GameLayers::kToothBrush);
}

TEST_F(GameContentInstanceTest, TheFinisherHasDirtyTeethCamerasAndALongEnoughCannonRow) {
    engine::GameObject* root = Build("Finisher");
    auto* finisher = root->GetComponent<game::Finisher>();
    ASSERT_NE(finisher, nullptr);
    const auto& teeth = finisher->m_finisherToothArray;
    // The configured number of teeth to clean is a lower limit, but not below 5: a setting of 3
    // still asks for 5 teeth, a setting of 8 asks for 8. With fewer teeth than the setting the
    // goal could not be met.
    ASSERT_GE(teeth.size(), static_cast<size_t>(std::max(5, config.game.finisherTeethToCleanCount)));
    EXPECT_GE(config.game.colorMultiplier.size(), teeth.size()) << "one multiplier colour per tooth";
    for (game::FinisherTooth* tooth : teeth) {
        ASSERT_NE(tooth, nullptr);
        EXPECT_GE(tooth->m_dirts.size(), 3u);
        EXPECT_LE(tooth->m_dirts.size(), 5u);
        ASSERT_NE(tooth->m_toothMeshRend, nullptr);
        // Asserted because the next two lines index slots 0 and 2. These are the two that fade and
        // so need a transparent material; slot 1 is not held to that.
        ASSERT_GE(tooth->m_toothMeshRend->materialCount(), 3u);
        EXPECT_TRUE(tooth->m_toothMeshRend->sharedMaterials()[0]->IsTransparent()) << "dirt overlay fades";
        EXPECT_TRUE(tooth->m_toothMeshRend->sharedMaterials()[2]->IsTransparent()) << "preview glow fades";
        EXPECT_EQ(tooth->gameObject().layer(), game::GameLayers::kTeeth);
        EXPECT_NE(tooth->gameObject().GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(tooth->m_texpMultiplier, nullptr);
    }
    // The level's run camera has priority 10, so both of these stay below it until something
    // raises them.
    for (engine::VirtualCamera* cam : {finisher->finisherVirtualCam, finisher->finisherVirtualCamV3}) {
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->priority, 0) << "the finisher's cameras wait at priority 0";
    }
    // floor(power) reaches 10 and the happy animation takes the head after it.
    EXPECT_GE(finisher->m_headCount, 12);
    for (engine::Transform* node :
         {finisher->m_headFinisher, finisher->m_headPosFinisherV0, finisher->m_headPosFinisherV1,
          finisher->m_delimitationTopLeft, finisher->m_delimitationBotRight, finisher->m_startWaterPos,
          finisher->m_karcher, finisher->m_newHeadFinisher, finisher->m_parentCannon})
        EXPECT_NE(node, nullptr);
    // The two corners span an area in the y-z plane, in which left is the smaller z and top the
    // larger y. Swapped corners would leave a range whose minimum is above its maximum.
    EXPECT_LT(finisher->m_delimitationTopLeft->position().z, finisher->m_delimitationBotRight->position().z);
    EXPECT_GT(finisher->m_delimitationTopLeft->position().y, finisher->m_delimitationBotRight->position().y);
    ASSERT_NE(finisher->m_finisherToothpaste, nullptr);
    EXPECT_NE(finisher->m_finisherToothpaste->meshToRotate, nullptr);
}

// Beside each head of the cannon row stands a plate reading the multiplier that head brings: 1 for the
// first, then cannonFinisherIncPerHead more for each head down the row.
TEST_F(GameContentInstanceTest, TheCannonRowsPlatesReadTheMultiplierOfTheirHead) {
    auto* finisher = Build("Finisher")->GetComponent<game::Finisher>();
    ASSERT_NE(finisher, nullptr);
    std::vector<engine::Transform*> plates;
    // Plates are picked by the start of their name and keep the order of the children. The loop
    // below uses the position in that list as the head's index, so the recipe has to add plates
    // from the first head on.
    for (engine::Transform* child : finisher->m_newHeadFinisher->children())
        if (child->gameObject().name().rfind("Plate ", 0) == 0)
            plates.push_back(child);
    ASSERT_EQ(plates.size(), static_cast<size_t>(finisher->m_headCount));
    for (size_t i = 0; i < plates.size(); ++i) {
        const float value = 1.0f + config.game.cannonFinisherIncPerHead * static_cast<float>(i);
        // Cuts off the six characters of "Plate ", so "Plate X1.2" leaves "X1.2" and the number is
        // read after the X.
        const std::string reads = plates[i]->gameObject().name().substr(6);
        ASSERT_EQ(reads.front(), 'X');
        // The tolerance allows for a text rounded to one decimal, which may be off by 0.05: a
        // value of 1.25 can read X1.2 or X1.3. The extra 0.001 absorbs float error.
        EXPECT_NEAR(std::stof(reads.substr(1)), value, 0.051f) << reads;
        // The row runs toward negative z. With an offset of 2 the third plate, index 2, stands at
        // -4.
        EXPECT_NEAR(plates[i]->localPosition().z, -finisher->m_offsetBetweenHeads * static_cast<float>(i),
                    1e-4f)
            << "beside head " << i;
    }
}

// On the track each head shows the paste it wants by a shape: a tooth badge over humans, a slime drop
// over monsters, the same icons as on the paste pickups; the badge goes once the head is brushed, and
// shows neither over a head whose tongue is out nor in a preview outside a level.
TEST_F(GameContentInstanceTest, HeadsAndPastesShowTheirPasteByShapeAndTheBadgeGoesOnceBrushed) {
    // The name of the first paste icon under `node`, depth first.
    std::function<std::string(engine::Transform&)> icon = [&icon](engine::Transform& node) -> std::string {
        const std::string& name = node.gameObject().name();
        if (name == "ToothIcon" || name == "DropIcon")
            return name;
        // Children are searched in order and the first hit ends the search, so if a node held both
        // icons the earlier one would be reported.
        for (engine::Transform* child : node.children())
            if (std::string found = icon(*child); !found.empty())
                return found;
        return "";
    };
    for (const game::Enviro& e : assets.enviros) {
        EXPECT_EQ(icon(Build(e.whiteToothPastePrefab)->transform()), "ToothIcon") << e.name;
        EXPECT_EQ(icon(Build(e.greenToothPastePrefab())->transform()), "DropIcon") << e.name;
    }

    game::LevelDefinition definition;
    ASSERT_FALSE(game::LevelFile::Load(kDataFolder / assets.mainStreamLevel().front(), definition));
    // The first level has no tongues of its own, so one is put on the second step. It must be set
    // before the level template is made from the definition.
    definition.m_gpeElementsArray[1].isTongueOut = true;
    engine::GameObject* root =
        engine::Instantiate(game::ContentLibrary::Shared().MakeLevelTemplate(definition));
    auto* level = root->GetComponent<game::Level>();
    ASSERT_NE(level, nullptr);
    Run(2);
    // The badges are gathered after two frames, which give the level time to start and set out its
    // pieces.
    std::vector<game::PasteBadge*> badges = root->GetComponentsInChildren<game::PasteBadge>();
    ASSERT_GE(badges.size(), 10u);
    game::PasteBadge* human = nullptr;
    for (game::PasteBadge* badge : badges) {
        ASSERT_NE(badge->m_element, nullptr);
        const bool monster = badge->m_element->gpeType == GpeType::MonsterHead;
        EXPECT_EQ(icon(badge->transform()), monster ? "DropIcon" : "ToothIcon");
        // Asks for agreement, not for visibility: a head that cannot take paste has to hide its
        // badge. The first human whose badge does show is kept for the brushing below, where a
        // badge hidden from the start would prove nothing.
        EXPECT_EQ(badge->shown(), badge->m_element->canUseTeethPaste);
        if (!human && !monster && badge->shown())
            human = badge;
    }
    ASSERT_NE(human, nullptr);
    // Six fills and half a second are meant to finish the head. BrushComplete is asserted
    // afterwards, so the badge checks count only if the head really was brushed; they then look at
    // both the badge's own state and the object it displays.
    for (int i = 0; i < 6; ++i)
        human->m_element->FillToothPaste(true);
    RunSeconds(0.5f);
    ASSERT_TRUE(human->m_element->BrushComplete());
    EXPECT_FALSE(human->shown());
    EXPECT_FALSE(human->m_badge->gameObject().activeSelf());

    // Built straight from its template, this head has no level around it. It still carries the
    // badge component, which must keep itself hidden.
    engine::GameObject* preview = Build(assets.enviros[0].normalHeadsPrefab[0]);
    Run(1);
    EXPECT_FALSE(preview->GetComponent<game::PasteBadge>()->shown());
}

TEST_F(GameContentInstanceTest, CannonsAndFinisherHeadsHaveTheirParts) {
    for (const game::UnlockableContent& item : assets.unlockableContentInfoArray[1].unlockableContentArray) {
        SCOPED_TRACE(item.contentToLoad);
        engine::GameObject* root = Build(item.contentToLoad);
        // A cannon is an unlockable item that the finisher uses without knowing which one it got,
        // so each has to offer the same points and particles.
        auto* cannon = root->GetComponent<game::Cannon>();
        ASSERT_NE(cannon, nullptr);
        EXPECT_NE(cannon->m_barrel, nullptr);
        EXPECT_NE(cannon->cannonHole(), nullptr);
        EXPECT_NE(cannon->toothBrushPosition(), nullptr);
        EXPECT_NE(cannon->vaccumParticle(), nullptr);
        EXPECT_NE(cannon->smokeParticle(), nullptr);
        engine::Destroy(root);
    }
    for (const std::string& name : assets.finisherHeads) {
        SCOPED_TRACE(name);
        engine::GameObject* root = Build(name);
        auto* element = root->GetComponent<game::GpeElement>();
        ASSERT_NE(element, nullptr);
        // Asserted because the loop below would pass over an empty list without checking a thing.
        ASSERT_FALSE(element->meshRenderers().empty());
        for (engine::MeshRenderer* teeth : element->meshRenderers())
            EXPECT_TRUE(teeth->sharedMaterials().front()->IsTransparent()) << "the shot fades the dirt film";
        ASSERT_NE(element->headFinisherSMR(), nullptr);
        EXPECT_GE(element->headFinisherSMR()->sourceMesh()->blendShapeCount(), 1);
        engine::Destroy(root);
    }
    Run(1);
}

TEST_F(GameContentInstanceTest, TrackPiecesCarryTheirTriggers) {
    engine::GameObject* obstacle = Build("Obstacle");
    auto* element = obstacle->GetComponent<game::GpeElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->gpeType, GpeType::Obstacle);
    EXPECT_NE(element->m_supportObstacle, nullptr);
    // The three bars share one set of rules: a trap with a model and a trigger, and the obstacle
    // tag on the bar itself. The bottom-trap flag is asked of the low bar alone, after the loop.
    for (engine::GameObject* bar :
         {element->m_lowObstacle, element->m_mediumObstacle, element->m_highObstacle}) {
        ASSERT_NE(bar, nullptr);
        auto* trap = bar->GetComponent<game::SpikeTrap>();
        ASSERT_NE(trap, nullptr);
        ASSERT_NE(trap->m_collider, nullptr);
        EXPECT_NE(trap->m_model, nullptr);
        EXPECT_TRUE(trap->m_collider->isTrigger());
        EXPECT_TRUE(bar->CompareTag(game::GameLayers::kObstacleTag));
    }
    EXPECT_TRUE(element->m_lowObstacle->GetComponent<game::SpikeTrap>()->m_bottomTrap);

    // Pairs each pickup template with the type and the tag it must carry. The tag is looked for on
    // the collider's object, which need not be the template's root.
    const struct {
        const char* name;
        GpeType type;
        const char* tag;
    } pickups[] = {
        {"CollectibleFinisher", GpeType::CollectiblFinisher, game::GameLayers::kCollectibleFinisherTag},
        {"SkinCollectible", GpeType::SkinCollectible, game::GameLayers::kSkinCollectibleTag}};
    for (const auto& pickup : pickups) {
        SCOPED_TRACE(pickup.name);
        auto* e = Build(pickup.name)->GetComponent<game::GpeElement>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->gpeType, pickup.type);
        ASSERT_NE(e->m_collider, nullptr);
        EXPECT_TRUE(e->m_collider->isTrigger());
        EXPECT_TRUE(e->m_collider->gameObject().CompareTag(pickup.tag));
    }

    // The flag travels with the name, so the part's own white setting is compared with the field
    // the template was named in. A white paste listed as green fails here even if it is complete
    // in itself.
    for (const game::Enviro& e : assets.enviros)
        for (const auto& [name, white] :
             {std::pair{e.whiteToothPastePrefab, true}, std::pair{e.greenToothPastePrefab(), false}}) {
            SCOPED_TRACE(name);
            engine::GameObject* paste = Build(name);
            auto* part = paste->GetComponentInChildren<game::ToothPastePart>();
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->m_isWhiteToothPaste, white);
            ASSERT_NE(part->m_collider, nullptr);
            EXPECT_TRUE(part->m_collider->isTrigger());
            // The two kinds react differently and need different parts: white has a part to hide,
            // green has a mesh with at least one blend shape and a stink cloud.
            if (white) {
                EXPECT_NE(part->m_partToHide, nullptr);
            } else {
                ASSERT_NE(part->m_partToBlend, nullptr);
                EXPECT_GE(part->m_partToBlend->sourceMesh()->blendShapeCount(), 1);
                EXPECT_NE(part->m_stinkyCloud, nullptr);
            }
        }
}

TEST_F(GameContentInstanceTest, TheLevelRecipeLaysOutGroundAnchorBrushFinisherAndCamera) {
    game::LevelDefinition definition;
    ASSERT_FALSE(game::LevelFile::Load(kDataFolder / assets.mainStreamLevel().front(), definition));
    engine::GameObject* root =
        engine::Instantiate(game::ContentLibrary::Shared().MakeLevelTemplate(definition));
    auto* level = root->GetComponent<game::Level>();
    ASSERT_NE(level, nullptr);
    // Equal sizes mean that the recipe passed on the level's steps without dropping or adding one.
    EXPECT_EQ(level->m_gpeElementsArray.size(), definition.m_gpeElementsArray.size());
    ASSERT_NE(level->m_firstPosToInstantiateHead, nullptr);
    // The first head's anchor is at z -6 and the brush starts at the origin, so the run heads
    // toward negative z. That is why the camera's offset further down must have a positive z to be
    // behind the brush.
    EXPECT_EQ(level->m_firstPosToInstantiateHead->position(), engine::Vector3(0, 0, -6));
    ASSERT_NE(level->m_parentHeads, nullptr);
    ASSERT_NE(level->m_groundRenderer, nullptr);
    EXPECT_EQ(level->m_groundRenderer->gameObject().layer(), game::GameLayers::kTrackSurface);
    EXPECT_EQ(level->m_groundBorderRenderer.size(), 2u);
    ASSERT_NE(level->m_toothBrush, nullptr);
    EXPECT_EQ(level->m_toothBrush->transform().position(), engine::Vector3(0.0f));
    ASSERT_NE(level->finisher, nullptr);
    engine::VirtualCamera* run = nullptr;
    // The search goes by name because the finisher brings virtual cameras too, and the order in
    // which the components are found says nothing about which one follows the run.
    for (engine::VirtualCamera* cam : root->GetComponentsInChildren<engine::VirtualCamera>())
        if (cam->gameObject().name() == "RunCamera")
            run = cam;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->priority, 10);
    // It follows the brush's root rather than m_model, the node that moves when the brush is
    // pressed down.
    EXPECT_EQ(run->follow(), &level->m_toothBrush->transform());
    EXPECT_GT(run->followOffset.y, 2.0f) << "above the brush";
    EXPECT_GT(run->followOffset.z, 2.0f) << "behind the brush";
}

// The heights that make the track playable: a resting brush meets only the high bar, a brush pressed
// onto the ground only the low bar, a brush pressed onto a head neither bar but the head's tongue,
// and the medium bar only the brush on its way between.
TEST_F(GameContentInstanceTest, BarsAndTonguesBlockTheRightBrushHeights) {
    auto* brush = Build("ToothBrush")->GetComponent<game::ToothBrush>();
    ASSERT_NE(brush, nullptr);
    auto* trigger = brush->m_model->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    // Depth is how far the model stands above its lowest hit point: with that point on a surface
    // at height h, the model is at h + depth. Both values are read before the checks start moving
    // the model.
    const float depth = brush->m_model->position().y - brush->m_hitPosMin->position().y;
    const float rest = brush->m_model->position().y;

    auto* obstacle = Build("Obstacle")->GetComponent<game::GpeElement>();
    engine::GameObject* head = Build(assets.enviros[0].normalHeadsPrefab[0]);
    auto* element = head->GetComponent<game::GpeElement>();
    // The tongue is switched on so that its collider is measured as that of a head with its tongue
    // out.
    element->m_characterModel->m_tongueOut->SetActive(true);
    // The height of the brushing surface is taken from its collider's transform. It stays 0 if no
    // collider is on that layer, which the assertion after the loop rejects.
    float surface = 0.0f;
    for (engine::Collider* collider : head->GetComponentsInChildren<engine::Collider>())
        if (collider->gameObject().layer() == game::GameLayers::kTrackSurface)
            surface = collider->transform().position().y;
    ASSERT_GT(surface, 1.0f);

    // Puts the model at the given height over the origin, where the obstacle was built as well,
    // and compares the two bounding boxes directly. No frame runs, so neither the brush's own
    // movement nor a trap's behaviour can shift the result.
    auto hits = [&](float modelY, engine::GameObject* bar) {
        brush->m_model->SetPosition({0, modelY, 0});
        bar->SetActive(true);
        const bool overlap = trigger->bounds().Intersects(bar->GetComponent<engine::Collider>()->bounds());
        return overlap;
    };
    // Each row gives a model height and the bars it must touch. With rest at 4, depth at 1 and a
    // surface at 1.5, say, the heights would be 4, 1, 2.5 and, half way, 2.5. In the real
    // templates the last two must differ, since one meets the medium bar and the other none.
    const struct {
        const char* where;
        float modelY;
        bool low, medium, high;
    } cases[] = {
        {"resting", rest, false, false, true},
        {"pressed on the ground", depth, true, false, false},
        {"pressed on a head", surface + depth, false, false, false},
        {"half way down", (rest + depth) * 0.5f, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(hits(c.modelY, obstacle->m_lowObstacle), c.low);
        EXPECT_EQ(hits(c.modelY, obstacle->m_mediumObstacle), c.medium);
        EXPECT_EQ(hits(c.modelY, obstacle->m_highObstacle), c.high);
    }
    engine::Collider* tongue = element->m_colliderTongue;
    // The same height as "pressed on a head" above, where the brush clears the three bars: here
    // the tongue is the one thing that makes pressing wrong. At rest height the brush has to miss
    // it, so that waiting is a way past.
    brush->m_model->SetPosition({0, surface + depth, 0});
    EXPECT_TRUE(trigger->bounds().Intersects(tongue->bounds())) << "pressing on a tongue hits it";
    brush->m_model->SetPosition({0, rest, 0});
    EXPECT_FALSE(trigger->bounds().Intersects(tongue->bounds())) << "a resting brush passes over it";
}

} // namespace
