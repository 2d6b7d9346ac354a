// What sets the tutorial's steps off, over authored venues: the parking step waits for a car, either
// of its two, to park, and the snack step for the first snack sold at any listed stand, to anyone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeGenerator.h"
#include "game/agents/NodeQueue.h"
#include "game/interface/MainCamera.h"
#include "game/interface/SpeechView.h"
#include "game/progression/ParkingTutoStep.h"
#include "game/progression/SnackTutoStep.h"
#include "game/startup/GameManager.h"
#include "game/venues/FoodDrinkZone.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/VenueFixture.h"

namespace {

using game::NodeAgent;

class TutoStepsTest : public testsupport::VenueFixture {
protected:
    game::SpeechView& Speech() { return *game::SpeechView::Instance(); }
    bool IsSpeaking() { return Speech().GetCurrentSpeechAction() != game::ESpeechAction::NONE; }
    bool IsPaused() { return game::GameManager::Instance()->IsPause(); }
    // The player taps through every phrase.
    void ReadSpeech() {
        // The cap of 20 ends the loop on a speech that does not finish. OnClick is called directly
        // and no frame runs, so cars and agents stay where they are while the text is read.
        for (int taps = 0; IsSpeaking() && taps < 20; ++taps) Speech().OnClick();
    }
    // A case of a table starts from a new game.
    void Restart() {
        // Both calls are virtual, so a derived fixture rebuilds its own venue and starts its step
        // again. References taken before a restart belong to the old scene and must be fetched
        // anew.
        TearDown();
        SetUp();
    }
    // Someone in the scene, to pass or reach a node.
    NodeAgent& Agent(const std::string& name, const std::string& tag = "Untagged") {
        // The scene owns the object and the caller only borrows the agent. With the default tag it
        // does not count as a car.
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<NodeAgent>();
    }
};

// --- Parking ---

// Two places whose passengers appear at their doors, and the two road generators, 10 units apart.
std::string Parking() {
    // Every entry starts with a comma because it is added after the entrance in the children
    // array; the result would not be valid JSON if it came first.
    std::string places;
    // The lower-case ids are what components use to refer to each other, while the capitalised
    // names are what the tests look up. For "1", the slot points at anchor1, door1 and look1, and
    // the anchor's start node is door1.
    for (const char* n : {"1", "2"}) {
        places += std::string(R"(, {"id": "place)") + n + R"(", "name": "Place)" + n +
                  R"(", "components": [{"type": "ParkingSlot", "m_NodeAnchor": "anchor)" + n +
                  R"(", "m_AgentGen": "door)" + n + R"(", "m_UnlockableVisual": "look)" + n + R"("}], "children": [
            {"id": "anchor)" +
                  n + R"(", "name": "Anchor)" + n + R"(", "components": [{"type": "NodeAnchor",
              "m_Capacity": 1, "m_StartNode": "door)" +
                  n + R"("}]},
            {"id": "door)" +
                  n + R"(", "name": "Door)" + n + R"(", "components": [{"type": "Node"}]},
            {"id": "look)" +
                  n + R"(", "name": "Look)" + n + R"(", "components": [{"type": "UnlockableVisual"}]}]})";
    }
    std::string generators;
    for (const char* n : {"0", "1"}) {
        // The generators are set to play from the start, so the tests can tell that it was the
        // step that stopped them. The distance between them lets CarFrom tell their cars apart.
        generators += std::string(R"(, {"id": "generator)") + n + R"(", "name": "Generator)" + n +
                      R"(", "position": [)" + (n[0] == '0' ? "0" : "10") + R"(, 0, 0], "components": [{"type":
              "NodeGenerator", "m_PlayAtStart": true, "m_AgentsToGenerate": [{"m_Weight": 1, "m_Agent":
              {"template": "templates/test_car"}}]}]})";
    }
    return R"({"id": "group", "name": "Group", "components": [{"type": "ZoneGroup", "m_Zones": ["parking"]}],
      "children": [{"id": "parking", "name": "Parking", "components": [{"type": "ParkingZone",
          "m_UnlockAtStart": true, "m_ZoneData": "zones/parking", "m_ParkingEntrance": "entrance",
          "m_ParkingSlotsReordorable": {"m_Slots": ["place1", "place2"]},
          "m_GeneratorNode": ["generator0", "generator1"]}]},
        {"id": "entrance", "name": "Entrance", "components": [{"type": "NodeGroup"}]})" +
           places + generators + R"(,
        {"id": "step", "name": "Parking Step", "components": [{"type": "ParkingTutoStep", "m_ParkingZone": "parking"}]}]})";
}

class ParkingTutoStepTest : public TutoStepsTest {
protected:
    void SetUp() override {
        TutoStepsTest::SetUp();
        // Written before the venues load, since both generators refer to this template. The "Car"
        // tag separates a car from a passenger.
        Write(
            "templates/test_car.json",
            R"({"object": {"name": "Car", "tag": "Car", "components": [{"type": "NodeAgent"}, {"type": "Collector"}]}})");
        LoadVenues(Parking(), "Group");
        // The agent manager is given the zone by hand, and before the step starts, so that it is
        // set when the step brings in its cars.
        game::AgentManager::Instance()->m_ParkingZone = &Get<game::ParkingZone>("Parking");
        m_Step = &Get<game::ParkingTutoStep>("Parking Step");
        // Comes last: the step speaks and pauses the game at once, so each test begins in the
        // middle of the welcome.
        m_Step->StartStep();
    }
    game::NodeAnchor& Anchor(int place) { return Get<game::NodeAnchor>("Anchor" + std::to_string(place)); }
    // The car the step spawned at generator `id`.
    NodeAgent& CarFrom(int id) {
        // A car is recognised by still being within 0.1 of its generator, so this works only until
        // it drives off. The generators are 10 apart, so one car cannot match both.
        const glm::vec3 at = FindObject("Generator" + std::to_string(id)).GetPosition();
        // The list may hold empty references, hence the test of each one before its position is
        // read.
        for (const engine::Ref<NodeAgent>& agent : game::AgentManager::Instance()->GetAgents()) {
            if (agent && glm::distance(agent->GetSceneObject().GetPosition(), at) < 0.1f) return *agent;
        }
        ADD_FAILURE() << "no car at generator " << id;
        // ADD_FAILURE records the failure without leaving the function, and a reference must still
        // be returned, so a fresh agent is made.
        return Agent("missing");
    }

    // Points into the scene of the latest SetUp, which owns the step; a restart sets it again.
    game::ParkingTutoStep* m_Step = nullptr;
};

TEST_F(ParkingTutoStepTest, TheRoadClosesAndTheGamePausesForTheWelcomeThenTwoCarsCome) {
    EXPECT_TRUE(IsSpeaking());
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(Get<game::NodeGenerator>("Generator0").IsPlaying());
    EXPECT_FALSE(Get<game::NodeGenerator>("Generator1").IsPlaying());
    EXPECT_TRUE(Get<game::Node>("Door1").m_Locked) << "passengers are held back";
    EXPECT_TRUE(Anchor(2).m_ForceSoloGeneration) << "one passenger a car";
    // The cars come only once the welcome has been read, not when the step starts.
    EXPECT_EQ(game::AgentManager::Instance()->GetAgentCount(), 0);

    ReadSpeech();
    EXPECT_FALSE(IsPaused());
    // The generators are still stopped, so these two agents were spawned by the step itself, one
    // at each generator.
    EXPECT_EQ(game::AgentManager::Instance()->GetAgentCount(), 2);
    const game::MainCamera& camera = *game::MainCamera::Instance();
    EXPECT_TRUE(camera.IsLockFocus()) << "following the car of generator 0";
    EXPECT_FALSE(Get<game::NodeGenerator>("Generator0").IsPlaying()) << "the road stays closed";
}

TEST_F(ParkingTutoStepTest, EitherCarParkingStopsTheGameButAPassengerComingBackDoesNot) {
    for (const int generator : {1, 0}) {
        SCOPED_TRACE("the car of generator " + std::to_string(generator));
        Restart();
        // Reading the welcome is what brings the cars, so CarFrom would find none before it.
        ReadSpeech();
        NodeAgent& car = CarFrom(generator);

        NodeAgent& passenger = Agent("Passenger");
        // Ties the passenger to a place and to the car, as for someone walking back to it.
        // Reaching the anchor in that state must not be taken for a car parking.
        passenger.SaveAnchor(&Anchor(1), &car);
        {
            engine::LogCapture quiet;  // an anchor that never saw the car finds the return unexpected
            Anchor(1).Reach(passenger);
        }
        EXPECT_FALSE(IsSpeaking());
        EXPECT_FALSE(IsPaused());

        // The same event with the car itself, at the other place: this is the one that makes the
        // step speak.
        Anchor(2).Reach(car);
        EXPECT_TRUE(IsSpeaking());
        EXPECT_TRUE(IsPaused());
        ReadSpeech();
        EXPECT_TRUE(Get<game::ParkingZone>("Parking").IsSelectable()) << "the parking waits for the tap";
        // The first car holds place 2, which has room for one, so the other car takes place 1. `1
        // - generator` picks that other car: 0 when the first was 1, and 1 when it was 0.
        Anchor(1).Reach(CarFrom(1 - generator));
        EXPECT_FALSE(IsSpeaking()) << "only the first car speaks";
    }
}

// --- Snacks ---

// Stand `id` ("Stand0"...) with three counters "Stand0 Spot0"...
std::string Stand(int id) {
    const std::string n = std::to_string(id);
    std::string list;
    std::string children;
    for (int i = 0; i < 3; ++i) {
        // Stand 1 with i = 2 gives "1_2": the id is spot1_2, which keeps ids unique across stands,
        // and the name is "Stand1 Spot2", which Spot(1, 2) looks up.
        const std::string s = n + "_" + std::to_string(i);
        // The first entry takes no comma in the list of sale spots, whereas each child below does,
        // because the entry node comes before them.
        list += std::string(i ? ", " : "") + "\"spot" + s + "\"";
        children += R"(, {"id": "spot)" + s + R"(", "name": "Stand)" + n + " Spot" + std::to_string(i) +
                    R"(", "components": [{"type": "NodeQueue", "m_Capacity": 1}]})";
    }
    return R"({"id": "stand)" + n + R"(", "name": "Stand)" + n + R"(", "components": [{"type": "FoodDrinkZone",
        "m_UnlockAtStart": true, "m_ZoneData": "zones/stand", "m_NodeIn": "entry)" +
           n + R"(", "m_SaleSpots": [)" + list + R"(]}],
      "children": [{"id": "entry)" +
           n + R"(", "name": "Stand)" + n + R"( Entry", "components": [{"type": "NodeGroup"}]})" + children + "]}";
}

class SnackTutoStepTest : public TutoStepsTest {
protected:
    void SetUp() override {
        TutoStepsTest::SetUp();
        // Two stands of three counters, all listed by the step, so a sale at any of the six should
        // set it off.
        LoadVenues(R"({"id": "group", "name": "Group", "components": [{"type": "FoodDrinkZoneGroup",
            "m_Zones": ["stand0", "stand1"]}], "children": [)" +
                       Stand(0) + ", " + Stand(1) + R"(,
            {"id": "step", "name": "Snack Step", "components": [{"type": "SnackTutoStep",
              "m_FoodDrinkZones": ["stand0", "stand1"]}]}]})",
                   "Group");
        m_Step = &Get<game::SnackTutoStep>("Snack Step");
        // A restart runs SetUp again on the same fixture object, so the count from the previous
        // case has to be cleared.
        m_Ends = 0;
        // Added before the step starts, so that an end raised at once would be counted too.
        m_Step->OnEnd.Add([this] { ++m_Ends; });
        m_Step->StartStep();
    }
    game::NodeQueue& Spot(int stand, int spot) {
        return Get<game::NodeQueue>("Stand" + std::to_string(stand) + " Spot" + std::to_string(spot));
    }

    game::SnackTutoStep* m_Step = nullptr;
    int m_Ends = 0;
};

TEST_F(SnackTutoStepTest, TheFirstSnackSoldAtAnyListedStandToAnyoneSpeaksOnce) {
    // The last counter of the second stand, then the first counter of the first, so that listening
    // to a single stand or counter would fail.
    for (const auto& [stand, spot] : {std::pair{1, 2}, std::pair{0, 0}}) {
        SCOPED_TRACE("stand " + std::to_string(stand) + " spot " + std::to_string(spot));
        Restart();
        // Unlike the parking step, this one starts silently and waits for a sale.
        EXPECT_FALSE(IsSpeaking());
        // Raises the queue's own event, standing for a sale without walking an agent to the
        // counter. The agent has no special tag, so who buys must not matter.
        Spot(stand, spot).onNodePassed.Raise(Agent("A stranger"));
        EXPECT_TRUE(IsSpeaking());
        EXPECT_TRUE(IsPaused());
        ReadSpeech();
        EXPECT_FALSE(IsPaused());
        EXPECT_EQ(m_Ends, 1);
        // A different counter from either case, so the step must have stopped listening everywhere
        // and not just where the first snack was sold.
        Spot(0, 1).onNodePassed.Raise(Agent("Another"));
        EXPECT_FALSE(IsSpeaking()) << "it listens only until the first snack";
        EXPECT_EQ(m_Ends, 1);
    }
}

}  // namespace
