/*
 * Waits for a first ticket sale, then leads the player through the office's upgrade purchases with
 * the game paused. Control passes along a chain of callbacks: the sale, a speech, the exercise,
 * the closing of the panel, a second speech. The last one resumes the game and ends the step.
 */
#include "game/progression/TicketSaleTutoStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeQueue.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/TutorialViews.h"
#include "game/venues/TicketOfficeZone.h"

namespace game {

namespace {

constexpr std::string_view c_TicketSoldTextKey = "Tuto_04_01";
constexpr std::string_view c_TapOfficeTextKey = "Tuto_04_02";
constexpr std::string_view c_QuickOfficeTextKey = "Tuto_05_01";
constexpr std::string_view c_NextStopTextKey = "Tuto_05_02";

}  // namespace

std::string TicketSaleTutoStep::CheckAuthored() const {
    return m_TicketOfficeZone ? "" : "the step has no m_TicketOfficeZone";
}

std::optional<TutoStep::Exercise> TicketSaleTutoStep::GetExercise() const {
    return Exercise{m_TicketOfficeZone.Get(), c_CategoryTag, c_ButtonId, c_CountStepUpgrade};
}

void TicketSaleTutoStep::StartStep() {
    TicketOfficeZone* office = m_TicketOfficeZone.Get();
    if (!office) {
        engine::Log::Error("TicketSaleTutoStep : no ticket office; the step ends");
        EndStep();
        return;
    }
    // Keeps every zone closed to taps until BeginExercise makes the office alone selectable again.
    if (ZoneManager* zones = Zones()) zones->MakeAllZoneUnselectable();
    for (const engine::Ref<NodeQueue>& spot : office->m_SaleSpots) {
        if (spot) m_Listening.Add(*spot, spot->onNodePassed, [this](NodeAgent&) { OnTicketSold(); });
    }
}

void TicketSaleTutoStep::OnTicketSold() {
    m_Listening.Clear();
    PauseGame();
    Speak({c_TicketSoldTextKey, c_TapOfficeTextKey}, [this] { BeginExercise([this] { OnPanelClosed(); }); });
}

void TicketSaleTutoStep::OnPanelClosed() {
    Speak({c_QuickOfficeTextKey, c_NextStopTextKey}, [this] {
        // Resumes before EndStep, because raising OnEnd starts the next step within the same call,
        // and that step waits for customers who must be moving.
        ResumeGame();
        EndStep();
    });
}

}  // namespace game
