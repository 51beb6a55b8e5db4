/*
 * Checks what ray casts, overlap queries and layer masks report for scenes whose answers can be
 * worked out by hand. The scenes live in a Runtime held by the fixture or the test, and the
 * queries run straight after the objects are set up. No frame is advanced here, so a query has to
 * see colliders and transforms as they stand at the moment of the call. Tables of cases drive the
 * longer tests, with SCOPED_TRACE naming the row that failed. Layer names and log capture are set
 * through static calls, so the tests that use them set them back before they end.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Layer numbers are bit positions in a mask, so GetMask("Ground", "Head") stands for (1u << 8) |
// (1u << 9). Objects made without a layer stay on 0 and fall outside that mask.
constexpr int kGround = 8;
constexpr int kHead = 9;

// A scene laid out along x so that each ray below meets one part of it.
class RaycastTest : public ::testing::Test {
protected:
    // Groups stand 10 units apart on x and reach at most 2 units to either side, so a vertical ray
    // meets a single group. Moving or widening one can change the nearest hit of several cases.
    RaycastTest() {
        Physics::SetLayerName(kGround, "Ground");
        Physics::SetLayerName(kHead, "Head");

        Box("Cube", {0, 0, 0}, {2, 2, 2});
        Box("Turned", {10, 0, 0}, {2, 2, 2})->transform().SetEulerAngles({0, 0, 30});
        // The scale multiplies the collider's size, giving a box from x = 18 to x = 22. The rays
        // at 21.9 and 22.1 bracket that far edge.
        Box("Stretched", {20, 0, 0}, {1, 1, 1})->transform().SetLocalScale({4, 1, 1});
        // Radius 1 scaled by the largest axis: 2.
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({30, 0, 0});
        // The largest axis is judged by magnitude: among 1, -2 and 0.5 it is the negative one that
        // gives 2. A signed maximum would pick 1 and leave the ball half as large.
        ball->transform().SetLocalScale({1, -2, 0.5f});
        ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
        // A head above the ground at x = 40, and a trigger above the head.
        Box("Ground", {40, -1, 0}, {2, 1, 2}, kGround);
        // Top faces lie at y = -0.5 for the ground, 2.5 for the head and 4.5 for the trigger. A
        // ray falling from y = 10 therefore meets the trigger at 5.5, the head at 7.5 and the
        // ground at 10.5.
        Box("Head", {40, 2, 0}, {1, 1, 1}, kHead);
        Box("Trigger", {40, 4, 0}, {1, 1, 1})->GetComponent<Collider>()->SetIsTrigger(true);
        // Ignored while dormant.
        Box("Hidden", {50, 0, 0}, {1, 1, 1})->GetComponent<Collider>()->SetEnabled(false);
        // A floor two thousand units long under x = 60.
        Box("Floor", {60, -1, -1000}, {4, 1, 2000}, kGround);
    }
    // Runs while the runtime still exists, because a destructor body finishes before the members
    // are destroyed.
    ~RaycastTest() override {
        Physics::SetLayerName(kGround, "");
        Physics::SetLayerName(kHead, "");
    }

    // Size is the full edge length, centred on the position: 2 puts the faces 1 unit away. The
    // object is returned so that the constructor can still turn, scale or disable it after the
    // collider has been added.
    GameObject* Box(const char* name, const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    // As a member it is constructed before the constructor body, so it is there when the first
    // object is created.
    Runtime runtime;
};

// Unit length, so for rays straight down the hit distance equals the drop in y.
const Vector3 kDown{0, -1, 0};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    // The top face lies 1 unit from the centre along a normal tilted by 30 degrees. Straight above
    // the centre that gives y * cos(30) = 1, so y is about 1.155 and the expected distance about
    // 3.845.
    const float turnedTop =
        1.0f / std::cos(30.0f * math::kDeg2Rad); // where x = 10 crosses the turned top face
    // From x² + y² = 4 with x = 1. Dividing the offset (1, 1.732) by the radius 2 gives the
    // expected normal (0.5, 0.866).
    const float sphereSide = std::sqrt(3.0f);    // y on the radius-2 sphere at x - 30 = 1
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        bool hitTriggers;
        const char* expected; // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    const uint32_t all = LayerMask::kEverything;
    // The rows come in pairs around a limit where they can: 5.4 against 5.5 for the ray's length,
    // and z = -1990 against -2001 for the floor, which spans z = -2000 to 0. A ray starting inside
    // the head at y = 2 passes over it and reaches the ground 2.5 below, yet one starting on the
    // cube's top face at y = 1 still hits it, at distance 0.
    const Case cases[] = {
        {"top face", {0, 5, 0}, kDown, INFINITY, all, true, "Cube", 4, {0, 1, 0}},
        {"side face", {-5, 0.5f, 0}, {1, 0, 0}, INFINITY, all, true, "Cube", 4, {-1, 0, 0}},
        {"front face along the track", {0, 0, -5}, {0, 0, 1}, INFINITY, all, true, "Cube", 4, {0, 0, -1}},
        {"back face along the track", {0, 0, 5}, {0, 0, -1}, INFINITY, all, true, "Cube", 4, {0, 0, 1}},
        {"bottom face, unnormalised direction",
         {0, -3, 0.5f},
         {0, 7, 0},
         INFINITY,
         all,
         true,
         "Cube",
         2,
         {0, -1, 0}},
        {"turned box top face",
         {10, 5, 0},
         kDown,
         INFINITY,
         all,
         true,
         "Turned",
         5 - turnedTop,
         {-0.5f, std::cos(30.0f * math::kDeg2Rad), 0}},
        {"stretched box far edge", {21.9f, 5, 0}, kDown, INFINITY, all, true, "Stretched", 4.5f, {0, 1, 0}},
        {"stretched box, just past it", {22.1f, 5, 0}, kDown, INFINITY, all, true, nullptr, 0, {}},
        {"sphere pole", {30, 5, 0}, kDown, INFINITY, all, true, "Ball", 3, {0, 1, 0}},
        {"sphere off centre",
         {31, 5, 0},
         kDown,
         INFINITY,
         all,
         true,
         "Ball",
         5 - sphereSide,
         {0.5f, sphereSide / 2, 0}},
        {"nearest of a stack", {40, 10, 0}, kDown, INFINITY, all, true, "Trigger", 5.5f, {0, 1, 0}},
        {"triggers skipped", {40, 10, 0}, kDown, INFINITY, all, false, "Head", 7.5f, {0, 1, 0}},
        {"mask picks the ground",
         {40, 10, 0},
         kDown,
         INFINITY,
         LayerMask::GetMask("Ground"),
         true,
         "Ground",
         10.5f,
         {0, 1, 0}},
        {"mask of two layers",
         {40, 10, 0},
         kDown,
         INFINITY,
         LayerMask::GetMask("Ground", "Head"),
         true,
         "Head",
         7.5f,
         {0, 1, 0}},
        {"empty mask", {40, 10, 0}, kDown, INFINITY, LayerMask::kNothing, true, nullptr, 0, {}},
        {"too short", {40, 10, 0}, kDown, 5.4f, all, true, nullptr, 0, {}},
        {"exactly long enough", {40, 10, 0}, kDown, 5.5f, all, true, "Trigger", 5.5f, {0, 1, 0}},
        {"origin inside skips that collider",
         {40, 2, 0},
         kDown,
         INFINITY,
         all,
         true,
         "Ground",
         2.5f,
         {0, 1, 0}},
        {"origin on the surface going in", {0, 1, 0}, kDown, INFINITY, all, true, "Cube", 0, {0, 1, 0}},
        {"pointing away", {0, 5, 0}, {0, 1, 0}, INFINITY, all, true, nullptr, 0, {}},
        {"disabled collider", {50, 5, 0}, kDown, INFINITY, all, true, nullptr, 0, {}},
        {"long floor near its start", {60, 5, -1}, kDown, INFINITY, all, true, "Floor", 5.5f, {0, 1, 0}},
        {"long floor far down the track",
         {60, 5, -1990},
         kDown,
         INFINITY,
         all,
         true,
         "Floor",
         5.5f,
         {0, 1, 0}},
        {"past the floor's end", {60, 5, -2001}, kDown, INFINITY, all, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.hitTriggers);
        // On a wrong hit the message names the collider, with a null check so that reporting the
        // failure cannot itself crash.
        if (!c.expected) {
            EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->gameObject().name() : "?");
            continue;
        }
        // ASSERT leaves the test here, because the lines below dereference hit.collider.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The length of the difference checks direction and unit length together, so an
        // unnormalised normal fails as well.
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f)
            << hit.normal.x << ", " << hit.normal.y << ", " << hit.normal.z;
        // Distance is measured in world units whatever the length of the direction. For the
        // direction (0, 7, 0) from y = -3, a distance of 2 must give y = -1; without normalising,
        // the expected point would be y = 11.
        const Vector3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        // Looser than the distance check because z reaches -1990, where neighbouring floats are
        // already about 0.00012 apart.
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, RaysSeeTransformsAsTheyAreNow) {
    // No fixed step runs between these casts: the query itself notices the move.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, kDown, hit));
    // Kept apart from hit, which the following casts reuse, so the cube stays reachable after the
    // cast that misses.
    GameObject& cube = hit.collider->gameObject();
    cube.transform().SetPosition({0, 0, 100});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, kDown, hit));
    EXPECT_TRUE(Physics::Raycast({0, 5, 100}, kDown, hit));
    // A height of 6 raises the top face to y = 3, so the ray from y = 5 now travels 2 instead of
    // 4.
    cube.GetComponent<BoxCollider>()->SetSize({2, 6, 2});
    ASSERT_TRUE(Physics::Raycast({0, 5, 100}, kDown, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
}

TEST_F(RaycastTest, ZeroDirectionFindsNothingAndSaysSo) {
    Log::SetCapture(true);
    // Throws away lines captured earlier, so that the count below covers this cast alone.
    Log::DrainCaptured();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
    const std::vector<std::string> lines = Log::DrainCaptured();
    // Capture ends before the ASSERT, which would otherwise return early and leave it on for later
    // tests.
    Log::SetCapture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("direction"), std::string::npos) << lines[0];
}

// Boxes every 10 units down the track, created out of order; rays along the track must still return
// the nearest one, within their length.
class TrackRayTest : public ::testing::Test {
protected:
    TrackRayTest() {
        // The shuffled creation order keeps a query that returns the first match, or lists hits in
        // creation order, from passing by luck.
        for (int i : {7, 2, 9, 1, 5, 3, 10, 8, 4, 6}) {
            GameObject* go = GameObject::Create("Bar" + std::to_string(i));
            go->transform().SetPosition({0, 0, -10.0f * static_cast<float>(i)});
            go->AddComponent<BoxCollider>();
        }
    }
    Runtime runtime;
};

TEST_F(TrackRayTest, RaysAlongTheTrackReturnTheNearestBar) {
    struct Case {
        const char* name;
        float z, dz, maxDistance;
        const char* expected;
        float distance;
    };
    // Bars are 1 unit deep, so the one at z = -60 presents its near face at -59.5, which is 4.5
    // from z = -55. The ray from -30 starts inside Bar3 and must report Bar4, whose face is at
    // -39.5.
    const Case cases[] = {
        {"from the start, forward", 0, -1, INFINITY, "Bar1", 9.5f},
        {"from between bars, forward", -55, -1, INFINITY, "Bar6", 4.5f},
        {"from between bars, backward", -55, 1, INFINITY, "Bar5", 4.5f},
        {"past the last bar, backward", -200, 1, INFINITY, "Bar10", 99.5f},
        {"past the last bar, forward", -200, -1, INFINITY, nullptr, 0},
        {"forward, too short", -55, -1, 4.0f, nullptr, 0},
        {"inside a bar, forward", -30, -1, INFINITY, "Bar4", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, c.z}, {0, 0, c.dz}, hit, c.maxDistance);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found)
            continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The face that is hit looks back at the ray's origin, hence the reversed sign.
        EXPECT_EQ(hit.normal, Vector3(0, 0, -c.dz));
    }
}

TEST_F(TrackRayTest, RaycastAllListsEveryBarNearestFirst) {
    // The ray ends at z = -75. Bar7's face at -69.5 is within reach at 34.5, while Bar8's at -79.5
    // would need 44.5.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, -35}, {0, 0, -1}, 40.0f);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Bar4", "Bar5", "Bar6", "Bar7"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 34.5f, 1e-4f);
}

TEST(PhysicsQueryTest, OverlapQueriesUseTheExactVolumes) {
    Runtime runtime;
    GameObject* diamond = GameObject::Create("Diamond");
    diamond->transform().SetEulerAngles({0, 45, 0});
    diamond->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* pickup = GameObject::Create("Pickup");
    pickup->SetLayer(5);
    pickup->transform().SetPosition({0, 0, -10});
    pickup->AddComponent<SphereCollider>()->SetIsTrigger(true);

    struct Case {
        const char* name;
        bool sphere;
        Vector3 center;
        float size; // radius or half extent
        Quaternion rotation;
        uint32_t mask;
        bool hitTriggers;
        std::vector<std::string> expected;
    };
    // No rotation: the scalar part comes first.
    const Quaternion none(1, 0, 0, 0);
    const uint32_t all = LayerMask::kEverything;
    // The diamond's corner points along +x to 1.414; its bounds reach (1.414, 1.414) on the diagonal.
    const Case cases[] = {
        {"sphere at the corner", true, {1.8f, 0, 0}, 0.5f, none, all, true, {"Diamond"}},
        {"sphere in the bounds' corner, off the volume", true, {1.2f, 0, 1.2f}, 0.2f, none, all, true, {}},
        {"box in the bounds' corner", false, {1.2f, 0, 1.2f}, 0.2f, none, all, true, {}},
        {"box turned into the face", false, {1.2f, 0, 1.2f}, 0.2f, math::Euler({0, 45, 0}), all, true, {}},
        {"box reaching the face",
         false,
         {1.0f, 0, 1.0f},
         0.45f,
         math::Euler({0, 45, 0}),
         all,
         true,
         {"Diamond"}},
        {"trigger found", true, {0, 0, -10.8f}, 0.4f, none, all, true, {"Pickup"}},
        {"trigger skipped", true, {0, 0, -10.8f}, 0.4f, none, all, false, {}},
        {"trigger outside the mask", true, {0, 0, -10.8f}, 0.4f, none, ~LayerMask::FromLayer(5), true, {}},
        {"both", false, {0, 0, -5}, 6.0f, none, all, true, {"Diamond", "Pickup"}},
    };
    // Turned by 45 degrees, the diamond's face toward (1.2, 1.2) lies 1 unit out along the
    // diagonal. That point is about 1.70 out, so neither a radius of 0.2 nor an unturned box,
    // which reaches 0.28 along the diagonal, touches it. The box at (1, 1) sits 1.41 out and
    // reaches back 0.45 to 0.96, just inside the face.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Collider*> found;
        bool any;
        if (c.sphere) {
            found = Physics::OverlapSphere(c.center, c.size, c.mask, c.hitTriggers);
            any = Physics::CheckSphere(c.center, c.size, c.mask, c.hitTriggers);
        } else {
            // This call goes to the runtime's own world, whereas CheckBox below goes through
            // Physics; both must see the same colliders.
            found =
                runtime.physics().OverlapBox(c.center, Vector3(c.size), c.rotation, c.mask, c.hitTriggers);
            any = Physics::CheckBox(c.center, Vector3(c.size), c.rotation, c.mask, c.hitTriggers);
        }
        std::vector<std::string> names;
        for (Collider* collider : found)
            names.push_back(collider->gameObject().name());
        // Sorting keeps the order of the results out of the comparison, so expected lists must be
        // alphabetical.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected);
        // The yes-or-no query has to agree with the list query for the same volume, mask and
        // trigger setting.
        EXPECT_EQ(any, !c.expected.empty());
    }
}

TEST(PhysicsQueryTest, LayerNamesMakeMasks) {
    Log::SetCapture(true);
    Log::DrainCaptured();
    Physics::SetLayerName(12, "Collectible");
    Physics::SetLayerName(13, "Obstacle");
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Obstacle"), 13);
    EXPECT_EQ(Physics::NameToLayer("Missing"), -1);
    EXPECT_EQ(Physics::LayerToName(12), "Collectible");
    EXPECT_EQ(LayerMask::GetMask("Collectible", "Obstacle"), (1u << 12) | (1u << 13));
    // An unknown name is left out, and logged.
    EXPECT_EQ(LayerMask::GetMask("Obstacle", "Missing"), 1u << 13);
    // Both NameToLayer and GetMask were asked for "Missing" while capture was on, yet a single
    // line is expected.
    const std::vector<std::string> lines = Log::DrainCaptured();
    Log::SetCapture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos) << lines[0];
    Physics::SetLayerName(12, "");
    Physics::SetLayerName(13, "");
    EXPECT_EQ(Physics::NameToLayer("Obstacle"), -1);
}

} // namespace
