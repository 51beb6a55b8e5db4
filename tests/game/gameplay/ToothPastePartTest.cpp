// The toothpaste pickup: loading the brush, first-level flags, the squeeze and the sink, strangers.

#include "game/gameplay/ToothPastePart.h"

#include "GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using game::ToothPastePart;
using testing_support::BrushParts;
using testing_support::GameplayFixture;

// Drives a toothpaste pickup against the fixture's brush and reads back the brush's paste, the
// pickup's collider, its visual parts and the level's tutorial flags. SetUp leaves a brush with
// one frame behind it, and the tests then build their pickups through MakePickup. All but the last
// test hand a collider straight to OnTriggerEnter, so its immediate effects can be checked before
// a frame passes, while Seconds advances the animations that follow. The last test only lets
// frames run, to see whether overlaps alone set the pickup off.
class ToothPastePartTest : public GameplayFixture {
protected:
    // A tube pickup (a part to squeeze) or a heap pickup (a blend part), with a stink cloud.
    ToothPastePart* MakePickup(bool white, bool tube) {
        // The scope stays open until the return, so the whole hierarchy is built and the part's
        // fields are filled in before it closes.
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* root = engine::GameObject::Create(white ? "WhitePaste" : "GreenPaste");
        root->SetLayer(game::GameLayers::kTriggers);
        auto* part = root->AddComponent<ToothPastePart>();
        part->m_isWhiteToothPaste = white;
        auto* collider = root->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        // OnTriggerEnter switches this collider off, which is how the tests tell a spent pickup
        // from an armed one.
        part->m_collider = collider;
        // A pickup gets one visual only: the tube branch does not touch m_partToBlend or
        // m_stinkyCloud, and the heap branch does not touch m_partToHide, so a test may read only
        // the fields of the kind it asked for.
        if (tube) {
            part->m_partToHide = &engine::GameObject::Create("Tube", &root->transform())->transform();
        } else {
            auto mesh = engine::MeshFactory::Box();
            // The shape needs one offset per vertex, so the list is sized from the mesh; the heap
            // test reads its weight back as shape 0.
            mesh->AddBlendShape(
                "Sink", std::vector<engine::Vector3>(mesh->vertexCount(), engine::Vector3(0, -0.1f, 0)));
            engine::GameObject* heap = engine::GameObject::Create("Heap", &root->transform());
            // The x scale sets the sinking time: 2 / 5 gives 0.4 s, against 0.2 s for the tube
            // pickup at x scale 1.
            heap->transform().SetLocalScale({2.0f, 1.0f, 2.0f});
            part->m_partToBlend = heap->AddComponent<engine::SkinnedMeshRenderer>(
                mesh, engine::Material::Create(engine::ShaderKind::ToonLit));
            engine::GameObject* cloud = engine::GameObject::Create("Cloud", &root->transform());
            part->m_stinkyCloud = &cloud->transform();
        }
        return part;
    }
    engine::Collider& BrushCollider() { return *brush.brush->GetComponent<engine::Collider>(); }

    void SetUp() override {
        GameplayFixture::SetUp();
        RegisterBrushLooks();
        brush = MakeBrush();
        Frames(1);
    }
    BrushParts brush;
};

TEST_F(ToothPastePartTest, PickupLoadsTheBrushAndSqueezesTheTube) {
    ToothPastePart* part = MakePickup(true, true);
    engine::Transform* tube = part->m_partToHide;
    // Drops haptics recorded so far, so that the LightImpact found below can only come from this
    // pickup.
    engine::Haptics::DrainRecorded();
    part->OnTriggerEnter(BrushCollider());
    EXPECT_FALSE(part->m_collider->enabled());
    EXPECT_TRUE(brush.brush->IsWhiteToothPaste());
    EXPECT_FLOAT_EQ(brush.brush->ToothPasteAmount(), 2.0f);
    EXPECT_TRUE(Contains(engine::Haptics::DrainRecorded(), "LightImpact"));

    // Hide speed 5, x scale 1: the squeeze takes 0.2 s, the x/y shrink 0.5 s.
    EXPECT_FLOAT_EQ(part->HideDuration(), 0.2f);
    // At 0.25 s the squeeze is over but the shrink is not: z is flat while x is still above 0.8
    // and the tube stays active. Another 0.3 s makes 0.55 s, past both, and only then is the tube
    // switched off.
    Seconds(0.25f);
    EXPECT_NEAR(tube->localScale().z, 0.0f, 1e-5f);
    EXPECT_GT(tube->localScale().x, 0.8f + 1e-3f);
    EXPECT_TRUE(tube->gameObject().activeSelf());
    Seconds(0.3f);
    EXPECT_NEAR(tube->localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(tube->localScale().y, 0.8f, 1e-4f);
    EXPECT_FALSE(tube->gameObject().activeSelf());
}

TEST_F(ToothPastePartTest, HeapSinksByBlendShapeAndTheCloudShrinksAway) {
    ToothPastePart* part = MakePickup(false, false);
    part->OnTriggerEnter(BrushCollider());
    EXPECT_FALSE(brush.brush->IsWhiteToothPaste());
    // x scale 2 / hide speed 5.
    EXPECT_FLOAT_EQ(part->HideDuration(), 0.4f);
    // Half of the 0.4 s has passed, so the weight must lie strictly between its ends. At 0.5 s it
    // is full and the heap's y scale has gone from 1 to 0.3, with x and z untouched.
    Seconds(0.2f);
    float weight = part->m_partToBlend->GetBlendShapeWeight(0);
    EXPECT_GT(weight, 0.0f);
    EXPECT_LT(weight, 100.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(part->m_partToBlend->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(part->m_partToBlend->transform().localScale(), engine::Vector3(2.0f, 0.3f, 2.0f));
    Seconds(1.5f);
    EXPECT_FALSE(part->m_stinkyCloud->gameObject().activeSelf());
}

TEST_F(ToothPastePartTest, FirstLevelRecordsTheFirstPickupOfEachColour) {
    game::ApplicationManager::datas().SetLevelProgression(0);
    MakePickup(true, true)->OnTriggerEnter(BrushCollider());
    EXPECT_TRUE(level->isTakeFirstToothPast);
    EXPECT_FALSE(level->isTakeFirstShit);
    // A second white pickup changes neither flag but still adds its 2, making 4. The green one
    // then sets the other flag, so each colour is recorded on its own.
    MakePickup(true, true)->OnTriggerEnter(BrushCollider());
    EXPECT_TRUE(level->isTakeFirstToothPast);
    EXPECT_FALSE(level->isTakeFirstShit);
    EXPECT_FLOAT_EQ(brush.brush->ToothPasteAmount(), 4.0f);
    MakePickup(false, false)->OnTriggerEnter(BrushCollider());
    EXPECT_TRUE(level->isTakeFirstShit);
}

TEST_F(ToothPastePartTest, LaterLevelsLeaveTheTutorialFlagsAlone) {
    game::ApplicationManager::datas().SetLevelProgression(3);
    MakePickup(true, true)->OnTriggerEnter(BrushCollider());
    MakePickup(false, true)->OnTriggerEnter(BrushCollider());
    EXPECT_FALSE(level->isTakeFirstToothPast);
    EXPECT_FALSE(level->isTakeFirstShit);
}

TEST_F(ToothPastePartTest, PickupDuringFeverStillSwitchesColourAndAdds) {
    // The brush starts with 2 of white, so the 4 expected below shows that a change of colour
    // keeps the paste already loaded and adds the pickup's 2 to it.
    brush.brush->AddToothPaste(true, 2.0f);
    brush.brush->OnFeverStatusChange(true);
    MakePickup(false, true)->OnTriggerEnter(BrushCollider());
    EXPECT_FALSE(brush.brush->IsWhiteToothPaste());
    EXPECT_FLOAT_EQ(brush.brush->ToothPasteAmount(), 4.0f);
}

TEST_F(ToothPastePartTest, StrangerEnteringIsLoggedAndDisablesThePickup) {
    engine::Collider* stranger;
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* object = engine::GameObject::Create("Stranger");
        stranger = object->AddComponent<engine::BoxCollider>();
    }
    ToothPastePart* part = MakePickup(true, true);
    engine::Log::SetCapture(true);
    engine::Log::DrainCaptured();
    part->OnTriggerEnter(*stranger);
    EXPECT_TRUE(Contains(engine::Log::DrainCaptured(), "[ToothPastePart] Stranger"));
    EXPECT_FALSE(part->m_collider->enabled());
    EXPECT_FLOAT_EQ(brush.brush->ToothPasteAmount(), 0.0f);
    // Longer than the 0.5 s a tube takes to vanish, so a squeeze wrongly started by the stranger
    // would have hidden it by now.
    Seconds(0.6f);
    EXPECT_TRUE(part->m_partToHide->gameObject().activeSelf());
}

TEST_F(ToothPastePartTest, PickupStandingOnTheTrackOrByACollectibleStaysArmed) {
    game::GameLayers::NameLayers();
    {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(game::GameLayers::kTrackSurface);
        ground->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, 100.0f});
        engine::GameObject* collectible = engine::GameObject::Create("Collectible");
        collectible->SetLayer(game::GameLayers::kTriggers);
        collectible->transform().SetPosition({0.0f, 0.0f, -20.0f});
        collectible->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    }
    // Away from the brush, on the ground, at the collectible's place.
    ToothPastePart* part = MakePickup(true, true);
    part->transform().SetPosition({0.0f, 0.0f, -20.0f});
    engine::Log::SetCapture(true);
    engine::Log::DrainCaptured();
    // Gives the overlaps time to be reported. Had the ground or the collectible reached
    // OnTriggerEnter as a stranger, the collider would be off and the log would name the part, as
    // in the test above.
    Frames(3);
    EXPECT_TRUE(part->m_collider->enabled());
    EXPECT_FALSE(Contains(engine::Log::DrainCaptured(), "[ToothPastePart]"));
}

} // namespace
