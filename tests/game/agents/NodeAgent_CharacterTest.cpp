/*
 * Plays emotions on a character that waits at a dead end and follows the two parts an emotion can
 * have: a stop, which pauses the agent for a time, and an emoji, a picture that grows, stays and
 * shrinks along with an animation. The parts run and end independently, so a test gives its record
 * only those it needs. AddEmotion comes before PlayEmotion, which looks for a record of the asked
 * type. Frames or seconds are then run to bring the timers to the moment of interest.
 */
#include "game/agents/NodeAgent_Character.h"

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/agents/NodeTeleport.h"

namespace {

using game::EmotionType;
using game::Node;
using game::NodeAgent;
using game::NodeAgent_Character;

// A character standing on "Bench", a dead end: it waits there, idle.
class NodeAgent_CharacterTest : public testsupport::CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        m_Bench = &AddNode("Bench");
    }

    NodeAgent_Character& Waiting() {
        // The frame after the spawn lets the character settle as blocked and idle, the state the
        // tests start from. It also counts as frame 1 in tests that compare frame numbers.
        NodeAgent_Character& character = SpawnCharacter(*m_Bench);
        RunFrames(1);
        return character;
    }

    // Points to a node of the current scene and is set anew in SetUp for each test.
    Node* m_Bench = nullptr;
};

TEST_F(NodeAgent_CharacterTest, AStopFreezesTheCharacterForItsDurationAndSetsItWalkingAgain) {
    // The record has a stop of one second and an animation but no picture. The animation belongs
    // to the emoji, so "Cheer" must not be seen.
    AddEmotion(EmotionType::WAIT, 1.0f, {"Cheer"}, {});
    NodeAgent_Character& character = Waiting();
    ASSERT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED);
    ASSERT_EQ(AnimOf(character), "Idle");

    character.PlayEmotion(EmotionType::WAIT);
    EXPECT_TRUE(character.IsPlayingStop());
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::PAUSED);
    // Without an emoji, neither the animation nor the icon plays.
    EXPECT_FALSE(character.IsPlayingEmoji());
    EXPECT_FALSE(IsEmojiShown(character));
    EXPECT_EQ(AnimOf(character), "Idle");

    // 57 of the stop's 60 frames, so it must still hold; the following wait allows up to ten more
    // for it to end.
    RunSeconds(0.95);
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::PAUSED);
    ASSERT_TRUE(RunUntil([&] { return !character.IsPlayingStop(); }, 10));
    // One frame from Waiting plus 60 for the stop gives 61.
    EXPECT_EQ(engine::Time::FrameCount(), 61) << "a second of scaled time after the first frame";
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::WALKING);
    EXPECT_EQ(AnimOf(character), "Walk");
    // The dead end blocks it again without a second arrival.
    RunFrames(1);
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED);
    EXPECT_EQ(character.GetNode(), m_Bench);
    EXPECT_EQ(AnimOf(character), "Idle");
}

TEST_F(NodeAgent_CharacterTest, AnEmojiPlaysItsAnimationAndShowsAPictureOfTheRecord) {
    // A stop of zero seconds means no stop at all, and a single picture makes the choice certain.
    AddEmotion(EmotionType::SNACKS, 0.0f, {"Cheer"}, {"textures/emoji/yum.png"});
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::SNACKS);
    EXPECT_FALSE(character.IsPlayingStop());
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED) << "no stop: the agent goes on as it was";
    EXPECT_TRUE(character.IsPlayingEmoji());
    EXPECT_TRUE(IsEmojiShown(character));
    EXPECT_EQ(AnimOf(character), "Cheer");
    EXPECT_EQ(character.GetEmojiImage()->GetSprite(), "textures/emoji/yum.png");
}

TEST_F(NodeAgent_CharacterTest, TheEmojiGrowsInHalfASecondStaysAndShrinksInAFifth) {
    AddEmotion(EmotionType::MOVIE, 0.0f, {}, {"textures/emoji/star.png"}, 1.0f);
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::MOVIE);
    // The first growth step runs at once.
    EXPECT_NEAR(EmojiScale(character), 0.01f + (kMaxScaleEmoji - 0.01f) * 2.0f * kStep, 1e-4f);
    // Starts at 1 for the step already made inside PlayEmotion. The limit of 200 in the loops
    // keeps a stuck emoji from hanging the test.
    int growing = 1;
    while (EmojiScale(character) < kMaxScaleEmoji - 1e-4f && growing < 200) {
        RunFrames(1);
        ++growing;
    }
    // 30 steps of a sixtieth make 0.5 s. One frame of tolerance is allowed, as the change of phase
    // may fall on either side of a frame.
    EXPECT_NEAR(growing * kStep, 0.5f, kStep + 1e-4f);
    int full = 0;
    while (EmojiScale(character) >= kMaxScaleEmoji - 1e-4f && full < 200) {
        RunFrames(1);
        ++full;
    }
    EXPECT_NEAR(full * kStep, 1.0f, kStep + 1e-4f) << "the record's time at full size";
    int shrinking = 0;
    while (character.IsPlayingEmoji() && shrinking < 200) {
        RunFrames(1);
        ++shrinking;
    }
    // Twelve frames make the 0.2 s, after which the emoji is also hidden.
    EXPECT_NEAR(shrinking * kStep, 0.2f, kStep + 1e-4f);
    EXPECT_FALSE(IsEmojiShown(character));
}

TEST_F(NodeAgent_CharacterTest, ASecondEmotionDuringAnEmojiStopsTheCharacterButShowsNothingMore) {
    // No stop, but an emoji that stays for two seconds, so it outlasts everything the second
    // emotion does below.
    AddEmotion(EmotionType::SNACKS, 0.0f, {}, {"textures/emoji/yum.png"}, 2.0f);
    AddEmotion(EmotionType::LEAVE, 1.0f, {"Cheer"}, {"textures/emoji/heart.png"});
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::SNACKS);
    RunFrames(10);
    character.PlayEmotion(EmotionType::LEAVE);
    EXPECT_TRUE(character.IsPlayingStop()) << "no stop was running";
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::PAUSED);
    EXPECT_EQ(character.GetEmojiImage()->GetSprite(), "textures/emoji/yum.png") << "the first emoji stays";
    EXPECT_EQ(AnimOf(character), "Idle") << "the animation goes with the emoji";
    // A third emotion while both run starts nothing.
    character.PlayEmotion(EmotionType::LEAVE);
    // Just past the end of one stop. A second one queued by the third emotion would still be
    // running here.
    RunSeconds(1.05);
    EXPECT_FALSE(character.IsPlayingStop()) << "one stop, not two in a row";
}

TEST_F(NodeAgent_CharacterTest, AStopEndingWhileTheGameIsPausedLeavesTheCharacterForTheResume) {
    // Neither animation nor picture, so the stop is the only thing that can change the character.
    AddEmotion(EmotionType::WAIT, 1.0f, {}, {});
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::WAIT);
    game::AgentManager& registry = *game::AgentManager::Instance();
    registry.Pause();
    // The one-second stop runs out although the agents are paused, but its end must not set the
    // character walking among paused ones.
    RunSeconds(1.5);
    EXPECT_FALSE(character.IsPlayingStop());
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::PAUSED) << "it waits for the others";
    registry.Resume();
    // Checked without running a frame: the character had already arrived at the bench, so the
    // resume returns it to waiting, not to walking.
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED);
    EXPECT_EQ(AnimOf(character), "Idle");
}

TEST_F(NodeAgent_CharacterTest, AnEmotionOfATypeWithoutRecordsPlaysNothing) {
    NodeAgent_Character& character = Waiting();
    engine::LogCapture log;
    character.PlayEmotion(EmotionType::MOVIE);
    EXPECT_TRUE(log.Contains("Emotion array is null"));
    // The first attempt fails because there are no records at all, this one because the only
    // record is of another type. The two cases log different messages, and neither may start a
    // part of an emotion.
    AddEmotion(EmotionType::SNACKS, 1.0f, {}, {"textures/emoji/yum.png"});
    character.PlayEmotion(EmotionType::MOVIE);
    EXPECT_TRUE(log.Contains("Unable to find any emotion of this type"));
    EXPECT_FALSE(character.IsPlayingStop());
    EXPECT_FALSE(character.IsPlayingEmoji());
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED);
}

// The doors of a room hide a customer mid-emotion: the emotion goes on behind them (it runs on the
// scene's emotion manager), so the customer comes out still stopped, with its emoji, and walks on
// when the stop ends, instead of coming out frozen for good or with a pop-up left hanging.
TEST_F(NodeAgent_CharacterTest, AnEmotionGoesOnBehindATeleportsDoors) {
    // The stop lasts 1 s and the emoji 0.5 + 0.5 + 0.2 = 1.2 s, so both outlast the half second
    // behind the doors.
    AddEmotion(EmotionType::LEAVE, 1.0f, {}, {"textures/emoji/heart.png"}, 0.5f);
    auto& doors = AddNode<game::NodeTeleport>("Doors");
    // Equal bounds turn the random delay into a fixed one, which the times below depend on.
    doors.m_DelayRange = {0.5f, 0.5f};
    Node& outside = AddNode("Outside", {10.0f, 0.0f, 0.0f});
    Node& street = AddNode("Street", {20.0f, 0.0f, 0.0f});
    doors.m_TeleportDestination = &outside;
    Link(outside, {&street});
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::LEAVE);
    doors.Reach(character);
    RunFrames(1);
    ASSERT_FALSE(character.GetSceneObject().IsActiveSelf()) << "behind the doors";
    EXPECT_TRUE(character.IsPlayingStop());
    EXPECT_TRUE(character.IsPlayingEmoji());
    // About 0.62 s after the start: the doors have let the character out, and the stop has nearly
    // 0.4 s to go.
    RunSeconds(0.6);
    ASSERT_TRUE(character.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::PAUSED) << "still stopped";
    // The way on is chosen while the character is still paused, so the end of the stop only has to
    // set it walking.
    EXPECT_EQ(character.GetNextNode(), &street);
    // About 1.12 s after the start: the stop is over while the emoji is in its last moments.
    RunSeconds(0.5);
    EXPECT_EQ(character.GetStatus(), NodeAgent::Status::WALKING);
    ASSERT_TRUE(RunUntil([&] { return !character.IsPlayingEmoji(); }, 60));
    EXPECT_FALSE(IsEmojiShown(character));
    // Outside lies at x = 10, so a place beyond 10.2 shows that the character walked and was not
    // merely teleported.
    EXPECT_GT(character.GetSceneObject().GetPosition().x, 10.2f) << "on its way to the street";
}

TEST_F(NodeAgent_CharacterTest, ACharacterGoneDuringItsEmotionEndsItQuietly) {
    AddEmotion(EmotionType::LEAVE, 1.0f, {"Cheer"}, {"textures/emoji/heart.png"}, 0.5f);
    NodeAgent_Character& character = Waiting();
    character.PlayEmotion(EmotionType::LEAVE);
    // Five frames in, the stop is running and the emoji still growing, so both are cut off midway.
    RunFrames(5);
    GetScene().Destroy(character.GetSceneObject());
    engine::LogCapture log;
    // Longer than the stop and the whole emoji, so whatever was timed for the character comes due
    // after it is gone. A single logged line fails the test.
    RunSeconds(2.0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NodeAgent_CharacterTest, TheEmojiFacesTheCameraWhileItShows) {
    engine::SceneObject& eye = GetScene().CreateObject("Camera");
    eye.SetPosition({0.0f, 38.0f, -21.0f});
    eye.AddComponent<engine::Camera>();
    AddEmotion(EmotionType::SNACKS, 0.0f, {}, {"textures/emoji/yum.png"});
    NodeAgent_Character& character = Waiting();
    // The character is turned away from its default direction, so the emoji cannot face the camera
    // just by following the body.
    character.GetSceneObject().SetRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    character.PlayEmotion(EmotionType::SNACKS);
    RunFrames(1);
    // The facing is read from the container's parent, the object that is turned. It must point at
    // the camera's position, not merely against its viewing direction.
    const glm::vec3 forward = character.GetEmojiContainer()->GetParent()->GetForward();
    const glm::vec3 towardsCamera = glm::normalize(eye.GetPosition() - character.GetSceneObject().GetPosition());
    EXPECT_NEAR(glm::dot(forward, towardsCamera), 1.0f, 1e-5f);
}

}  // namespace
