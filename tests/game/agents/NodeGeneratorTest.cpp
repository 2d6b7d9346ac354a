/*
 * Checks when a generator spawns cars, which template it copies and in what state the copy sets
 * out. Timing tests start it with Play or Resume and step the clock, while the others call
 * CreateAgent directly and need no waiting. Either way a new car targets the road inside the
 * spawn, and the handler there records its time and level. Tests that repeat their set-up for
 * several cases must clear these records themselves.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "RoadFixture.h"
#include "engine/core/Time.h"
#include "game/agents/NodeGenerator.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeGenerator;

// A generator of ordinary cars (level 0) and VIP cars (level 1) at the start of a long road; every
// spawn is journaled when the car targets the road, which it does inside the spawn.
class NodeGeneratorTest : public testsupport::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        m_Generator = &AddNode<NodeGenerator>("Generator", {5.0f, 0.0f, 5.0f});
        m_Road = &AddNode("Road", {5.0f, 0.0f, 500.0f});
        Link(*m_Generator, {m_Road});
        NodeAgent& car = AddTemplate("Car", 0);
        NodeAgent& vip = AddTemplate("VipCar", 1);
        // An entry is a weight and a template. Weight 0 keeps VIP cars out of the draw until a
        // test raises it.
        m_Generator->m_AgentsToGenerate = {{1, &car}, {0, &vip}};
        m_Generator->m_Frequency = 10.0f;
        // Both lists grow together, one entry for each car sent to the road.
        m_Road->onNodeTargeted.Add([this](NodeAgent& agent) {
            spawnTimes.push_back(engine::Time::TimeSinceStart());
            spawnLevels.push_back(agent.m_AgentLevel);
        });
    }

    NodeGenerator* m_Generator = nullptr;
    Node* m_Road = nullptr;
    std::vector<double> spawnTimes;
    std::vector<int32_t> spawnLevels;
};

// The float clock of the generator against the test's double clock.
constexpr double kClockSlack = 1e-4;

TEST_F(NodeGeneratorTest, SpawnsOnTheFirstFrameMoreThanAPeriodAfterThePreviousSpawn) {
    for (const float noise : {0.0f, 5.0f}) {
        SCOPED_TRACE(testing::Message() << "noise " << noise);
        // A new scene and generator for each noise value. The two lists belong to the test object
        // and keep their entries unless cleared.
        TearDown();
        spawnTimes.clear();
        spawnLevels.clear();
        SetUp();
        m_Generator->m_Noise = noise;
        // Moves the clock off the start, so that a first period counted from zero instead of from
        // Play would come out too short.
        RunFrames(7);
        m_Generator->Play();
        std::vector<double> periodStarts{engine::Time::TimeSinceStart()};
        RunSeconds(300.0);

        // With noise a period lasts up to 15 s and a frame, so 300 s hold at least 19 spawns; the
        // bound leaves one to spare.
        ASSERT_GE(spawnTimes.size(), 18u);
        // Period i runs from the spawn before it, the first one from Play. The last spawn ends a
        // period but starts none that is measured, so it is left out and both lists have the same
        // length.
        periodStarts.insert(periodStarts.end(), spawnTimes.begin(), spawnTimes.end() - 1);
        double shortest = 1e9, longest = 0.0;
        for (size_t i = 0; i < spawnTimes.size(); ++i) {
            const double period = spawnTimes[i] - periodStarts[i];
            EXPECT_GT(period, 10.0 - kClockSlack) << "spawn " << i;
            // A spawn waits for the first frame past the end of its period, so it can be one step
            // late.
            EXPECT_LE(period, 10.0 + noise + kStep + kClockSlack) << "spawn " << i;
            shortest = std::min(shortest, period);
            longest = std::max(longest, period);
        }
        if (noise > 0.0f) {
            EXPECT_GT(longest - shortest, 2.0) << "the noise is drawn afresh for every period";
        }
    }
}

TEST_F(NodeGeneratorTest, AfterAStopResumeGoesOnWithTheRunningPeriodWhilePlayStartsANewOne) {
    struct Case {
        const char* name;
        // A pointer to the member function, so that both ways to restart run through the same
        // steps.
        void (NodeGenerator::*restart)();
        int spawnsOnTheNextFrame;
    };
    for (const Case& c : {Case{"Resume", &NodeGenerator::Resume, 1}, Case{"Play", &NodeGenerator::Play, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        spawnTimes.clear();
        SetUp();
        m_Generator->Play();
        RunSeconds(2.0);
        m_Generator->Stop();
        EXPECT_FALSE(m_Generator->IsPlaying());
        // The period's clock is not halted by Stop: 2 + 30 = 32 s have gone by, more than the 10 s
        // needed. Resume therefore spawns on the next frame, while Play counts from anew.
        RunSeconds(30.0);
        EXPECT_TRUE(spawnTimes.empty()) << "a stopped generator spawns nothing";

        (m_Generator->*c.restart)();
        EXPECT_TRUE(m_Generator->IsPlaying());
        RunFrames(1);
        EXPECT_EQ(static_cast<int>(spawnTimes.size()), c.spawnsOnTheNextFrame);
        if (c.spawnsOnTheNextFrame == 0) {
            // Together with the frame above this makes 10 s, and a spawn needs more than a full
            // period. The two frames after it go past that.
            RunSeconds(10.0 - kStep);
            EXPECT_TRUE(spawnTimes.empty()) << "a whole new period";
            RunFrames(2);
            EXPECT_EQ(spawnTimes.size(), 1u);
        }
    }
}

TEST_F(NodeGeneratorTest, TemplatesAreDrawnByWeight) {
    struct Case {
        int32_t normal;
        int32_t vip;
        double vipShareLow;
        double vipShareHigh;
    };
    const Case cases[] = {
        {1, 0, 0.0, 0.0},
        {0, 1, 1.0, 1.0},  // the VIP bonus
        {3, 1, 0.20, 0.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weights " << c.normal << " and " << c.vip);
        // The generator is kept from case to case, so the levels of the last case must go or they
        // would blur the share.
        spawnLevels.clear();
        m_Generator->m_AgentsToGenerate[0].m_Weight = c.normal;
        m_Generator->m_AgentsToGenerate[1].m_Weight = c.vip;
        // Each call draws once, so no period has to pass. Weights 3 and 1 give a VIP share of 0.25
        // with a standard deviation of about 0.015, well inside 0.20 to 0.30.
        for (int i = 0; i < 800; ++i) ASSERT_NE(m_Generator->CreateAgent(), nullptr);
        const auto vips = std::count(spawnLevels.begin(), spawnLevels.end(), 1);
        const double share = static_cast<double>(vips) / static_cast<double>(spawnLevels.size());
        EXPECT_GE(share, c.vipShareLow);
        EXPECT_LE(share, c.vipShareHigh);
    }
}

TEST_F(NodeGeneratorTest, WithNoLotInTheDrawNothingIsSpawned) {
    // Weights that are all zero and an empty list are tested in turn; both make CreateAgent return
    // null.
    for (auto& entry : m_Generator->m_AgentsToGenerate) entry.m_Weight = 0;
    const int before = registry->GetAgentCount();
    EXPECT_EQ(m_Generator->CreateAgent(), nullptr);
    m_Generator->m_AgentsToGenerate.clear();
    EXPECT_EQ(m_Generator->CreateAgent(), nullptr);
    m_Generator->Play();
    // Time for two whole periods, each ending in a draw without result.
    RunSeconds(25.0);
    EXPECT_EQ(registry->GetAgentCount(), before);
    EXPECT_TRUE(m_Generator->IsPlaying()) << "it goes on counting periods";
}

TEST_F(NodeGeneratorTest, ASpawnedCarStandsOnTheGeneratorUnturnedAndSetsOutFromIt) {
    // Generator and template are both turned, and the template is moved too, so that a pose taken
    // over from either would show in the copy.
    m_Generator->GetSceneObject().SetRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    m_Generator->m_AgentsToGenerate[0].m_Agent->GetSceneObject().SetPosition({-3.0f, 1.0f, 2.0f});
    m_Generator->m_AgentsToGenerate[0].m_Agent->GetSceneObject().SetRotation(
        glm::angleAxis(2.0f, glm::vec3(0.0f, 1.0f, 0.0f)));

    NodeAgent* car = m_Generator->CreateAgent();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetSceneObject().GetPosition(), m_Generator->GetPosition());
    // The first argument is w, so this is the rotation that turns nothing.
    EXPECT_EQ(car->GetSceneObject().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(car->GetSceneObject().GetTag(), "Car");
    EXPECT_EQ(car->GetNode(), m_Generator);
    EXPECT_EQ(car->GetNextNode(), m_Road);
    EXPECT_TRUE(registry->IsRegistered(*car));

    // No capacity is tested before a spawn: a car with nowhere to go waits on the generator.
    m_Road->m_Capacity = 1;
    // The car spawned before is on its way to the road and fills its one place, so this one finds
    // no next node.
    NodeAgent* waiting = m_Generator->CreateAgent();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->GetStatus(), NodeAgent::Status::BLOCKED);
    EXPECT_EQ(waiting->GetNode(), m_Generator);
    m_Road->m_Capacity = -1;
    RunFrames(1);
    EXPECT_EQ(waiting->GetNextNode(), m_Road) << "it leaves once the road takes it";
}

TEST_F(NodeGeneratorTest, PlayAtStartStartsAPeriodWhenTheGeneratorIsCreated) {
    // Half a second passes first, so that a start time left at zero would not match the clock.
    RunFrames(30);
    auto prototype = engine::SceneObject::CreatePrototype("AuthoredGenerator");
    auto& authored = prototype->AddComponent<NodeGenerator>();
    // Set on the prototype before it is instantiated, because the period starts while the copy is
    // being created.
    authored.m_PlayAtStart = true;
    authored.m_Frequency = 4.0f;
    authored.m_Noise = 1.0f;
    auto& generator = *GetScene().Instantiate(*prototype).GetComponent<NodeGenerator>();
    EXPECT_TRUE(generator.IsPlaying());
    EXPECT_FLOAT_EQ(generator.m_Time, static_cast<float>(engine::Time::TimeSinceStart()));
    // The length is drawn between the frequency of 4 s and that plus the noise of 1 s.
    EXPECT_GE(generator.m_Duration, 4.0f);
    EXPECT_LE(generator.m_Duration, 5.0f);
    EXPECT_FALSE(m_Generator->IsPlaying()) << "authored without it: waits for Play";
}

}  // namespace
