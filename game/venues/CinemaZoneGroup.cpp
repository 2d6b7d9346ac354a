/*
 * Builds the wing from its zone list and opens its rooms in order. Init collects the rooms, limits
 * them to the count of the prestige level, then creates each one and reopens those the save marks
 * as unlocked. UnlockRoom serves every opening: it opens one room and offers the button of the
 * next, so rooms come up for sale one after another. Room ids are indices into m_RoomsZone
 * throughout.
 */
#include "game/venues/CinemaZoneGroup.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/Constants.h"
#include "game/core/Port.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneViews.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/PrestigeInvitation.h"

namespace game {

namespace {

int PrestigeLevel() {
    const SaveManager* save = SaveManager::Instance();
    return save ? save->GetPrestigeLevel() : 0;
}

NodeChoice::Choice ChoiceOf(const CinemaRoomZone& room) {
    return NodeChoice::Choice(1, room.m_NodeEntry.Get(), room.m_NodeTP.Get());
}

}  // namespace

void CinemaZoneGroup::Reflect(engine::Reflector& r) {
    ZoneGroup::Reflect(r);
    r.Field("m_ChoiceNode", m_ChoiceNode);
    r.Field("m_TPNode", m_TPNode);
}

// Capped at the rooms present: if the level asks for 7 and the wing holds 5, the result is 5 and
// an error is logged.
int CinemaZoneGroup::RoomCountAtThisLevel() const {
    const int wanted = PrestigeLevel() + Constants::CinemaRoom::c_CinemaRoomBaseCount;
    const int present = static_cast<int>(m_RoomsZone.size());
    if (wanted > present) {
        // A prestige level past the authored rooms would index rooms that do not exist.
        engine::Log::Error("CinemaZoneGroup : " + std::to_string(wanted) +
                           " rooms at this prestige level, but the wing holds " + std::to_string(present) + "; using " +
                           std::to_string(present));
        return present;
    }
    return wanted;
}

CinemaRoomZone* CinemaZoneGroup::GetRoom(int id) const {
    return id >= 0 && id < static_cast<int>(m_RoomsZone.size()) ? m_RoomsZone[static_cast<size_t>(id)].Get() : nullptr;
}

void CinemaZoneGroup::Init() {
    m_RoomsZone.clear();
    for (size_t i = 0; i < m_Zones.size(); ++i) {
        auto* room = dynamic_cast<CinemaRoomZone*>(m_Zones[i].Get());
        if (!room) {
            engine::Log::Error("CinemaZoneGroup : zone " + std::to_string(i) + " of " + GetSceneObject().GetName() +
                               " is not a cinema room");
            // Stops rather than skips, so that a room's index stays the same in m_Zones and
            // m_RoomsZone. With a wrong zone at index 2, only rooms 0 and 1 are used.
            break;
        }
        m_RoomsZone.emplace_back(room);
    }
    m_TotalRoomCount = RoomCountAtThisLevel();
    for (int i = m_TotalRoomCount; i < static_cast<int>(m_RoomsZone.size()); ++i) GetRoom(i)->Hide();
    m_CurrentTotalRooms = 0;
    NodeChoice* choice = m_ChoiceNode.Get();
    if (!choice) engine::Log::Error("CinemaZoneGroup : " + GetSceneObject().GetName() + " has no choice node");
    if (m_TotalRoomCount == 0) return;

    if (choice) choice->m_Choices = {ChoiceOf(*GetRoom(0))};
    // Has to come before the first UnlockRoom, which shows the button of the room after it; run
    // later, this would hide that offer again.
    DisableAllButtons();
    for (int i = 0; i < static_cast<int>(m_RoomsZone.size()); ++i) GetRoom(i)->Init(i);
    // Room 0 needs no save entry: it is created and opened on every Init.
    AddRoom();
    UnlockRoom(0);
    const SaveManager* save = SaveManager::Instance();
    for (int i = 1; i < m_TotalRoomCount; ++i) {
        CinemaRoomZone& room = *GetRoom(i);
        if (choice) choice->m_Choices.push_back(ChoiceOf(room));
        AddRoom();
        // Replays the saved openings in ascending order. With three rooms and room 1 saved,
        // opening room 0 shows button 1, then opening room 1 hides it and shows button 2.
        if (save && save->IsUnlock(room.GetSaveKey())) UnlockRoom(i);
    }
    // The corridor: from each room's exit on to the next room first, else out by the room's own way.
    for (int i = 0; i + 1 < m_TotalRoomCount; ++i) {
        Node* exit = GetRoom(i)->m_NodeExit.Get();
        if (!exit) continue;
        // Replaces the authored ways on. The last room in use is outside this loop and keeps its
        // own.
        exit->m_Nexts.clear();
        exit->m_Nexts.emplace_back(GetRoom(i + 1)->m_NodeStart.Get());
        exit->m_Nexts.emplace_back(GetRoom(i)->m_DefaultExit.Get());
    }
    if (engine::SceneObject* wall = GetRoom(m_TotalRoomCount - 1)->m_WallBehind.Get()) wall->SetActive(true);
}

// m_CurrentTotalRooms is both the number of rooms created and the index of the next one, so each
// call creates the following room and calls past the total do nothing.
void CinemaZoneGroup::AddRoom() {
    if (m_CurrentTotalRooms >= m_TotalRoomCount) return;
    GetRoom(m_CurrentTotalRooms)->OnCreate(m_CurrentTotalRooms, m_TPNode.Get());
    if (ZoneCamera* camera = Port<ZoneCamera>::Find()) camera->RefreshBounds();
    ++m_CurrentTotalRooms;
}

void CinemaZoneGroup::UnlockRoom(int id) {
    CinemaRoomZone* room = GetRoom(id);
    if (!room || id >= m_TotalRoomCount) {
        engine::Log::Error("CinemaZoneGroup : no room " + std::to_string(id));
        return;
    }
    if (NodeChoice* choice = m_ChoiceNode.Get()) {
        // Each opening overwrites the default target, so it ends at the exit of the room opened
        // last.
        choice->m_DefaultChoice.m_Target = room->m_DefaultExit;
    }
    room->Unlock();
    room->DisableButton();
    const int level = PrestigeLevel();
    engine::Log::Info("ID : " + std::to_string(id + 1));
    engine::Log::Info("SAVE : " + std::to_string(level + Constants::CinemaRoom::c_CinemaRoomBaseCount));
    if (id + 1 < m_TotalRoomCount) {
        GetRoom(id + 1)->EnableButton();
        return;
    }
    // Reached only when the last room of this level opens, including when Init replays it from the
    // save. Without a prestige ladder the badge is still requested.
    const PrestigeLadder* prestige = Port<PrestigeLadder>::Find();
    if (prestige && prestige->IsCurrentLastPrestige()) return;
    engine::Log::Info("SHOW PASTILLE");
    if (PrestigeBadge* menu = Port<PrestigeBadge>::Find()) menu->AddPastilleOnPresigeButton();
}

void CinemaZoneGroup::DisableAllButtons() {
    for (int i = 0; i < m_TotalRoomCount; ++i) GetRoom(i)->DisableButton();
}

// Largest z among the focusable rooms, never below 0. Focusable rooms at 10 and 20 with an
// unfocusable one at 30 give 20.
float CinemaZoneGroup::GetMaxDepth() const {
    float depth = 0.0f;
    for (const engine::Ref<CinemaRoomZone>& entry : m_RoomsZone) {
        const CinemaRoomZone* room = entry.Get();
        if (room && room->IsFocusable()) depth = std::max(depth, room->GetSceneObject().GetPosition().z);
    }
    return depth;
}

}  // namespace game
