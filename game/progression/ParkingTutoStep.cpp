/*
 * Scripts the opening of the tutorial as a chain of callbacks: speech, two cars, a parked car,
 * speech, purchase, speech, then the passengers' release. StartStep subscribes to the anchors and
 * holds the passengers back before any car is created. m_Listening serves two purposes in turn,
 * first the arrival of a car and later the creation of a passenger. The second one outlasts
 * EndStep, so this component still has work to do while later steps run.
 */
#include "game/progression/ParkingTutoStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAnchor.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/TutorialViews.h"
#include "game/venues/ParkingSlot.h"
#include "game/venues/ParkingZone.h"

namespace game {

namespace {

// Listed in the order they are spoken, two at a time: before the cars come, once one has parked,
// and after the panel is closed.
constexpr std::string_view c_WelcomeTextKey = "Tuto_01_01";
constexpr std::string_view c_FirstCarsTextKey = "Tuto_01_02";
constexpr std::string_view c_ParkedTextKey = "Tuto_02_01";
constexpr std::string_view c_TapParkingTextKey = "Tuto_02_02";
constexpr std::string_view c_MorePlacesTextKey = "Tuto_03_01";
constexpr std::string_view c_FollowGuestTextKey = "Tuto_03_02";
constexpr std::string_view c_CarTag = "Car";

NodeAnchor* AnchorOf(const ParkingSlot& place) {
    // Gives nullptr when the place has no anchor node or the node is not a NodeAnchor; callers
    // skip such a place.
    return dynamic_cast<NodeAnchor*>(place.m_NodeAnchor.Get());
}

}  // namespace

std::string ParkingTutoStep::CheckAuthored() const {
    // An empty string means that nothing is wrong.
    return m_ParkingZone ? "" : "the step has no m_ParkingZone";
}

std::optional<TutoStep::Exercise> ParkingTutoStep::GetExercise() const {
    return Exercise{m_ParkingZone.Get(), c_CategoryTag, c_ButtonId, c_CountStepUpgrade};
}

void ParkingTutoStep::StartStep() {
    ParkingZone* parking = m_ParkingZone.Get();
    if (!parking) {
        // Ending the step at once lets the tutorial go on instead of waiting for a car that has
        // nowhere to park.
        engine::Log::Error("ParkingTutoStep : no parking; the step ends");
        EndStep();
        return;
    }
    if (ZoneManager* zones = Zones()) zones->MakeAllZoneUnselectable();
    for (const engine::Ref<ParkingSlot>& place : parking->GetParkingSlots()) {
        if (!place) continue;
        if (NodeAnchor* anchor = AnchorOf(*place))
            m_Listening.Add(*anchor, anchor->onNodeReached, [this](NodeAgent& agent) { OnAnchorReached(agent); });
    }
    HoldPassengers(true);
    if (AgentManager* agents = AgentManager::Instance()) agents->PauseGenerators();
    PauseGame();
    Speak({c_WelcomeTextKey, c_FirstCarsTextKey}, [this] { OnFirstCarsWelcomed(); });
}

void ParkingTutoStep::OnFirstCarsWelcomed() {
    NodeAgent* followed = nullptr;
    if (AgentManager* agents = AgentManager::Instance()) {
        // Order matters here: the first car's agent is not kept, and only the second becomes the
        // camera's target. If the second cannot be created, the camera stays as it was.
        agents->CreateAgentFromGenerator(c_FirstGenerator);
        followed = agents->CreateAgentFromGenerator(c_FollowedGenerator);
    }
    if (TutorialCamera* camera = Camera(); camera && followed) camera->LockFocus(&followed->GetSceneObject());
    ResumeGame();
}

// Passengers coming back to their car reach the anchor too; only a car parking counts.
void ParkingTutoStep::OnAnchorReached(NodeAgent& agent) {
    if (agent.GetSceneObject().GetTag() != c_CarTag) return;
    // Every place is being listened to, so this drops them all at the first parked car; the second
    // car would otherwise start the speech and the exercise again.
    m_Listening.Clear();
    PauseGame();
    // The exercise begins when the speech ends, and OnPanelClosed runs when the exercise does.
    // This class resumes the game only later, in OnRoadOpened.
    Speak({c_ParkedTextKey, c_TapParkingTextKey}, [this] { BeginExercise([this] { OnPanelClosed(); }); });
}

void ParkingTutoStep::OnPanelClosed() {
    Speak({c_MorePlacesTextKey, c_FollowGuestTextKey}, [this] { OnRoadOpened(); });
}

void ParkingTutoStep::OnRoadOpened() {
    // The hold is lifted and the anchors are subscribed to while the game is still paused, so the
    // first passenger cannot appear before the camera is ready for it.
    HoldPassengers(false);
    if (const ParkingZone* parking = m_ParkingZone.Get()) {
        for (const engine::Ref<ParkingSlot>& place : parking->GetParkingSlots()) {
            if (!place) continue;
            if (NodeAnchor* anchor = AnchorOf(*place))
                m_Listening.Add(*anchor, anchor->OnCreateAgent,
                                [this](NodeAgent& passenger) { OnPassengerCreated(passenger); });
        }
    }
    ResumeGame();
    EndStep();
}

// Comes while the next step runs: the parked car's one passenger steps out.
void ParkingTutoStep::OnPassengerCreated(NodeAgent& passenger) {
    // Only the first passenger from any place is followed; without this the camera would jump to
    // each new one.
    m_Listening.Clear();
    if (TutorialCamera* camera = Camera()) camera->LockFocus(&passenger.GetSceneObject());
}

void ParkingTutoStep::HoldPassengers(bool isHeld) {
    const ParkingZone* parking = m_ParkingZone.Get();
    if (!parking) return;
    for (const engine::Ref<ParkingSlot>& place : parking->GetParkingSlots()) {
        if (!place) continue;
        // Two switches work together: the start node is locked, and the anchor is set to let
        // passengers out singly. Both must be released, or the place keeps part of the hold.
        if (Node* start = place->m_AgentGen.Get()) start->m_Locked = isHeld;
        if (NodeAnchor* anchor = AnchorOf(*place)) anchor->m_ForceSoloGeneration = isHeld;
    }
}

}  // namespace game
