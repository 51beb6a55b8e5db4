// The generated track over many seeds (groups, tongues out, head kinds and templates, the single-step
// track) and a generated level built in a run: laid out with the authored gap rule, with its own sky,
// the first speed-bonus wait, the finish line and its effect; read from a level file.
#include "game/gameplay/GeneratedLevel.h"

#include "engine/core/Random.h"
#include "engine/platform/TempFolder.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/gameplay/GeneratedTrack.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/RunFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

using namespace game;
using testing_support::RunFixture;

namespace {

using T = GpeType;

// All the names differ, so a template name alone tells which list it was drawn from. The two head
// families also differ in size, two against three.
const GeneratedTrack::Templates kTemplates{
    "White", "Green", {"HumanA", "HumanB"}, {"ZombieA", "ZombieB", "ZombieC"}};

// One toothpaste with the counts of what follows it, up to the next toothpaste. The track is flat,
// so this is the shape in which its grouping rules can be checked.
struct Group {
    GpeType paste;
    int heads = 0;
    int tonguesOut = 0;
};

// The track cut into its groups; fails when a step is out of place.
std::vector<Group> Groups(const GeneratedTrack& track) {
    // Walks the steps once. A toothpaste opens a new group and a head is added to the latest one.
    // The checks are non-fatal, so one misplaced step does not hide later ones, and the groups
    // found are still returned.
    std::vector<Group> groups;
    for (size_t i = 0; i < track.steps.size(); ++i) {
        const LevelGpe& step = track.steps[i];
        if (IsToothPaste(step.gpeType)) {
            EXPECT_FALSE(step.isTongueOut) << i;
            groups.push_back({step.gpeType});
        } else {
            EXPECT_TRUE(IsHead(step.gpeType)) << i;
            if (groups.empty()) {
                ADD_FAILURE() << "a head before the first toothpaste";
                // Without an open group, back() would be called on an empty vector. Skipping the
                // step also skips the group number check, which has no meaning here.
                continue;
            }
            ++groups.back().heads;
            groups.back().tonguesOut += step.isTongueOut ? 1 : 0;
        }
        // A toothpaste already belongs to the group it opens. For the steps paste, head, head,
        // paste the expected numbers are 0, 0, 0, 1.
        EXPECT_EQ(track.groups[i], static_cast<int32_t>(groups.size()) - 1) << i;
    }
    return groups;
}

TEST(GeneratedTrackTest, GroupsHoldAToothpasteThenTheirHeadsWithTheirTonguesOut) {
    struct Case {
        GeneratedTrack::Params params;
        // The tongue counts expected in a group, written by hand instead of being computed from
        // the parameters, because the two upper limits behave differently (see the cases below).
        int minTongues, maxTongues;
    };
    GeneratedTrack::Params defaults;
    GeneratedTrack::Params wide;
    wide.elementCount = 60;
    wide.minHeads = 1;
    wide.maxHeads = 3;
    wide.minTongueOut = 0;
    wide.maxTongueOut = 2;
    GeneratedTrack::Params exact;
    exact.elementCount = 40;
    exact.minTongueOut = 2;
    exact.maxTongueOut = 3;
    // The tongue maximum is exclusive: a range of 0 to 2 gives 0 or 1 tongues out, and 2 to 3
    // gives exactly 2. The head maximum is inclusive, so 1 to 3 heads can really give 3.
    const Case cases[] = {{defaults, 1, 2}, {wide, 0, 1}, {exact, 2, 2}};
    for (const Case& c : cases) {
        std::set<int> sizesSeen;
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            // A new generator for each seed makes every track independent, so a failure can be
            // repeated from the seed it prints.
            engine::Random random(seed);
            GeneratedTrack track = GeneratedTrack::Build(c.params, kTemplates, random);
            ASSERT_EQ(track.steps.size(), static_cast<size_t>(c.params.elementCount));
            ASSERT_EQ(track.templates.size(), track.steps.size());
            std::vector<Group> groups = Groups(track);
            ASSERT_FALSE(groups.empty());
            for (size_t g = 0; g < groups.size(); ++g) {
                // The element count can cut the final group short, even right after its
                // toothpaste. Only the upper limits hold for it, and its size is left out of
                // sizesSeen.
                const bool last = g + 1 == groups.size();
                if (!last) {
                    // A toothpaste starts the next group only after all the heads of this one.
                    EXPECT_GE(groups[g].heads, c.params.minHeads) << seed;
                    EXPECT_LE(groups[g].heads, c.params.maxHeads) << seed;
                    EXPECT_GE(groups[g].tonguesOut, c.minTongues) << seed;
                    sizesSeen.insert(groups[g].heads);
                } else {
                    EXPECT_LE(groups[g].heads, c.params.maxHeads) << seed;
                }
                EXPECT_LE(groups[g].tonguesOut, c.maxTongues) << seed;
            }
        }
        // Every group size of the range turns up.
        EXPECT_EQ(sizesSeen.size(), static_cast<size_t>(c.params.maxHeads - c.params.minHeads + 1));
    }
}

TEST(GeneratedTrackTest, HeadKindsFollowTheToothpasteByTheTwoOddsAndDrawFromTheirFamily) {
    struct Case {
        float human, monster;
        // Share of humans expected after white and after green.
        float afterWhite, afterGreen;
    };
    // The first two cases sit at the ends, where the outcome is certain. The last one uses two
    // unequal odds, so swapping them in the generator would show.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 0.0f},
                          {0.0f, 0.0f, 0.0f, 1.0f},
                          {0.5f, 0.5f, 0.5f, 0.5f},
                          {0.8f, 0.9f, 0.8f, 0.1f}};
    for (const Case& c : cases) {
        GeneratedTrack::Params params;
        // 200 steps over 50 seeds give 10,000 steps per case, enough for the measured shares to
        // settle within the tolerances used below.
        params.elementCount = 200;
        params.luckHumanWithWhite = c.human;
        params.luckMonsterWithGreen = c.monster;
        int humans[2] = {0, 0}, heads[2] = {0, 0}, pastes[2] = {0, 0};
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            engine::Random random(seed);
            GeneratedTrack track = GeneratedTrack::Build(params, kTemplates, random);
            // Remembers the colour of the latest toothpaste, 0 for white and 1 for green, and
            // indexes the three counters. The heads that follow are counted under it until the
            // next toothpaste changes it.
            int group = 0;
            for (size_t i = 0; i < track.steps.size(); ++i) {
                const GpeType type = track.steps[i].gpeType;
                const std::string& name = track.templates[i];
                if (IsToothPaste(type)) {
                    group = type == T::GreenToothPaste ? 1 : 0;
                    ++pastes[group];
                    EXPECT_EQ(name, group == 1 ? "Green" : "White");
                    continue;
                }
                ++heads[group];
                // The family depends on the kind of head, not on the toothpaste before it: a human
                // after green must still come from the normal heads.
                const auto& family = type == T::NormalHead ? kTemplates.normalHeads : kTemplates.monsterHeads;
                EXPECT_NE(std::find(family.begin(), family.end(), name), family.end()) << name;
                humans[group] += type == T::NormalHead ? 1 : 0;
            }
        }
        for (int g = 0; g < 2; ++g)
            EXPECT_NEAR(static_cast<float>(humans[g]) / static_cast<float>(heads[g]),
                        g == 0 ? c.afterWhite : c.afterGreen, 0.06f)
                << c.human << " " << c.monster << " group " << g;
        // The colour of the toothpaste is an even draw that neither of the two odds may influence,
        // so the same share is expected in all four cases.
        EXPECT_NEAR(static_cast<float>(pastes[0]) / static_cast<float>(pastes[0] + pastes[1]), 0.5f, 0.08f);
    }
}

TEST(GeneratedTrackTest, SmallTracks) {
    GeneratedTrack::Params params;
    // The lengths where the pattern is barely there: no step, a lone toothpaste, and a toothpaste
    // with one head. The guards below keep the index within the track.
    for (int32_t count : {0, 1, 2}) {
        params.elementCount = count;
        engine::Random random(3);
        GeneratedTrack track = GeneratedTrack::Build(params, kTemplates, random);
        ASSERT_EQ(track.steps.size(), static_cast<size_t>(count));
        if (count >= 1) {
            EXPECT_TRUE(IsToothPaste(track.steps[0].gpeType));
        }
        if (count == 2) {
            EXPECT_TRUE(IsHead(track.steps[1].gpeType));
        }
    }
    // Without templates every step is still drawn (nothing to place).
    engine::Random random(3);
    // Default parameters give 15 steps. The kinds of the steps are drawn even though there is no
    // name to choose, so the template names stay empty.
    GeneratedTrack bare = GeneratedTrack::Build({}, {}, random);
    EXPECT_EQ(bare.steps.size(), 15u);
    EXPECT_TRUE(
        std::all_of(bare.templates.begin(), bare.templates.end(), [](const auto& n) { return n.empty(); }));
}

class GeneratedLevelTest : public RunFixture {
protected:
    // The recipe and the head lists have to be in place before Start runs. Being in the
    // constructor, this happens before the body of any test in the group.
    GeneratedLevelTest() {
        // MonsterA is left out on purpose of the environment's list. A MonsterA on the track can
        // then only come from the equipped heads, which is what the shop test looks for.
        assets.enviros[0].normalHeadsPrefab = {"NormalA"};
        assets.enviros[0].monsterHeadsPrefab = {"MonsterB", "MonsterC"};
        library().SetLevelRecipe([this](engine::GameObject& root, const LevelDefinition& definition) {
            engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root.transform());
            // The first element is placed here, so the positions expected by the tests start at z
            // = -6 and go down from there.
            anchor->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -6.0f));
            engine::GameObject* elements = engine::GameObject::Create("Elements", &root.transform());
            auto* level = root.AddComponent<GeneratedLevel>();
            level->m_firstPosToInstantiateHead = &anchor->transform();
            level->m_parentHeads = &elements->transform();
            // Takes the count from the definition, so each test sets its own track length. A
            // definition without a generated part falls back to 15.
            level->m_elementToInstantiateCount =
                definition.generated ? definition.generated->elementCount : 15;
            // The level draws from the fixture's own generator through a pointer, so its track
            // does not depend on how often the shared generator was used before. The fixture must
            // outlive the level.
            level->random = &random;
        });
        Start();
    }

    static float Z(const GpeElement* e) { return e->transform().position().z; }

    engine::Random random{11};
};

TEST_F(GeneratedLevelTest, TheDrawnTrackIsLaidWithTheGapRuleAndEndsAtTheFinishLine) {
    LevelDefinition definition = Definition("Generated", {});
    definition.generated = GeneratedTrack::Params{};
    definition.generated->elementCount = 30;
    auto* level = dynamic_cast<GeneratedLevel*>(BuildLevel(definition));
    ASSERT_NE(level, nullptr);
    const GeneratedTrack& track = level->track();
    const auto& list = level->ListGpeElement();
    ASSERT_EQ(list.size(), 30u);
    // Follows the position the layout should have reached. It is compared first and moved
    // afterwards, so after the loop it holds the place of the finish line.
    float z = -6.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_NE(list[i], nullptr) << i;
        EXPECT_EQ(list[i]->gpeType, track.steps[i].gpeType) << i;
        EXPECT_FLOAT_EQ(Z(list[i]), z) << i;
        if (IsHead(track.steps[i].gpeType)) {
            EXPECT_EQ(list[i]->canUseTeethPaste, !track.steps[i].isTongueOut) << i;
            // Monster heads from the environment's list, not the equipped ones.
            const std::string& name = list[i]->gameObject().name();
            if (track.steps[i].gpeType == T::MonsterHead) {
                EXPECT_TRUE(name.find("MonsterB") != std::string::npos ||
                            name.find("MonsterC") != std::string::npos)
                    << name;
            }
        }
        // Toothpaste 3, a head before a toothpaste 3, any other head 1.
        const bool beforePaste = i + 1 < list.size() && IsToothPaste(track.steps[i + 1].gpeType);
        // For paste, head, head, paste from -6 the positions are -6, -9, -10 and -13: 3 after the
        // paste, 1 between the heads, 3 before the next paste. The last element has no successor,
        // so a final head is followed by a gap of 1 to the finish line.
        z -= IsToothPaste(track.steps[i].gpeType) || beforePaste ? 3.0f : 1.0f;
    }
    ASSERT_NE(level->FinisherInstance(), nullptr);
    EXPECT_FLOAT_EQ(level->FinisherInstance()->transform().position().z, z);
    // Set up like an authored level: its own sky and the first speed-bonus wait.
    ASSERT_NE(level->CurrentSkybox(), nullptr);
    // The full wait, less the frame run since the level was built.
    EXPECT_NEAR(level->DelayIncrementalSpeed(), config.game.incrementalTime, 0.05f);
}

TEST_F(GeneratedLevelTest, ASingleStepBuildsOneToothpasteAndTheFinishLine) {
    LevelDefinition definition = Definition("One", {});
    definition.generated = GeneratedTrack::Params{};
    definition.generated->elementCount = 1;
    Level* level = BuildLevel(definition);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->ListGpeElement().size(), 1u);
    ASSERT_NE(level->ListGpeElement()[0], nullptr);
    EXPECT_TRUE(IsToothPaste(level->ListGpeElement()[0]->gpeType));
    ASSERT_NE(level->FinisherInstance(), nullptr);
    // The start at -6 less the gap of 3 after a toothpaste.
    EXPECT_FLOAT_EQ(level->FinisherInstance()->transform().position().z, -9.0f);
}

TEST_F(GeneratedLevelTest, AHeadChangeInTheShopSwapsItsMonsterHeadsToTheEquippedOne) {
    LevelDefinition definition = Definition("Generated", {});
    definition.generated = GeneratedTrack::Params{};
    definition.generated->elementCount = 40;
    Level* level = BuildLevel(definition);
    ASSERT_NE(level, nullptr);
    // A copy, not a reference: the swap replaces entries in the level's own list. The old pointers
    // are used afterwards only for comparison, which is why the positions are read out now, while
    // the elements still exist.
    const std::vector<GpeElement*> before = level->ListGpeElement();
    std::vector<float> zBefore;
    for (const GpeElement* element : before)
        zBefore.push_back(Z(element));
    // Leaves head 0 as the equipped one by also unequipping 1 and 2. Any monster head put in by
    // the swap must then be MonsterA.
    datas->UnlockContent(UnlockableContentType::ZombieHead, 0);
    datas->EquipUnlockableMultiContent(UnlockableContentType::ZombieHead, 0);
    for (int other : {1, 2})
        datas->UnequipUnlockableMultiContent(UnlockableContentType::ZombieHead, other);
    ShopPanel::onQuitPanel.Raise();
    // One frame is run between closing the shop and reading the list, so the swap has taken effect
    // by the time it is checked.
    Run(1);
    const std::vector<GpeElement*>& after = level->ListGpeElement();
    ASSERT_EQ(after.size(), before.size());
    int swapped = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_NE(after[i], nullptr) << i;
        if (after[i]->gpeType != T::MonsterHead) {
            // Toothpastes and human heads must be the very same objects as before, not rebuilt
            // copies.
            EXPECT_EQ(after[i], before[i]) << i;
            continue;
        }
        ++swapped;
        EXPECT_NE(after[i]->gameObject().name().find("MonsterA"), std::string::npos) << i;
        EXPECT_FLOAT_EQ(Z(after[i]), zBefore[i]) << "in place";
        EXPECT_EQ(after[i]->canUseTeethPaste, !level->m_gpeElementsArray[i].isTongueOut) << i;
    }
    // With no monster head on the track, the loop above would pass without checking a swap at all.
    EXPECT_GT(swapped, 0);
}

TEST(GeneratedLevelFileTest, AFileSaysItIsGeneratedAndCarriesASampleOfItsTrack) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "generated_07.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(path) << R"({"generated": {"elementToInstantiateCount": 22, "minSpaceBetweenToothPast": 2,
        "maxSpaceBetweenToothPast": 3, "luckZombieWithShit": 1}})";
    LevelDefinition a, b;
    // Load returns an optional error, so false means success. The file is read twice into separate
    // definitions to compare the two samples.
    ASSERT_FALSE(LevelFile::Load(path, a));
    ASSERT_FALSE(LevelFile::Load(path, b));
    ASSERT_TRUE(a.generated.has_value());
    EXPECT_EQ(a.generated->elementCount, 22);
    // The space between toothpastes in the file is the number of heads in a group, so its minimum
    // and maximum become minHeads and maxHeads.
    EXPECT_EQ(a.generated->minHeads, 2);
    EXPECT_EQ(a.generated->maxHeads, 3);
    EXPECT_EQ(a.generated->maxTongueOut, 3) << "absent: the default";
    EXPECT_FLOAT_EQ(a.generated->luckMonsterWithGreen, 1.0f);
    EXPECT_EQ(a.StepCount(), 22u);
    ASSERT_EQ(a.m_gpeElementsArray.size(), 22u);
    // The sample is drawn at load time but has to be repeatable: two loads of one file give the
    // same kinds in the same order.
    for (size_t i = 0; i < a.m_gpeElementsArray.size(); ++i)
        EXPECT_EQ(a.m_gpeElementsArray[i].gpeType, b.m_gpeElementsArray[i].gpeType) << "the same sample";

    // The minimum of 4 exceeds the maximum of 3. The load must be refused, and the message must
    // name the key so that whoever wrote the file can find it.
    std::ofstream(path, std::ios::trunc)
        << R"({"generated": {"minSpaceBetweenToothPast": 4, "maxSpaceBetweenToothPast": 3}})";
    std::optional<DataFileError> error = LevelFile::Load(path, a);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(std::string(error->what()).find("maxSpaceBetweenToothPast"), std::string::npos)
        << error->what();
}

} // namespace
