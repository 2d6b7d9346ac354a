/*
 * Ends this tutorial step once a first snack sale has been seen and the guide's line read:
 * StartStep subscribes one handler to the sale spots of the listed stands, and OnSnackSold does
 * the rest.
 */
#include "game/progression/SnackTutoStep.h"

#include "engine/core/Log.h"
#include "game/agents/NodeQueue.h"
#include "game/progression/TutorialViews.h"
#include "game/venues/FoodDrinkZone.h"

namespace game {

namespace {

constexpr std::string_view c_SnackSoldTextKey = "Tuto_06_01";

}  // namespace

std::string SnackTutoStep::CheckAuthored() const {
    if (m_FoodDrinkZones.empty()) return "the step has no m_FoodDrinkZones";
    for (size_t i = 0; i < m_FoodDrinkZones.size(); ++i) {
        if (!m_FoodDrinkZones[i]) return "m_FoodDrinkZones " + std::to_string(i) + " names no food and drinks stand";
    }
    return {};
}

void SnackTutoStep::StartStep() {
    for (const engine::Ref<FoodDrinkZone>& stand : m_FoodDrinkZones) {
        if (!stand) continue;
        if (TutorialCamera* camera = Camera()) camera->ResumeFocus();
        for (const engine::Ref<NodeQueue>& spot : stand->m_SaleSpots) {
            if (spot) m_Listening.Add(*spot, spot->onNodePassed, [this](NodeAgent&) { OnSnackSold(); });
        }
    }
    // With nothing subscribed no sale could ever raise OnEnd, and the tutorial would stay on this
    // step.
    if (m_Listening.IsEmpty()) {
        engine::Log::Error("SnackTutoStep : no snack counter to watch; the step ends");
        EndStep();
    }
}

void SnackTutoStep::OnSnackSold() {
    PauseGame();
    // Drops the other spots' subscriptions too, so a later sale at another stand cannot start the
    // speech again.
    m_Listening.Clear();
    Speak({c_SnackSoldTextKey}, [this] {
        ResumeGame();
        EndStep();
    });
}

}  // namespace game
