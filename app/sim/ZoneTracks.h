// Every upgrade track of every zone in the loaded scene, in the order a player meets them: zone
// groups in the zone manager's order, zones by id, tracks in record order. What the simulator's
// strategies choose from and what its summary counts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/economy/Upgrade.h"
#include "game/economy/Zone.h"

namespace app {

struct ZoneTrack {
    engine::Ref<game::Zone> zone;
    // The track's tag, held by its record (records live as long as their library). Not the track
    // itself: a zone builds its tracks anew at every Init.
    const std::string* tag = nullptr;

    // The track, or nullptr once its zone is gone (a scene reload).
    game::Upgrade* Get() const { return zone ? zone->GetUpgrade(*tag) : nullptr; }
};

// Empty before the game scene runs. Cold path: builds a new list.
std::vector<ZoneTrack> CollectZoneTracks();
// Every zone, in the same order.
std::vector<engine::Ref<game::Zone>> CollectZones();
// "Food&Drinks 1": the zone's tag and id, as the runner's commands name it.
std::string ZoneLabel(const game::Zone& zone);

}  // namespace app
