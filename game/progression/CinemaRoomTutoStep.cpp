/*
 * Runs a tutorial step that waits for an agent to reach a seat of one room. StartStep listens to
 * the theater's seat nodes, and the first arrival pauses the game, speaks two texts and then
 * begins the exercise. Closing the panel resumes the game and ends the step.
 */
#include "game/progression/CinemaRoomTutoStep.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/Node.h"
#include "game/progression/TutorialViews.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaTheater.h"

namespace game {

namespace {

constexpr std::string_view c_SeatedTextKey = "Tuto_07_01";
constexpr std::string_view c_TapRoomTextKey = "Tuto_07_02";

}  // namespace

std::string CinemaRoomTutoStep::CheckAuthored() const {
    if (!m_RoomZone) return "the step has no m_RoomZone";
    if (!m_RoomZone->m_Theater) return "m_RoomZone names a room without a theater, which has the seats";
    return {};
}

std::optional<TutoStep::Exercise> CinemaRoomTutoStep::GetExercise() const {
    return Exercise{m_RoomZone.Get(), c_CategoryTag, c_ButtonId, c_CountStepUpgrade};
}

void CinemaRoomTutoStep::StartStep() {
    const CinemaRoomZone* room = m_RoomZone.Get();
    const CinemaTheater* theater = room ? room->GetTheater() : nullptr;
    if (theater) {
        for (Node* seat : theater->GetAllSpotNodes()) {
            m_Listening.Add(*seat, seat->onNodeReached, [this](NodeAgent&) { OnSeatReached(); });
        }
    }
    // Covers a missing room, a missing theater and a theater without seats alike. With nothing to
    // listen to, the step would otherwise wait forever.
    if (m_Listening.IsEmpty()) {
        engine::Log::Error("CinemaRoomTutoStep : no seat to watch; the step ends");
        EndStep();
    }
}

void CinemaRoomTutoStep::OnSeatReached() {
    // Stop listening first, so that a second customer sitting down cannot start the speech again.
    m_Listening.Clear();
    PauseGame();
    Speak({c_SeatedTextKey, c_TapRoomTextKey}, [this] { BeginExercise([this] { OnPanelClosed(); }); });
}

void CinemaRoomTutoStep::OnPanelClosed() {
    ResumeGame();
    EndStep();
}

}  // namespace game
