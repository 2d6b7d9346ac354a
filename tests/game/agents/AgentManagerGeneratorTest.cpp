/*
 * Checks how the agent registry drives the generators listed by a parking: when it takes over
 * their list, how it spawns from one of them by index, and how pausing and resuming reach their
 * timers and cars. SetUp places two generators 10 units apart, both leading to a road 1000 units
 * away, so the cars stay on that segment during a test. A car is recorded through the road's
 * targeted event, so `cars` fills in the order of spawning. The registry takes the list at its
 * first use, so a test that needs it without generators clears m_ParkingZone before that.
 */
#include <vector>

#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/agents/NodeGenerator.h"
#include "game/venues/ParkingZone.h"

namespace {

using game::Node;
using game::NodeAgent;
using game::NodeGenerator;
using Status = game::NodeAgent::Status;

// Two road generators of the parking, 10 s apart each, feeding one long road; the registry reads
// them from the parking.
class AgentManagerGeneratorTest : public testsupport::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        m_Road = &AddNode("Road", {0.0f, 0.0f, 1000.0f});
        NodeAgent& car = AddTemplate("Car", 0);
        for (int i = 0; i < 2; ++i) {
            auto& generator = AddNode<NodeGenerator>(i == 0 ? "Generator0" : "Generator1", {i * 10.0f, 0.0f, 0.0f});
            generator.m_AgentsToGenerate = {{1, &car}};
            generator.m_Frequency = 10.0f;
            Link(generator, {m_Road});
            m_Generators.push_back(&generator);
        }
        m_Parking = &GetScene().CreateObject("Parking").AddComponent<game::ParkingZone>();
        m_Parking->m_GeneratorNode = {m_Generators[0], m_Generators[1]};
        registry->m_ParkingZone = m_Parking;
        m_Road->onNodeTargeted.Add([this](NodeAgent& agent) { cars.push_back(&agent); });
    }

    Node* m_Road = nullptr;
    std::vector<NodeGenerator*> m_Generators;
    game::ParkingZone* m_Parking = nullptr;
    std::vector<NodeAgent*> cars;
};

TEST_F(AgentManagerGeneratorTest, TheGeneratorListIsCopiedFromTheParkingOnceAtFirstUse) {
    // A call that finds no parking must not use up the one copy: the list is still taken once the
    // parking is set.
    registry->m_ParkingZone = nullptr;
    registry->ForceGeneration();
    EXPECT_TRUE(cars.empty()) << "no parking: no generators yet";
    EXPECT_EQ(registry->GetGeneratorCount(), 0);

    registry->m_ParkingZone = m_Parking;
    registry->ForceGeneration();
    EXPECT_EQ(cars.size(), 2u) << "one car from each generator";
    // The car has targeted the road but not reached it, so the node it stands on is still its
    // generator.
    EXPECT_EQ(cars[0]->GetNode(), m_Generators[0]);
    EXPECT_EQ(cars[1]->GetNode(), m_Generators[1]);

    auto& late = AddNode<NodeGenerator>("LateGenerator");
    // The parking now lists three generators and the registry two, so the next round brings the
    // total to 4 cars, not 5.
    m_Parking->m_GeneratorNode.emplace_back(&late);
    registry->ForceGeneration();
    EXPECT_EQ(registry->GetGeneratorCount(), 2) << "never refreshed";
    EXPECT_EQ(cars.size(), 4u);
}

TEST_F(AgentManagerGeneratorTest, CreateAgentFromGeneratorSpawnsFromThatGeneratorAndRefusesAnUnknownIndex) {
    // Nothing has used the generators yet, so this call has to fetch the list itself.
    NodeAgent* second = registry->CreateAgentFromGenerator(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNode(), m_Generators[1]);
    EXPECT_TRUE(registry->IsRegistered(*second));

    engine::LogCapture log;
    // With two generators the valid indices are 0 and 1. Each refusal logs one line and spawns
    // nothing, so `cars` keeps only the earlier car.
    EXPECT_EQ(registry->CreateAgentFromGenerator(2), nullptr);
    EXPECT_EQ(registry->CreateAgentFromGenerator(-1), nullptr);
    EXPECT_EQ(log.CountContaining("AgentManager : there is no generator"), 2);
    EXPECT_EQ(cars.size(), 1u);
}

TEST_F(AgentManagerGeneratorTest, ResumingAfterAPauseRestartsEveryGeneratorsPeriod) {
    for (NodeGenerator* generator : m_Generators) generator->Play();
    // 8 of the 10 seconds have run. Had the pause kept the remainder, a car would come 2 s after
    // the resume.
    RunSeconds(8.0);
    registry->PauseGenerators();
    for (NodeGenerator* generator : m_Generators) EXPECT_FALSE(generator->IsPlaying());
    RunSeconds(30.0);
    EXPECT_TRUE(cars.empty());

    registry->ResumeGenerators();
    // One frame short of the period; the two frames after it cross the 10 s mark whatever the
    // rounding of the frame times.
    RunSeconds(10.0 - 1.0 / 60.0);
    EXPECT_TRUE(cars.empty()) << "the next car comes a full period later, not at once";
    RunFrames(2);
    EXPECT_EQ(cars.size(), 2u);
}

TEST_F(AgentManagerGeneratorTest, ACarSpawnedDuringAGlobalPauseWalksWhileTheOthersStayFrozen) {
    NodeAgent* early = registry->CreateAgentFromGenerator(0);
    RunFrames(10);
    registry->Pause();
    NodeAgent* late = registry->CreateAgentFromGenerator(1);
    const float frozenAt = early->GetSceneObject().GetPosition().z;
    RunFrames(30);
    EXPECT_EQ(early->GetSceneObject().GetPosition().z, frozenAt);
    EXPECT_EQ(late->GetStatus(), Status::WALKING);
    EXPECT_GT(late->GetSceneObject().GetPosition().z, 0.0f);

    registry->Resume();
    EXPECT_EQ(early->GetStatus(), Status::WALKING);
    EXPECT_EQ(late->GetStatus(), Status::WALKING);
    // Resume changes the status at once, but the position only moves with the next frame.
    RunFrames(1);
    EXPECT_GT(early->GetSceneObject().GetPosition().z, frozenAt);
}

TEST_F(AgentManagerGeneratorTest, DestroyedGeneratorsAreSkipped) {
    // Takes the list while both generators exist, so that one of its entries dies inside the
    // registry.
    registry->RegisterGenerators();
    GetScene().Destroy(m_Generators[0]->GetSceneObject());
    RunFrames(1);
    registry->ForceGeneration();
    registry->PauseGenerators();
    registry->ResumeGenerators();
    // The dead entry keeps its index: if the list closed up, index 0 would spawn from the second
    // generator.
    EXPECT_EQ(registry->CreateAgentFromGenerator(0), nullptr);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->GetNode(), m_Generators[1]);
}

}  // namespace
