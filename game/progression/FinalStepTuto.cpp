/*
 * Plays the tutorial's closing step. StartStep sends out the cars, locks the camera on one and
 * starts the speech; once that is read, OnFarewellRead undoes the tutorial's restrictions and ends
 * the step.
 */
#include "game/progression/FinalStepTuto.h"

#include <string>

#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/TutorialViews.h"

namespace game {

namespace {

constexpr std::string_view c_RunningTextKey = "Tuto_08_01";
constexpr std::string_view c_FarewellTextKey = "Tuto_08_02";

}  // namespace

std::string FinalStepTuto::CheckAuthored() const {
    for (size_t i = 0; i < m_CarsOnTheWay.size(); ++i) {
        if (!m_CarsOnTheWay[i]) return "m_CarsOnTheWay " + std::to_string(i) + " names no generator";
    }
    return {};
}

void FinalStepTuto::StartStep() {
    NodeAgent* followed = nullptr;
    for (const engine::Ref<NodeGenerator>& generator : m_CarsOnTheWay) {
        NodeAgent* car = generator ? generator->CreateAgent() : nullptr;
        // Keeps the first car that was really created: if generator 0 yields none and generator 1
        // does, the camera follows the car of generator 1.
        if (!followed) followed = car;
    }
    if (TutorialCamera* camera = Camera(); camera && followed) camera->LockFocus(&followed->GetSceneObject());
    Speak({c_RunningTextKey, c_FarewellTextKey}, [this] { OnFarewellRead(); });
}

void FinalStepTuto::OnFarewellRead() {
    // Each helper is optional, so a missing camera or panel does not keep the step from ending.
    if (TutorialCamera* camera = Camera()) camera->UnlockFocus();
    if (AgentManager* agents = AgentManager::Instance()) agents->ResumeGenerators();
    if (ZoneManager* zones = Zones()) zones->MakeAllZoneSelectable();
    if (TutorialPanel* panel = Panel()) panel->MakeAllButtonSelectable();
    EndStep();
}

}  // namespace game
