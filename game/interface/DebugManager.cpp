/*
 * Applies debug settings to the running scene and stores the passenger count and the room timer
 * state in the save. Start replays the saved values through the same setters when m_Debug is on,
 * so a restored value takes the path of a newly set one; the time scale is checked and set
 * directly. The getters read the scene objects, not the save, and so report what is in force.
 */
#include "game/interface/DebugManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/SaveManager.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/ParkingZone.h"

namespace game {

namespace {

// The anchors of the parking's places, the overflow lot's last: every car stops on one of them.
std::vector<NodeAnchor*> ParkingAnchors(const engine::Scene& scene) {
    std::vector<NodeAnchor*> anchors;
    const ParkingZone* parking = scene.FindFirst<ParkingZone>();
    if (!parking) return anchors;
    for (const engine::Ref<ParkingSlot>& slot : parking->GetParkingSlots()) {
        const ParkingSlot* place = slot.Get();
        // A slot that is gone, or whose anchor is not a NodeAnchor, is left out, so the callers
        // can use each pointer without a check.
        if (auto* anchor = place ? dynamic_cast<NodeAnchor*>(place->m_NodeAnchor.Get()) : nullptr)
            anchors.push_back(anchor);
    }
    if (NodeAnchor* overflow = parking->m_UndergroundParkingSlot.Get()) anchors.push_back(overflow);
    return anchors;
}

// A template, because each menu view is its own type; an unset view is ignored.
template <class View>
void ShowOrHide(View* view, bool hide) {
    if (!view) return;
    if (hide) {
        view->Hide();
    } else {
        view->Show();
    }
}

}  // namespace

void DebugManager::Reflect(engine::Reflector& r) {
    r.Field("m_Debug", m_Debug);
    r.Field("m_MainMenuView", m_MainMenuView);
    r.Field("m_MenuBonusView", m_MenuBonusView);
    r.Field("m_MenuStackBonusView", m_MenuStackBonusView);
}

void DebugManager::Start() {
    SaveManager* save = SaveManager::Instance();
    // With m_Debug off nothing is restored, whatever the save holds.
    if (!m_Debug || !save) return;
    // The saved values are checked as they were when set: a damaged save cannot stop the cars or
    // the game's time.
    if (const std::optional<int> people = save->GetDebugPeopleInCar()) UpdateAmountOfPeopleInCar(*people);
    // An absent value leaves the rooms as authored, whereas a saved false is applied and switches
    // the flag off in every room found.
    if (const std::optional<bool> noTimer = save->GetDebugRoomTimerState()) SetRoomTimerState(*noTimer);
    if (const std::optional<float> timeScale = save->GetDebugTimeScale()) {
        if (IsValidTimeScale(*timeScale)) {
            engine::Time::SetTimeScale(*timeScale);
        } else {
            engine::Log::Warning("DebugManager : the saved time scale " + engine::Culture::FormatGeneral(*timeScale) +
                                 " is not a finite number of 0 or more; the game runs at " +
                                 engine::Culture::FormatGeneral(engine::Time::TimeScale()));
        }
    }
    if (const std::optional<bool> removeUI = save->GetDebugRemoveUI()) UpdateUI(*removeUI);
}

bool DebugManager::UpdateAmountOfPeopleInCar(int count) {
    // Checked before anything is written, so a refused count changes neither the save nor the
    // cars.
    if (!c_PeopleRange.Contains(count)) {
        engine::Log::Warning("DebugManager : a car brings " + std::to_string(c_PeopleRange.min) + " to " +
                             std::to_string(c_PeopleRange.max) + " people, not " + std::to_string(count) +
                             "; the cars stay as they were");
        return false;
    }
    if (SaveManager* save = SaveManager::Instance()) save->SetDebugPeopleInCar(count);
    // Replaces each anchor's whole table with a single row. After a call with 4, 4 is the only
    // passenger count left in it, and GetAmountOfPeopleInCar returns 4. The authored rows are not
    // kept.
    for (NodeAnchor* anchor : ParkingAnchors(*GetScene())) anchor->m_Counts = {NodeAnchor::Count{count, 1}};
    return true;
}

int DebugManager::GetAmountOfPeopleInCar() const {
    const std::vector<NodeAnchor*> anchors = ParkingAnchors(*GetScene());
    if (anchors.empty() || anchors.front()->m_Counts.empty()) {
        engine::Log::Warning("DebugManager : no parking place with a table of passengers");
        return 0;
    }
    // The first row of the first place stands for the whole parking. That is exact once
    // UpdateAmountOfPeopleInCar has run, but an authored table with several rows shows only its
    // first count.
    return anchors.front()->m_Counts.front().m_Count;
}

void DebugManager::SetRoomTimerState(bool state) {
    if (SaveManager* save = SaveManager::Instance()) save->SetDebugRoomTimerState(state);
    // Reaches the rooms the scene holds at this moment; one added later keeps its own flag until
    // the next call.
    std::vector<CinemaRoomZone*> rooms;
    GetScene()->FindAll(rooms);
    for (CinemaRoomZone* room : rooms) room->m_DebugRemoveTimerConstruction = state;
}

bool DebugManager::GetRoomTimerState() const {
    // The first room found speaks for the rest, since SetRoomTimerState gives them the same value.
    // Without rooms the answer is false.
    const CinemaRoomZone* room = GetScene()->FindFirst<CinemaRoomZone>();
    return room && room->m_DebugRemoveTimerConstruction;
}

// True hides the three menus and false shows them. The choice is not written to the save here.
void DebugManager::UpdateUI(bool hide) {
    ShowOrHide(m_MainMenuView.Get(), hide);
    ShowOrHide(m_MenuBonusView.Get(), hide);
    ShowOrHide(m_MenuStackBonusView.Get(), hide);
}

bool DebugManager::IsValidTimeScale(float timeScale) {
    // The finite check is what turns away positive infinity, which would pass the comparison. So 0
    // (a standstill) and 0.5 are accepted, while -1 and NaN are refused.
    return std::isfinite(timeScale) && timeScale >= 0.0f;
}

}  // namespace game
