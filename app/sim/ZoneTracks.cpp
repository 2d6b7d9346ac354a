/*
 * Flattens the zone manager's nested groups into a list of zones and a list of zone-and-tag pairs,
 * and builds a zone's printable name. The track list is made from the zone list, so both share one
 * order and one set of null checks.
 */
#include "app/sim/ZoneTracks.h"

#include "game/economy/ZoneGroup.h"
#include "game/economy/ZoneManager.h"

namespace app {

std::vector<engine::Ref<game::Zone>> CollectZones() {
    std::vector<engine::Ref<game::Zone>> zones;
    const game::ZoneManager* manager = game::ZoneManager::Instance();
    if (!manager) return zones;
    for (const engine::Ref<game::ZoneGroup>& group : manager->m_ZoneGroups) {
        if (!group) continue;
        for (const engine::Ref<game::Zone>& zone : group->m_Zones) {
            // Null zones are dropped here, which lets CollectZoneTracks dereference each one
            // unchecked.
            if (zone) zones.push_back(zone);
        }
    }
    return zones;
}

std::vector<ZoneTrack> CollectZoneTracks() {
    std::vector<ZoneTrack> tracks;
    for (const engine::Ref<game::Zone>& zone : CollectZones()) {
        for (const game::Upgrade* track : zone->GetUpgrades()) tracks.push_back({zone, &track->GetTag()});
    }
    return tracks;
}

std::string ZoneLabel(const game::Zone& zone) {
    return zone.GetTag() + " " + std::to_string(zone.GetZoneID());
}

}  // namespace app
