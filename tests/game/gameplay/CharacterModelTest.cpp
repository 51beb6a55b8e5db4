// The head model: eyes, teeth looks in and out of fever, the face.

#include "GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using game::CharacterModel;
using game::GpeType;
using testing_support::GameplayFixture;
using testing_support::HeadParts;

TEST(CharacterModelEyes, AnglesMapToTheSignedRangeAndClamp) {
    struct Case {
        engine::Vector3 in, out;
    };
    // Angles are in degrees. One above 180 has 360 taken off, then x is held to 0..25 and y to
    // -35..60, while z passes through. So y = 300 becomes -60 and stops at -35, and x = 350
    // becomes -10 and stops at 0. Exactly 180 stays positive and ends on the upper limit, but 181
    // becomes -179 and ends on the lower one.
    const Case cases[] = {
        {{10, 20, 5}, {10, 20, 5}},       {{350, 0, 0}, {0, 0, 0}}, {{30, 0, 0}, {25, 0, 0}},
        {{0, 300, 0}, {0, -35, 0}},       {{0, 90, 0}, {0, 60, 0}}, {{0, 200, 0}, {0, -35, 0}},
        {{180, 180, 270}, {25, 60, 270}}, {{181, 0, 0}, {0, 0, 0}}, {{25, -35, 0}, {25, -35, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        engine::Vector3 out = CharacterModel::ClampEyeAngles(c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-4f);
        EXPECT_NEAR(out.y, c.out.y, 1e-4f);
        EXPECT_NEAR(out.z, c.out.z, 1e-4f);
    }
}

class CharacterModelTest : public GameplayFixture {
protected:
    // Hangs two eye objects under the head and points the model at them. They start unrotated,
    // which the tests below use as the straight-ahead pose. Call it before raising a brush move,
    // since the tests read both pointers straight after.
    void AddEyes(HeadParts& head) {
        engine::Runtime::ConstructionScope scope;
        head.model->m_rightEye =
            &engine::GameObject::Create("RightEye", &head.model->transform())->transform();
        head.model->m_leftEye = &engine::GameObject::Create("LeftEye", &head.model->transform())->transform();
    }
};

TEST_F(CharacterModelTest, EyesFollowTheBrushWithinTheirRanges) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    AddEyes(head);
    // The targets lie to both sides, behind, above, below and at the origin. The loop checks just
    // the limits for them, as the exact angles are tested after it.
    const engine::Vector3 targets[] = {
        {0, 0, 5}, {50, 0, 1}, {-50, 0, 1}, {0, 0, -10}, {0, 40, 1}, {0, -40, 1}, {3, -2, -4}, {0, 0, 0},
    };
    for (const engine::Vector3& target : targets) {
        SCOPED_TRACE(::testing::Message() << target.x << "," << target.y << "," << target.z);
        // The event is static, so the head hears it without any brush in the scene. The eyes turn
        // inside Raise; no frame is run before they are read.
        game::ToothBrush::OnToothBrushHeadMove.Raise(target);
        for (engine::Transform* eye : {head.model->m_rightEye, head.model->m_leftEye}) {
            engine::Vector3 e = eye->localEulerAngles();
            // A rotation read back as Euler angles may come in the 0..360 form, where -35 reads as
            // 325. It is brought to the signed form before it is compared with the limits.
            float x = e.x > 180.0f ? e.x - 360.0f : e.x;
            float y = e.y > 180.0f ? e.y - 360.0f : e.y;
            EXPECT_GE(x, -1e-3f);
            EXPECT_LE(x, 25.0f + 1e-3f);
            EXPECT_GE(y, -35.0f - 1e-3f);
            EXPECT_LE(y, 60.0f + 1e-3f);
        }
    }
    // Straight ahead (+z) the eye does not turn; far to the right it stops at the edge.
    game::ToothBrush::OnToothBrushHeadMove.Raise({0, 0, 5});
    // The dot product of two unit quaternions is 1 when they are the same rotation, so this
    // compares with the unrotated pose while allowing for rounding.
    EXPECT_NEAR(glm::dot(head.model->m_rightEye->localRotation(), engine::Quaternion(1, 0, 0, 0)), 1.0f,
                1e-4f);
    // This target is almost 90 degrees to the right, so the yaw has to stop at the 60 degree
    // limit.
    game::ToothBrush::OnToothBrushHeadMove.Raise({50, 0, 0.01f});
    EXPECT_NEAR(head.model->m_rightEye->localEulerAngles().y, 60.0f, 0.5f);
}

TEST_F(CharacterModelTest, DisabledHeadStopsListening) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    AddEyes(head);
    // Deactivating the object must be enough to take it off the static event. The same kind of
    // target turns an active head's eyes, so an untouched rotation shows that the handler did not
    // run.
    head.model->gameObject().SetActive(false);
    game::ToothBrush::OnToothBrushHeadMove.Raise({50, 0, 1});
    EXPECT_EQ(head.model->m_rightEye->localRotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(CharacterModelTest, OnlyTheChosenTeethSetsAreShown) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    // With an index of -1 every set would be expected hidden, and the loop would pass on a head
    // showing no top teeth at all. This check rules that out.
    ASSERT_GE(head.model->indexTeethTop, 0);
    for (size_t i = 0; i < head.model->m_topTeeth.size(); ++i)
        EXPECT_EQ(head.model->m_topTeeth[i]->gameObject().activeSelf(),
                  static_cast<int>(i) == head.model->indexTeethTop);
    EXPECT_EQ(head.model->indexTeethBot, 0);
}

TEST_F(CharacterModelTest, FeverTeethForBothWashings) {
    game::ToothBrush* brush = MakeBrush().brush;
    // Fever begins before either head exists, so neither can have learned of it from the change
    // event. The colour has to come from the fever state as it stands when SetClean or SetDirty
    // runs.
    brush->OnFeverStatusChange(true);
    HeadParts clean = MakeHead(GpeType::NormalHead);
    HeadParts dirty = MakeHead(GpeType::MonsterHead, {0, 0, -3});
    clean.model->SetClean();
    dirty.model->SetDirty();
    // The second material carries the teeth colour. During fever both washings give the same
    // colour, which hides the difference between clean and dirty.
    EXPECT_EQ(clean.model->chosenTopTeeth()->materials()[1]->color(), kFeverTeeth);
    EXPECT_EQ(dirty.model->chosenTopTeeth()->materials()[1]->color(), kFeverTeeth);
    EXPECT_EQ(dirty.model->chosenBottomTeeth()->materials()[1]->color(), kFeverTeeth);

    brush->OnFeverStatusChange(false);
    // The colour is chosen inside these calls, so both are made again after the fever to get the
    // ordinary clean and dirty looks.
    clean.model->SetClean();
    dirty.model->SetDirty();
    EXPECT_EQ(clean.model->chosenTopTeeth()->materials()[1]->color(), kCleanTeeth);
    EXPECT_EQ(dirty.model->chosenTopTeeth()->materials()[1]->color(), kDirtyTeeth);
}

TEST_F(CharacterModelTest, CleanValueRisesOverOneAndAHalfSecondsAndNeutralResetsIt) {
    HeadParts head = MakeHead(GpeType::NormalHead);
    engine::MeshRenderer* top = head.model->chosenTopTeeth();
    EXPECT_FLOAT_EQ(top->materials()[1]->GetFloat("_Clean"), 0.0f);
    head.model->SetClean();
    Seconds(0.75f);
    // Half of the 1.5 s has passed. The test asks just for a value strictly between the ends, so
    // it does not fix the shape of the rise.
    float midway = top->materials()[1]->GetFloat("_Clean");
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // This makes 1.65 s in all, a little past the end of the rise, so the value must have landed
    // on exactly 1.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(top->materials()[1]->GetFloat("_Clean"), 1.0f);
    head.model->SetNeutral();
    // No frame runs after SetNeutral: the reset is immediate, unlike the rise.
    EXPECT_FLOAT_EQ(top->materials()[1]->GetFloat("_Clean"), 0.0f);
    EXPECT_EQ(top->materials()[1]->color(), kNeutralTeeth);
}

TEST_F(CharacterModelTest, MouthDirtGrowsWithDirtyTeethAndShrinksAwayWithClean) {
    HeadParts head = MakeHead(GpeType::MonsterHead);
    EXPECT_FALSE(head.dirt->activeSelf());
    head.model->SetDirty();
    // The dirt is switched on at once and then grows to full scale, which it must have reached
    // after 0.4 s.
    EXPECT_TRUE(head.dirt->activeSelf());
    Seconds(0.4f);
    EXPECT_NEAR(head.dirt->transform().localScale().x, 1.0f, 1e-4f);
    head.model->SetClean();
    // Cleaning leaves the object active so that the shrinking can be seen; it is hidden when that
    // ends. Deactivating it at once would cut the animation off.
    EXPECT_TRUE(head.dirt->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(head.dirt->activeSelf());
}

TEST_F(CharacterModelTest, FaceBlendShapeGrowsOverAFifthOfASecond) {
    // Blend shape 0 is the happy face and 1 the sad one. Each pass makes its own head, so the
    // weight from the first pass cannot carry over into the second.
    for (bool happy : {true, false}) {
        HeadParts head = MakeHead(happy ? GpeType::NormalHead : GpeType::MonsterHead);
        // SetHappyOrSad returns a sequence, and the element is what runs it over the following
        // frames.
        head.element->StartSequence(head.model->SetHappyOrSad(happy, head.element->gpeType));
        Seconds(0.1f);
        float midway = head.face->GetBlendShapeWeight(happy ? 0 : 1);
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 100.0f);
        // The total is now 0.25 s, past the 0.2 s growth, so the chosen shape is at its full
        // weight of 100 and the other one at 0.
        Seconds(0.15f);
        EXPECT_FLOAT_EQ(head.face->GetBlendShapeWeight(happy ? 0 : 1), 100.0f);
        EXPECT_FLOAT_EQ(head.face->GetBlendShapeWeight(happy ? 1 : 0), 0.0f);
        if (happy)
            EXPECT_EQ(head.face->material()->color(), engine::Color(1, 1, 1, 1)) << "happy keeps its tint";
        else
            EXPECT_EQ(head.face->material()->color(), head.model->m_zombieSadColor);
    }
}

} // namespace
