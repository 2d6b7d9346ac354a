/*
 * Forwards initialisation, tap selection and income sums from the group to the zones in its list.
 * An empty reference is skipped but keeps its slot, so the ids of the zones after it do not shift.
 */
#include "game/economy/ZoneGroup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void ZoneGroup::Init() {
    for (size_t i = 0; i < m_Zones.size(); ++i) {
        Zone* zone = m_Zones[i].Get();
        if (!zone) {
            engine::Log::Error("ZoneGroup : " + GetSceneObject().GetName() + " has no zone at " + std::to_string(i));
            continue;
        }
        zone->Init(static_cast<int>(i));
    }
}

float ZoneGroup::GetMaxDepth() const {
    return GetSceneObject().GetPosition().z;
}

void ZoneGroup::MakeAllZoneSelectable() {
    for (const engine::Ref<Zone>& zone : m_Zones) {
        if (zone) zone->Selectable();
    }
}

void ZoneGroup::MakeAllZoneUnselectable() {
    for (const engine::Ref<Zone>& zone : m_Zones) {
        if (zone) zone->Unselectable();
    }
}

Zone* ZoneGroup::GetZone(int id) const {
    // The range is tested before the cast, because a negative id would wrap to a huge index. With
    // 3 zones, ids 0 to 2 pass and 3 gives nullptr.
    return id >= 0 && id < static_cast<int>(m_Zones.size()) ? m_Zones[static_cast<size_t>(id)].Get() : nullptr;
}

double ZoneGroup::GetZoneEarnings() const {
    double earnings = 0.0;
    for (const engine::Ref<Zone>& zone : m_Zones) {
        if (zone && zone->IsUnlock()) earnings += zone->GetEarnings();
    }
    return earnings;
}

}  // namespace game
