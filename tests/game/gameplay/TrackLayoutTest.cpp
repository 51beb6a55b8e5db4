// TrackLayout: z and gap of every step, the template and place of every kind, the steps that place
// nothing, linked collectibles, gaps that follow what really stands; and a level built from templates
// that are not what their steps name, whose heads a shop change replaces where they stand.
#include "game/gameplay/TrackLayout.h"

#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/RunFixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace game;
using testing_support::RunFixture;

namespace {

using T = GpeType;

// Gaps that tell every rule apart: heads 1, toothpaste and the rest 3, obstacles 7.
GameSettings Settings() {
    GameSettings s;
    s.smallOffsetBetweenHeads = 1.0f;
    s.offsetBetweenToothPaste = 3.0f;
    s.offsetBetweenObstacle = 7.0f;
    // On by default so that a skin collectible is placed; the test for steps that place nothing
    // turns it off for one case.
    s.useSkinCollectible = true;
    return s;
}

// Builds an input in which nothing stops a step from being placed: every template has a name and
// skins are left. Tests then take away one thing at a time. The anchor is off the axis in x and y,
// so a position taken from the anchor can be told from one on the track's axis. placedKinds is not
// filled in, so the layout predicts every kind from the steps.
TrackLayout::Input FullInput() {
    TrackLayout::Input input;
    input.anchor = engine::Vector3(0.5f, 0.25f, -6.0f);
    input.templates = {.normalHead = "Normal",
                       .monsterHead = "Monster",
                       .whiteToothPaste = "White",
                       .greenToothPaste = "Green",
                       .obstacle = "Obstacle",
                       .collectibleFinisher = "Collectible",
                       .skinCollectible = "Skin"};
    input.skinsLeft = true;
    return input;
}

// Makes one step per type, in order, with every other field at its default; a test that needs a
// collectible height or link sets it on the result.
std::vector<LevelGpe> Steps(const std::vector<GpeType>& types) {
    std::vector<LevelGpe> steps;
    for (GpeType type : types) {
        LevelGpe step;
        step.gpeType = type;
        steps.push_back(step);
    }
    return steps;
}

// The track runs towards negative z: each step stands at the previous z minus the previous gap,
// and endZ is the last z minus the last gap. A head's gap is 1, or 3 when the very next step is
// toothpaste, while the other kinds have a gap that ignores their neighbour. For head, monster,
// obstacle, head this gives -6, -7, -8, -15 and an end at -16.
TEST(TrackLayout, EachStepMovesTheNextOnByTheGapOfWhatItPlaces) {
    // The z and gap lists must be as long as types, since the loop below indexes all three with
    // the same i.
    struct Case {
        const char* what;
        std::vector<GpeType> types;
        std::vector<float> z;
        std::vector<float> gap;
        float endZ;
    };
    const Case cases[] = {
        {"empty: the finish line at the anchor", {}, {}, {}, -6.0f},
        {"a last head: heads' gap", {T::NormalHead}, {-6}, {1}, -7.0f},
        {"head before white, white last", {T::NormalHead, T::WhiteToothpaste}, {-6, -9}, {3, 3}, -12.0f},
        {"monster before green, green before a monster",
         {T::MonsterHead, T::GreenToothPaste, T::MonsterHead},
         {-6, -9, -12},
         {3, 3, 1},
         -13.0f},
        {"heads before a head and an obstacle, the obstacle before a head",
         {T::NormalHead, T::MonsterHead, T::Obstacle, T::NormalHead},
         {-6, -7, -8, -15},
         {1, 1, 7, 1},
         -16.0f},
        {"an obstacle before toothpaste and last",
         {T::Obstacle, T::WhiteToothpaste, T::Obstacle},
         {-6, -13, -16},
         {7, 3, 7},
         -23.0f},
        {"collectibles take the toothpaste gap",
         {T::CollectiblFinisher, T::SkinCollectible, T::NormalHead},
         {-6, -9, -12},
         {3, 3, 1},
         -13.0f},
        {"a finisher tooth takes no room",
         {T::FinisherTooth, T::NormalHead, T::FinisherTooth},
         {-6, -6, -7},
         {0, 1, 0},
         -7.0f},
        {"only the very next step counts for a head",
         {T::NormalHead, T::FinisherTooth, T::WhiteToothpaste},
         {-6, -7, -7},
         {1, 0, 3},
         -10.0f},
    };
    const GameSettings settings = Settings();
    for (const Case& c : cases) {
        const TrackLayout layout = TrackLayout::Lay(Steps(c.types), settings, FullInput());
        // Stops the test on a wrong count, because the loop would otherwise index past the end of
        // placements.
        ASSERT_EQ(layout.placements.size(), c.types.size()) << c.what;
        for (size_t i = 0; i < c.types.size(); ++i) {
            EXPECT_FLOAT_EQ(layout.placements[i].z, c.z[i]) << c.what << ", step " << i;
            EXPECT_FLOAT_EQ(layout.placements[i].gap, c.gap[i]) << c.what << ", step " << i;
        }
        EXPECT_FLOAT_EQ(layout.endZ, c.endZ) << c.what;
    }
}

TEST(TrackLayout, EachKindHasItsTemplateAndItsPlace) {
    struct Case {
        GpeType type;
        const char* templateName;
        engine::Vector3 position;
    };
    // Heads and toothpaste on the anchor's line, obstacles on the track's axis, collectibles to the
    // side at the step's height + 1.3.
    const Case cases[] = {
        {T::MonsterHead, "Monster", {0.5f, 0.25f, -6.0f}},
        {T::NormalHead, "Normal", {0.5f, 0.25f, -6.0f}},
        {T::WhiteToothpaste, "White", {0.5f, 0.25f, -6.0f}},
        {T::GreenToothPaste, "Green", {0.5f, 0.25f, -6.0f}},
        {T::Obstacle, "Obstacle", {0.0f, 0.0f, -6.0f}},
        {T::CollectiblFinisher, "Collectible", {-0.75f, 2.8f, -6.0f}},
        {T::SkinCollectible, "Skin", {-0.75f, 2.8f, -6.0f}},
    };
    for (const Case& c : cases) {
        std::vector<LevelGpe> steps = Steps({c.type});
        // The height is set for every kind, though only the two collectibles use it: 1.5 + 1.3 =
        // 2.8. Their y leaves out the anchor's 0.25 and their x is -0.75 rather than the anchor's
        // 0.5.
        steps[0].CollectibleHigh = 1.5f;
        // Takes a copy, because the layout returned by Lay is a temporary that is gone after this
        // statement.
        const TrackLayout::Placement place = TrackLayout::Lay(steps, Settings(), FullInput()).placements[0];
        EXPECT_EQ(place.templateName, c.templateName) << GpeTypeName(c.type);
        EXPECT_FLOAT_EQ(place.position.x, c.position.x) << GpeTypeName(c.type);
        EXPECT_FLOAT_EQ(place.position.y, c.position.y) << GpeTypeName(c.type);
        EXPECT_FLOAT_EQ(place.position.z, c.position.z) << GpeTypeName(c.type);
        EXPECT_EQ(place.kind, c.type) << GpeTypeName(c.type);
        // A collectible that is the step itself is described by position; linkedCollectible is for
        // one that accompanies a step.
        EXPECT_FALSE(place.linkedCollectible) << GpeTypeName(c.type);
    }
}

// Puts the doubtful step between two white toothpastes, whose gap is 3 whatever follows. The first
// stands at -6, the empty step at -9 with gap 0, the second also at -9, and the track ends at -12.
// Had the empty step taken any room, the last two numbers would move.
TEST(TrackLayout, AStepThatPlacesNothingTakesNoRoom) {
    struct Case {
        const char* what;
        GpeType type;
        // Receives the case's own settings and input, made afresh in the loop, so one case's
        // change cannot leak into the next.
        std::function<void(GameSettings&, TrackLayout::Input&)> change;
    };
    const Case cases[] = {
        {"a finisher tooth", T::FinisherTooth, [](GameSettings&, TrackLayout::Input&) {}},
        {"a skin collectible with skin collectibles off", T::SkinCollectible,
         [](GameSettings& s, TrackLayout::Input&) { s.useSkinCollectible = false; }},
        {"a skin collectible once every brush is won", T::SkinCollectible,
         [](GameSettings&, TrackLayout::Input& in) { in.skinsLeft = false; }},
        {"a monster head with no head equipped", T::MonsterHead,
         [](GameSettings&, TrackLayout::Input& in) { in.templates.monsterHead.clear(); }},
        {"a normal head with no head template", T::NormalHead,
         [](GameSettings&, TrackLayout::Input& in) { in.templates.normalHead.clear(); }},
    };
    for (const Case& c : cases) {
        GameSettings settings = Settings();
        TrackLayout::Input input = FullInput();
        c.change(settings, input);
        const TrackLayout layout =
            TrackLayout::Lay(Steps({T::WhiteToothpaste, c.type, T::WhiteToothpaste}), settings, input);
        const TrackLayout::Placement& nothing = layout.placements[1];
        EXPECT_EQ(nothing.templateName, "") << c.what;
        // Nothing placed is told by an empty optional, not by a kind; the template name is empty
        // as well.
        EXPECT_EQ(nothing.kind, std::nullopt) << c.what;
        EXPECT_FLOAT_EQ(nothing.gap, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(nothing.z, -9.0f) << c.what;
        EXPECT_FLOAT_EQ(layout.placements[2].z, -9.0f) << c.what << ": the next step stays where it was";
        EXPECT_FLOAT_EQ(layout.endZ, -12.0f) << c.what;
    }
}

TEST(TrackLayout, ALinkedCollectibleStandsAtItsStepWithoutTakingRoom) {
    std::vector<LevelGpe> steps = Steps({T::NormalHead, T::FinisherTooth, T::NormalHead});
    // Links a collectible to the head and to the finisher tooth, and leaves the last head without
    // one as the contrast.
    for (size_t i : {0u, 1u}) {
        steps[i].collectibleLinkToGpe = true;
        steps[i].CollectibleHigh = 1.5f;
    }
    const TrackLayout layout = TrackLayout::Lay(steps, Settings(), FullInput());
    // Must hold before the lines below dereference the optional.
    ASSERT_TRUE(layout.placements[0].linkedCollectible);
    EXPECT_FLOAT_EQ(layout.placements[0].linkedCollectible->x, -0.75f);
    EXPECT_FLOAT_EQ(layout.placements[0].linkedCollectible->y, 2.8f);
    EXPECT_FLOAT_EQ(layout.placements[0].linkedCollectible->z, -6.0f);
    // A step that places nothing still carries its linked collectible.
    ASSERT_TRUE(layout.placements[1].linkedCollectible);
    EXPECT_FLOAT_EQ(layout.placements[1].linkedCollectible->z, -7.0f);
    EXPECT_FALSE(layout.placements[2].linkedCollectible);
    // The first head's gap of 1 is the only room taken so far: neither linked collectible adds the
    // 3 that a collectible step would, so the last head is at -7 and the end at -8.
    EXPECT_FLOAT_EQ(layout.placements[2].z, -7.0f);
    EXPECT_FLOAT_EQ(layout.endZ, -8.0f);
}

TEST(TrackLayout, TheGapFollowsWhatTheStepReallyHolds) {
    // Five steps but only three placed kinds: an entry, even an empty one, overrules the step's
    // own type, while steps beyond the list are predicted from theirs.
    const std::vector<LevelGpe> steps =
        Steps({T::NormalHead, T::NormalHead, T::NormalHead, T::WhiteToothpaste, T::NormalHead});
    TrackLayout::Input input = FullInput();
    // Step 0 holds an obstacle, step 1 nothing, step 2 a monster head; the rest is predicted.
    input.placedKinds = {T::Obstacle, std::nullopt, T::MonsterHead};
    const TrackLayout layout = TrackLayout::Lay(steps, Settings(), input);
    // Step 0 counts as an obstacle, -6 - 7 = -13. Step 1 is empty and takes nothing. Step 2 is a
    // monster head before white, so 3 leads to -16, white's 3 to -19, and the last head's 1 to the
    // end at -20.
    const float z[] = {-6.0f, -13.0f, -13.0f, -16.0f, -19.0f};
    const float gap[] = {7.0f, 0.0f, 3.0f, 3.0f, 1.0f};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.placements[i].z, z[i]) << i;
        EXPECT_FLOAT_EQ(layout.placements[i].gap, gap[i]) << i;
    }
    // The kind reports what really stands there, whereas templateName keeps following the step, so
    // the two may disagree.
    EXPECT_EQ(layout.placements[0].kind, T::Obstacle);
    EXPECT_EQ(layout.placements[0].templateName, "Normal") << "the template is still the step's";
    EXPECT_EQ(layout.placements[3].kind, T::WhiteToothpaste);
    EXPECT_FLOAT_EQ(layout.endZ, -20.0f);
}

// The level places what the layout says, and keeps the rest of the track right when a template
// turns out to hold another kind or no element at all.
class LevelTrackTest : public RunFixture {
protected:
    void SetUp() override { Start(); }
    static float Z(const engine::Component* c) { return c->transform().position().z; }
};

TEST_F(LevelTrackTest, TemplatesThatAreNotTheirStepsKindMoveTheRestOfTheTrackAndTheShopSwapKeepsIt) {
    // White builds a bare object; Green builds an obstacle.
    library().Register("White", [](engine::GameObject&) {});
    RegisterElement("Green", GpeType::Obstacle);
    // A head's gap looks at what the next step names, not at what its template built: the first
    // monster keeps 3 although the white is bare, and the second keeps 3 although the green is an
    // obstacle.
    const std::vector<LevelGpe> steps =
        Steps({T::MonsterHead, T::WhiteToothpaste, T::MonsterHead, T::GreenToothPaste, T::MonsterHead});
    Level* level = BuildLevel(Definition("Odd", steps));
    ASSERT_NE(level, nullptr);
    // A copy, so that the pointers from before the shop change remain for comparison. Once heads
    // have been replaced, the old pointers are only compared, not followed.
    const std::vector<GpeElement*> before = level->ListGpeElement();
    // The list keeps one entry per step, with a null for a step that holds no element, so indices
    // here are step indices.
    ASSERT_EQ(before.size(), 5u);
    // Monster before white 3; the bare white takes no room; monster before green 3; the green stands as
    // an obstacle, 7; the last monster 1.
    EXPECT_EQ(before[1], nullptr);
    // Step 1 is left out because it has no element whose position could be read.
    const std::pair<size_t, float> standing[] = {{0, -6.0f}, {2, -9.0f}, {3, -12.0f}, {4, -19.0f}};
    for (const auto& [i, z] : standing) {
        ASSERT_NE(before[i], nullptr) << i;
        EXPECT_FLOAT_EQ(Z(before[i]), z) << i;
    }
    ASSERT_NE(level->FinisherInstance(), nullptr);
    EXPECT_FLOAT_EQ(level->FinisherInstance()->transform().position().z, -20.0f);

    datas->UnlockContent(UnlockableContentType::ZombieHead, 2);
    // The new head is equipped before the other two are dropped. With 0 and 1 unequipped, every
    // replaced head must be a MonsterC.
    datas->EquipUnlockableMultiContent(UnlockableContentType::ZombieHead, 2);
    datas->UnequipUnlockableMultiContent(UnlockableContentType::ZombieHead, 0);
    datas->UnequipUnlockableMultiContent(UnlockableContentType::ZombieHead, 1);
    // The replaced heads are looked for only after the shop's quit event and one run; changing the
    // data alone is not what this test checks.
    ShopPanel::onQuitPanel.Raise();
    Run(1);
    const std::vector<GpeElement*>& after = level->ListGpeElement();
    // Each monster step must hold a different object at the same z as before, so a swap that laid
    // the track anew without the odd templates would fail here. Step 3 is checked apart, since it
    // has to keep its object.
    for (const auto& [i, z] : {std::pair<size_t, float>{0, -6.0f}, {2, -9.0f}, {4, -19.0f}}) {
        ASSERT_NE(after[i], nullptr) << i;
        EXPECT_NE(after[i], before[i]) << i;
        EXPECT_EQ(after[i]->gameObject().name(), "MonsterC") << i;
        EXPECT_FLOAT_EQ(Z(after[i]), z) << i;
    }
    EXPECT_EQ(after[3], before[3]) << "the obstacle is not a monster head";
}

} // namespace
