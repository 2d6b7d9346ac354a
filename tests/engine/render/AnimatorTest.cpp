/*
 * Puts an Animator on a small scene object inside the engine fixture and checks where the parts of
 * that object end up. A controller is read from JSON text, validated and prepared, then handed to
 * a prototype which the scene instantiates. Triggers choose the state, RunFrames moves its time
 * on, and WritePose puts the pose for that time on the parts, so a pose shows only after a drawn
 * frame. A separate test feeds faulty controllers through the same reader and checks which value
 * the error points at.
 */
#include "engine/render/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Rotations.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/render/AnimatorController.h"
#include "support/EngineFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// A door that opens on a trigger (its leaf slides 2 units in 1 s and stays), a person whose head
// bobs in a loop of 1 s while walking, and an arm that swings up by a quarter turn in 1 s.
constexpr const char* kController = R"({
  "m_DefaultState": "Closed",
  "m_States": [
    {"m_Name": "Closed", "m_Tracks": [{"m_Path": "Leaf", "m_Keys": [[0, 0, 0, 0]]}]},
    {"m_Name": "Open", "m_Tracks": [{"m_Path": "Leaf", "m_Keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}]},
    {"m_Name": "Walk", "m_Loop": true,
     "m_Tracks": [{"m_Path": "Body/Head", "m_Property": 2, "m_Keys": [[0, 1, 1, 1], [0.5, 1, 2, 1], [1, 1, 1, 1]]}]},
    {"m_Name": "Raise", "m_Tracks": [{"m_Path": "Body/Arm", "m_Property": "Rotation",
                                       "m_Keys": [[0, 0, 0, 0], [1, -90, 30, 0]]}]}
  ],
  "m_Transitions": [
    {"m_Trigger": "open", "m_From": "Closed", "m_To": "Open"},
    {"m_Trigger": "close", "m_To": "Closed"},
    {"m_Trigger": "walk", "m_To": "Walk"},
    {"m_Trigger": "raise", "m_To": "Raise"}
  ]
})";

// A DataError thrown on the way passes through to the caller, which is what the refusal test at
// the end catches. The name "test.json" given here is what GetFile() on that error returns.
std::unique_ptr<AnimatorController> ReadController(const std::string& text) {
    auto controller = std::make_unique<AnimatorController>();
    engine::JsonFieldReader::Read(*controller, engine::ParseJsonText(text, "test.json"), {}, {"test.json"});
    controller->Validate("test.json");
    controller->Prepare();
    return controller;
}

class AnimatorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Controller = ReadController(kController);
        auto prototype = engine::SceneObject::CreatePrototype("Door");
        prototype->CreateChild("Leaf");
        engine::SceneObject& body = prototype->CreateChild("Body");
        body.CreateChild("Head");
        body.CreateChild("Arm");
        // The animator gets a bare pointer, so m_Controller has to own the controller for as long
        // as the object is in use.
        prototype->AddComponent<Animator>().SetController(m_Controller.get());
        m_Object = &GetScene().Instantiate(*prototype);
        m_Animator = m_Object->GetComponent<Animator>();
    }

    // Frames as the window runs them: each one drawn, which writes the animated pose.
    void RunDrawnFrames(int count) {
        // Thirty frames make half a second of state time here, so one frame is 1/60 s.
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            for (engine::Animator* animator : Animators()) animator->WritePose();
        }
    }
    // Looked up anew for each frame, so an object instantiated in the middle of a test is drawn
    // too.
    std::vector<engine::Animator*> Animators() {
        std::vector<engine::Animator*> found;
        GetScene().FindAll(found);
        return found;
    }

    float LeafX() const { return m_Object->FindChild("Leaf")->GetLocalPosition().x; }
    float HeadScaleY() const { return m_Object->FindChild("Body/Head")->GetLocalScale().y; }

    std::unique_ptr<AnimatorController> m_Controller;
    engine::SceneObject* m_Object = nullptr;
    Animator* m_Animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateWhoseClipMovesThePartAndHoldsAtTheEnd) {
    EXPECT_EQ(m_Animator->GetCurrentState(), "Closed");
    EXPECT_FALSE(m_Animator->SetTrigger("nothing"));
    ASSERT_TRUE(m_Animator->SetTrigger("open"));
    // 0.5 s lies half way between the keys at 0 s (x = 0) and 1 s (x = 2), which gives x = 1.
    RunDrawnFrames(30);
    EXPECT_NEAR(LeafX(), 1.0f, 1e-3f) << "half way after half a second";
    EXPECT_FALSE(m_Animator->IsStateFinished());
    // 90 frames in all are 1.5 s, past the last key at 1 s. Open does not loop, so x stays 2.
    RunDrawnFrames(60);
    EXPECT_NEAR(LeafX(), 2.0f, 1e-5f) << "held at the last key";
    EXPECT_TRUE(m_Animator->IsStateFinished());
    EXPECT_FALSE(m_Animator->SetTrigger("open")) << "only from Closed";
    EXPECT_TRUE(m_Animator->SetTrigger("close")) << "from any state";
    RunDrawnFrames(1);
    // Compared exactly: Closed has a single key of zeros, so nothing is interpolated.
    EXPECT_EQ(LeafX(), 0.0f);
}

TEST_F(AnimatorTest, ALoopingStateWrapsRoundItsClipOnANestedPart) {
    ASSERT_TRUE(m_Animator->SetTrigger("walk"));
    RunDrawnFrames(30);
    EXPECT_NEAR(HeadScaleY(), 2.0f, 1e-3f);
    RunDrawnFrames(45);  // 1.25 s: a quarter into the second loop
    // 75 frames wrap from 1.25 s to 0.25 s, half way from scale 1 at 0 s to scale 2 at 0.5 s: 1.5.
    EXPECT_NEAR(HeadScaleY(), 1.5f, 1e-3f);
    EXPECT_FALSE(m_Animator->IsStateFinished());
    // The controller has no such state, so Play returns false and Walk stays current.
    EXPECT_FALSE(m_Animator->Play("Fly"));
    EXPECT_EQ(m_Animator->GetCurrentState(), "Walk");
}

TEST_F(AnimatorTest, RotationKeysReadAsTheSceneWritesRotationsAndTurnAlongTheShorterArc) {
    ASSERT_TRUE(m_Animator->SetTrigger("raise"));
    RunDrawnFrames(60);
    const glm::quat end = m_Object->FindChild("Body/Arm")->GetLocalRotation();
    const glm::quat expected = engine::FromEulerDegrees({-90.0f, 30.0f, 0.0f});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means the same turn.
    EXPECT_NEAR(std::abs(glm::dot(end, expected)), 1.0f, 1e-5f);
    // This transition names no m_From, so it can enter Raise from Raise itself. The state's time
    // starts again from 0, or 30 more frames would still show the end pose.
    ASSERT_TRUE(m_Animator->SetTrigger("raise"));
    RunDrawnFrames(30);
    const glm::quat half = m_Object->FindChild("Body/Arm")->GetLocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(half, engine::Nlerp(glm::quat(1, 0, 0, 0), expected, 0.5f))), 1.0f, 1e-5f);
}

// A state at rest is not written again, so whatever else moves the part afterwards keeps it there.
TEST_F(AnimatorTest, AStateAtRestLeavesItsPartsAlone) {
    ASSERT_TRUE(m_Animator->SetTrigger("open"));
    // One frame more than the 60 of the clip, so the end pose has been written and the state is at
    // rest before the leaf is moved by hand.
    RunDrawnFrames(61);
    m_Object->FindChild("Leaf")->SetLocalPosition({5.0f, 0.0f, 0.0f});
    RunDrawnFrames(3);
    EXPECT_EQ(LeafX(), 5.0f);
    m_Animator->SetTrigger("close");
    RunDrawnFrames(1);
    EXPECT_EQ(LeafX(), 0.0f) << "a new state writes its still tracks too";
}

TEST_F(AnimatorTest, ACopySharesTheControllerAndAnimatesItsOwnParts) {
    ASSERT_TRUE(m_Animator->SetTrigger("open"));
    RunDrawnFrames(60);
    engine::SceneObject& copy = GetScene().Instantiate(*m_Object);
    Animator* animator = copy.GetComponent<Animator>();
    EXPECT_EQ(animator->GetController(), m_Controller.get());
    EXPECT_EQ(animator->GetCurrentState(), "Closed") << "a copy starts in the start state";
    RunDrawnFrames(1);
    // The original's leaf stood at x = 2 when it was copied; the copy's own Closed state puts its
    // leaf at 0.
    EXPECT_EQ(copy.FindChild("Leaf")->GetLocalPosition().x, 0.0f);
    animator->SetTrigger("open");
    RunDrawnFrames(30);
    EXPECT_NEAR(copy.FindChild("Leaf")->GetLocalPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(LeafX(), 2.0f, 1e-5f) << "the original stays where it was";
}

// Nothing draws a headless frame: the pose is written only when a frame is drawn, at the state's
// time then.
TEST_F(AnimatorTest, APoseIsWrittenWhenAFrameIsDrawn) {
    ASSERT_TRUE(m_Animator->SetTrigger("open"));
    // No key of the controller gives x = 7, so a pose written too early would show.
    m_Object->FindChild("Leaf")->SetLocalPosition({7.0f, 0.0f, 0.0f});
    RunFrames(30);
    EXPECT_EQ(LeafX(), 7.0f) << "undrawn frames move nothing";
    EXPECT_NEAR(m_Animator->GetStateTime(), 0.5f, 1e-4f);
    m_Animator->WritePose();
    EXPECT_NEAR(LeafX(), 1.0f, 1e-3f);
    // With a time scale of 0 the next 30 frames add nothing, and the state's time stays at 0.5 s.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_NEAR(m_Animator->GetStateTime(), 0.5f, 1e-4f) << "on scaled time";
}

TEST(AnimatorControllerTest, RefusesWhatWouldPlaySomethingElseThanAuthored) {
    // The second field is the path to the offending value, with indexes from 0. In the first case
    // key 1 has time 0.5 after a key at time 1, so the path ends at the later key, m_Keys/1.
    const struct {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"m_States": [{"m_Name": "A", "m_Tracks": [{"m_Keys": [[1, 0, 0, 0], [0.5, 0, 0, 0]]}]}]})",
         "/m_States/0/m_Tracks/0/m_Keys/1"},
        {R"({"m_States": [{"m_Name": "A"}, {"m_Name": "A"}]})", "/m_States/1/m_Name"},
        {R"({"m_States": [{"m_Name": ""}]})", "/m_States/0/m_Name"},
        {R"({"m_States": [{"m_Name": "A"}], "m_DefaultState": "B"})", "/m_DefaultState"},
        {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_Trigger": "t", "m_To": "B"}]})",
         "/m_Transitions/0/m_To"},
        {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_Trigger": "t", "m_From": "C", "m_To": "A"}]})",
         "/m_Transitions/0/m_From"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.json);
        try {
            ReadController(testCase.json);
            // Reached only if nothing was thrown; an exception of another type is not caught here
            // and fails the test through gtest.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), "test.json");
            EXPECT_EQ(error.GetWhere(), testCase.where);
        }
    }
}

}  // namespace
