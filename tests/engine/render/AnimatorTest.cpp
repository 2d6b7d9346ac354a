/*
 * Plays an authored state machine on a small door object and reads the animated parts back after a
 * known number of frames. The JSON is read into a component on a prototype, and the instance made
 * from it is what the tests drive. Triggers choose the state, the fixture's frames advance it, and
 * the part's local position or scale shows where the clip stands. Thirty frames make half a
 * second.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "support/EngineFixture.h"

namespace {

using engine::Animator;

// A door that opens on a trigger (its leaf slides 2 units in 1 s and stays), and a person whose
// head bobs in a loop of 1 s while walking, idle otherwise.
constexpr const char* kAnimator = R"({
  "m_DefaultState": "Closed",
  "m_States": [
    {"m_Name": "Closed", "m_Tracks": [{"m_Path": "Leaf", "m_Keys": [[0, 0, 0, 0]]}]},
    {"m_Name": "Open", "m_Tracks": [{"m_Path": "Leaf", "m_Keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}]},
    {"m_Name": "Walk", "m_Loop": true,
     "m_Tracks": [{"m_Path": "Body/Head", "m_Property": 2, "m_Keys": [[0, 1, 1, 1], [0.5, 1, 2, 1], [1, 1, 1, 1]]}]}
  ],
  "m_Transitions": [
    {"m_Trigger": "open", "m_From": "Closed", "m_To": "Open"},
    {"m_Trigger": "close", "m_To": "Closed"},
    {"m_Trigger": "walk", "m_To": "Walk"}
  ]
})";

class AnimatorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto prototype = engine::SceneObject::CreatePrototype("Door");
        // The child names have to match the track paths in the JSON: "Leaf" is a direct child,
        // "Body/Head" a nested one.
        prototype->CreateChild("Leaf");
        prototype->CreateChild("Body").CreateChild("Head");
        auto& authored = prototype->AddComponent<Animator>();
        // The fields are filled on the prototype before Instantiate, so the instance starts with
        // its states and its default state already known.
        engine::JsonFieldReader::Read(authored, engine::ParseJsonText(kAnimator, "test.json"), {}, {"test.json"});
        m_Object = &GetScene().Instantiate(*prototype);
        m_Animator = m_Object->GetComponent<Animator>();
    }

    float LeafX() const { return m_Object->FindChild("Leaf")->GetLocalPosition().x; }
    float HeadScaleY() const { return m_Object->FindChild("Body/Head")->GetLocalScale().y; }

    engine::SceneObject* m_Object = nullptr;
    Animator* m_Animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateWhoseClipMovesThePartAndHoldsAtTheEnd) {
    EXPECT_EQ(m_Animator->GetCurrentState(), "Closed");
    EXPECT_FALSE(m_Animator->SetTrigger("nothing"));
    ASSERT_TRUE(m_Animator->SetTrigger("open"));
    // Half of the 1 s between the keys x = 0 and x = 2, hence 1.0.
    RunFrames(30);
    EXPECT_NEAR(LeafX(), 1.0f, 1e-3f) << "half way after half a second";
    EXPECT_FALSE(m_Animator->IsStateFinished());
    // 90 frames in all, 1.5 s into a clip of 1 s that does not loop.
    RunFrames(60);
    EXPECT_NEAR(LeafX(), 2.0f, 1e-5f) << "held at the last key";
    EXPECT_TRUE(m_Animator->IsStateFinished());
    EXPECT_FALSE(m_Animator->SetTrigger("open")) << "only from Closed";
    EXPECT_TRUE(m_Animator->SetTrigger("close")) << "from any state";
    // No frame has run since the trigger, so entering a state must pose its parts at once.
    EXPECT_EQ(LeafX(), 0.0f);
}

TEST_F(AnimatorTest, ALoopingStateWrapsRoundItsClipOnANestedPart) {
    ASSERT_TRUE(m_Animator->SetTrigger("walk"));
    // Half a second is the time of the middle key, where the head's Y scale peaks at 2.
    RunFrames(30);
    EXPECT_NEAR(HeadScaleY(), 2.0f, 1e-3f);
    // 75 frames are 1.25 s, which wraps to 0.25 s: half way from the key of 1 at 0 s to the key of
    // 2 at 0.5 s, hence 1.5.
    RunFrames(45);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(HeadScaleY(), 1.5f, 1e-3f);
    EXPECT_FALSE(m_Animator->IsStateFinished());
    // An unknown state is refused and leaves the current one playing.
    EXPECT_FALSE(m_Animator->Play("Fly"));
    EXPECT_EQ(m_Animator->GetCurrentState(), "Walk");
}

}  // namespace
