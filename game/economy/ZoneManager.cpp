/*
 * Passes each request on to the zone groups in list order, skipping empty references, and adds up
 * or returns what they answer. The order matters beyond initialisation: a tag lookup settles on
 * the first group that matches, and the first and last entries give the camera's limits. The
 * cinema wing is reached through its own reference, not through the list.
 */
#include "game/economy/ZoneManager.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugConsole.h"
#include "game/core/SoundService.h"

namespace game {

void ZoneManager::Reflect(engine::Reflector& r) {
    r.Field("m_ZoneGroups", m_ZoneGroups);
    r.Field("m_CinemaZoneGroup", m_CinemaZoneGroup);
}

// The flag goes up before the loop, so whatever the groups run while initialising already sees
// IsInitialised() return true. A second call would initialise the groups again, as nothing here
// checks the flag.
void ZoneManager::Init() {
    m_IsInitialised = true;
    for (const engine::Ref<ZoneGroup>& group : m_ZoneGroups) {
        if (group) group->Init();
    }
}

void ZoneManager::Update() {
    if (!engine::DebugConsole::IsAllowed() || !engine::Input::GetKeyDown(engine::Key::F)) return;
    engine::Log::Info("Total Earnings : " + engine::Culture::FormatGeneral(GetTotalEarnings()));
}

double ZoneManager::GetTotalEarnings() const {
    double earnings = 0.0;
    for (const engine::Ref<ZoneGroup>& group : m_ZoneGroups) {
        if (group) earnings += group->GetZoneEarnings();
    }
    return earnings;
}

Zone* ZoneManager::GetZoneByTag(const std::string& tag, int id) const {
    for (const engine::Ref<ZoneGroup>& group : m_ZoneGroups) {
        if (!group) continue;
        // One live zone with the tag is enough to choose the group, and the id is then looked up
        // in that group alone. With three zones in it, id 5 gives nullptr even if a later group
        // holds the same tag.
        bool holdsTag = false;
        for (const engine::Ref<Zone>& zone : group->m_Zones) holdsTag = holdsTag || (zone && zone->GetTag() == tag);
        if (!holdsTag) continue;
        return group->GetZone(id);
    }
    return nullptr;
}

glm::vec2 ZoneManager::GetZoneBounds() const {
    // With a single group both ends are the same one, so the two depths are equal. An empty
    // reference at either end counts as depth 0.
    const ZoneGroup* first = m_ZoneGroups.empty() ? nullptr : m_ZoneGroups.front().Get();
    const ZoneGroup* last = m_ZoneGroups.empty() ? nullptr : m_ZoneGroups.back().Get();
    return {first ? first->GetMaxDepth() : 0.0f, last ? last->GetMaxDepth() : 0.0f};
}

void ZoneManager::MakeAllZoneSelectable() {
    for (const engine::Ref<ZoneGroup>& group : m_ZoneGroups) {
        if (group) group->MakeAllZoneSelectable();
    }
}

void ZoneManager::MakeAllZoneUnselectable() {
    for (const engine::Ref<ZoneGroup>& group : m_ZoneGroups) {
        if (group) group->MakeAllZoneUnselectable();
    }
}

RoomWing* ZoneManager::GetRoomWing() const {
    // A cast across to an unrelated base, which works because ZoneGroup is polymorphic. It gives
    // nullptr both for an unset group and for one that is not a RoomWing.
    return dynamic_cast<RoomWing*>(m_CinemaZoneGroup.Get());
}

void ZoneManager::UnlockRoom(int id) {
    if (RoomWing* wing = GetRoomWing()) {
        // The wing acts first because the sound depends on the room's state afterwards: a room
        // that is still closed after this call stays silent.
        wing->UnlockRoom(id);
        // Rooms come here during play only (the wing reopens saved rooms itself at start), so this
        // is the moment a built room opens its doors.
        if (const Zone* room = m_CinemaZoneGroup->GetZone(id); room && room->IsUnlock()) SoundService::PlayRoomOpened();
        return;
    }
    engine::Log::Error("ZoneManager : no cinema wing to open room " + std::to_string(id));
}

}  // namespace game
