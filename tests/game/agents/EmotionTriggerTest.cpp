/*
 * Checks when the three kinds of trigger play an emotion: on choosing a node, on setting out from
 * it, or repeatedly while a character waits there. Each test puts a trigger on the counter, spawns
 * characters and reads whether their emoji is playing. Timing is driven by frames and chance by a
 * seeded generator, so the outcomes repeat. Since the counter has no way out, a character stays
 * BLOCKED on it until a test links it to a further node.
 */
#include "game/agents/EmotionTrigger.h"

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "game/agents/EmotionTrigger_Out.h"
#include "game/agents/EmotionTrigger_Random.h"
#include "game/agents/EmotionTrigger_Target.h"

namespace {

using game::EmotionType;
using game::Node;
using game::NodeAgent;
using game::NodeAgent_Character;

// People walk from Gate to Counter and wait there (a dead end). Every emotion shows an emoji, so
// whether one played reads from the character.
class EmotionTriggerTest : public testsupport::CharacterFixture {
protected:
    void SetUp() override {
        // The base has to run first, because AddNode needs the scene and AddEmotion needs the
        // manager.
        CharacterFixture::SetUp();
        m_Gate = &AddNode("Gate");
        m_Counter = &AddNode("Counter", {2.0f, 0.0f, 0.0f});
        Link(*m_Gate, {m_Counter});
        AddEmotion(EmotionType::SNACKS, 0.0f, {}, {"textures/emoji/yum.png"}, 0.5f);
    }

    // With the defaults the trigger plays at once and for certain. Its single type has a single
    // record in this fixture, so nothing else is left to chance.
    template <class Kind>
    Kind& AddTrigger(Node& node, float proba = 1.0f, float delay = 0.0f) {
        auto& trigger = node.GetSceneObject().AddComponent<Kind>();
        trigger.m_Types = {EmotionType::SNACKS};
        trigger.m_Proba = proba;
        trigger.m_StartDelay = delay;
        return trigger;
    }

    // Borrowed from the scene, which owns the node components; set in SetUp.
    Node* m_Gate = nullptr;
    Node* m_Counter = nullptr;
};

TEST_F(EmotionTriggerTest, TheProbabilityTimesTheCharactersFactorDecides) {
    // The products are 1, 0, 0 and 0.5. The third case shows that a factor of 0 silences a certain
    // trigger. The fixed 11 lies near the average of 10 and depends on the order of random draws,
    // so an extra draw anywhere in a spawn can change it.
    const struct {
        float proba, factor;
        int played;
    } cases[] = {{1.0f, 1.0f, 20}, {0.0f, 1.0f, 0}, {1.0f, 0.0f, 0}, {0.5f, 1.0f, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "proba " << c.proba << " factor " << c.factor);
        auto& trigger = AddTrigger<game::EmotionTrigger_Target>(*m_Counter, c.proba);
        CharacterTemplate().GetComponent<NodeAgent_Character>()->m_EmotionProbaFactor = c.factor;
        int played = 0;
        // Setting out from the gate already chooses the counter, so the answer is known right
        // after the spawn and no frame is needed. A true adds 1.
        for (int i = 0; i < 20; ++i) played += SpawnCharacter(*m_Gate).IsPlayingEmoji();
        // Seed 1 at the start of each case: half a chance is a fixed count.
        EXPECT_EQ(played, c.played);
        // The frame lets the removal take effect, or the next case would have two triggers on the
        // counter. Seeding comes last, so that draws made during that frame do not shift the next
        // count.
        GetScene().Destroy(trigger);
        RunFrames(1);
        engine::Random::Seed(1);
    }
}

TEST_F(EmotionTriggerTest, OutPlaysOnSettingOutAndTargetOnChoosingTheNodeForCharactersOnly) {
    AddTrigger<game::EmotionTrigger_Target>(*m_Counter);
    NodeAgent_Character& character = SpawnCharacter(*m_Gate);
    EXPECT_TRUE(character.IsPlayingEmoji()) << "it chose the counter as it set out";
    game::NodeAgent& plain = Spawn(*m_Gate);  // a car, say: nothing to feel, nothing breaks
    EXPECT_EQ(plain.GetNextNode(), m_Counter);

    AddTrigger<game::EmotionTrigger_Out>(*m_Counter);
    // The first emoji has to be over before the way out opens, or the later check could not tell a
    // new play from the old one.
    ASSERT_TRUE(RunUntil([&] { return !character.IsPlayingEmoji(); }));
    ASSERT_EQ(character.GetStatus(), NodeAgent::Status::BLOCKED);
    Node& home = AddNode("Home", {4.0f, 0.0f, 0.0f});
    // The link ends the wait: the next frame finds a way out of the counter, and setting out fires
    // the trigger just added.
    Link(*m_Counter, {&home});
    RunFrames(1);
    EXPECT_EQ(character.GetNextNode(), &home);
    EXPECT_TRUE(character.IsPlayingEmoji()) << "it played as it set out from the counter";
    NodeAgent_Character& late = SpawnCharacter(*m_Counter);
    EXPECT_FALSE(late.IsPlayingEmoji()) << "played from the counter, it never stood on it";
}

TEST_F(EmotionTriggerTest, ADelayedPlayWaitsItsDelayAndDropsACharacterGoneMeanwhile) {
    AddTrigger<game::EmotionTrigger_Target>(*m_Counter, 1.0f, 0.5f);
    NodeAgent_Character& stays = SpawnCharacter(*m_Gate);
    NodeAgent_Character& goes = SpawnCharacter(*m_Gate);
    EXPECT_FALSE(stays.IsPlayingEmoji());
    // Removed while its play is still pending, half a second before the end of the delay.
    GetScene().Destroy(goes.GetSceneObject());
    engine::LogCapture log;
    // The delay of 0.5 s plus about three frames. The emoji lasts 0.5 s itself, so it is still
    // showing when it is checked.
    RunSeconds(0.55);
    EXPECT_TRUE(stays.IsPlayingEmoji());
    EXPECT_TRUE(log.Lines().empty()) << "the dropped play leaves no trace";
}

TEST_F(EmotionTriggerTest, RandomKeepsDrawingForTheLastCharacterWaitingAtItsNode) {
    auto& trigger = AddTrigger<game::EmotionTrigger_Random>(*m_Counter, 1.0f, 1.0f);
    NodeAgent_Character& first = SpawnCharacter(*m_Gate);
    ASSERT_TRUE(RunUntil([&] { return first.GetStatus() == NodeAgent::Status::BLOCKED; }));
    EXPECT_EQ(trigger.GetAgent(), &first);
    // The delay is 1 s, counted from the arrival: 0.9 s falls short of it, and the further 0.2 s
    // make 1.1 s and pass it.
    RunSeconds(0.9);
    EXPECT_FALSE(first.IsPlayingEmoji()) << "within the delay";
    RunSeconds(0.2);
    EXPECT_TRUE(first.IsPlayingEmoji());
    // It plays again as soon as the last emoji is over.
    ASSERT_TRUE(RunUntil([&] { return !first.IsPlayingEmoji(); }));
    // At a chance of 1 no frame is lost to a failed draw, so one frame is enough for the next
    // play.
    RunFrames(1);
    EXPECT_TRUE(first.IsPlayingEmoji());

    // A second arrival takes the watch; any agent setting out ends it.
    m_Counter->m_Capacity = 2;
    NodeAgent_Character& second = SpawnCharacter(*m_Gate);
    ASSERT_TRUE(RunUntil([&] { return second.GetStatus() == NodeAgent::Status::BLOCKED; }));
    // The trigger follows one character at a time; the first is still at the counter but no longer
    // watched.
    EXPECT_EQ(trigger.GetAgent(), &second);
    Node& home = AddNode("Home", {4.0f, 0.0f, 0.0f});
    Link(*m_Counter, {&home});
    RunFrames(1);
    EXPECT_EQ(trigger.GetAgent(), nullptr);
}

// The frames to the next play are drawn at once, as many as a draw every frame would fail: on
// average (1 - p) / p, none at a chance of 1, never at a chance of 0.
TEST_F(EmotionTriggerTest, RandomDrawsTheFramesADrawEveryFrameWouldWaitForItsChance) {
    auto& trigger = AddTrigger<game::EmotionTrigger_Random>(*m_Counter);
    const NodeAgent_Character& character = SpawnCharacter(*m_Gate);
    for (const float chance : {0.1f, 0.5f}) {
        trigger.m_Proba = chance;
        double total = 0.0;
        // Enough draws for a stable average. At 0.1 the mean is 9 and the 6% margin is 0.54; at
        // 0.5 they are 1 and 0.06.
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) total += static_cast<double>(trigger.DrawFailures(character));
        EXPECT_NEAR(total / kDraws, (1.0 - chance) / chance, 0.06 * (1.0 - chance) / chance) << chance;
    }
    trigger.m_Proba = 1.0f;
    EXPECT_EQ(trigger.DrawFailures(character), 0);
    trigger.m_Proba = 0.0f;
    // The -1 stands for never and must not be taken for a frame count, whereas 0 means the very
    // next draw succeeds.
    EXPECT_EQ(trigger.DrawFailures(character), -1);
    // The chance is still 0 when the character arrives, so the manager must hold no watch that
    // would run for nothing.
    ASSERT_TRUE(RunUntil([&] { return character.GetStatus() == NodeAgent::Status::BLOCKED; }));
    RunFrames(2);
    EXPECT_EQ(Emotions().GetWatchCount(), 0u) << "a chance of 0 watches no more";
}

TEST_F(EmotionTriggerTest, AnEmptyTypeListIsRefused) {
    // The check works on a trigger that belongs to no object; an empty string means that it is
    // accepted.
    game::EmotionTrigger trigger;
    EXPECT_NE(trigger.CheckAuthored().find("m_Types"), std::string::npos);
    trigger.m_Types = {EmotionType::WAIT};
    EXPECT_EQ(trigger.CheckAuthored(), "");
}

}  // namespace
