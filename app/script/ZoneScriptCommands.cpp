// Script commands of the zones: the player's taps and purchases on a venue, its unlock, and what a
// designer reads of it. ZONETAG is a zone tag ("Parking", "Food&Drinks"), ID the zone's index in its
// group, TRACKTAG a track's category tag ("Parking_Price").
//   tap ZONETAG ID                 Zone::OnClick, as a tap on the venue
//   buy ZONETAG ID TRACKTAG        UpgradePurchase::TryBuy, the panel's buy button; a
//                                  purchase it would refuse prints why and changes nothing: `locked`
//                                  (the zone is not open), `maxed` (the track is at its maximum),
//                                  `unaffordable` (the balance does not cover the price)
//   unlock ZONETAG ID              Zone::Unlock
//   queries: level|cost|reward ZONETAG ID TRACKTAG   the track's level, next price, current reward
//            earnings                                ZoneManager::GetTotalEarnings
//            zone ZONETAG ID unlocked                true or false
//            visuals ZONETAG ID                      the states of the zone's live decor levels, in
//                                                    spawn order ("ACTIVATE_PERSISTENT ACTIVATE"),
//                                                    or none
#include <ostream>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradePurchase.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneManager.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

game::ZoneManager& Zones() {
    game::ZoneManager* zones = game::ZoneManager::Instance();
    if (!zones) throw ScriptError("there are no zones before launch");
    return *zones;
}

game::Zone& FindZone(const std::string& tag, const std::string& id) {
    const int64_t index = ReadCount(id, "the zone id");
    game::Zone* zone = index <= 2147483647 ? Zones().GetZoneByTag(tag, static_cast<int>(index)) : nullptr;
    if (!zone) throw ScriptError("there is no zone " + tag + " " + id);
    return *zone;
}

game::Upgrade& FindTrack(const game::Zone& zone, const std::string& trackTag) {
    game::Upgrade* track = zone.GetUpgrade(trackTag);
    if (!track) throw ScriptError("zone " + zone.GetSaveKey() + " has no track " + trackTag);
    return *track;
}

std::string Visuals(const game::Zone& zone) {
    std::string states;
    for (const engine::Ref<game::VisualLevel>& instance : zone.GetVisualLevelInstances()) {
        const game::VisualLevel* level = instance.Get();
        // A level going at the end of this frame is no longer on show.
        if (!level || level->GetSceneObject().IsPendingDestroy() || !level->GetState()) continue;
        if (!states.empty()) states += ' ';
        states += game::ToString(*level->GetState());
    }
    return states.empty() ? "none" : states;
}

}  // namespace

void RegisterZoneCommands(ScriptCommands& commands) {
    commands.AddVerb("tap", "tap ZONETAG ID: a tap on the venue", [](const Arguments& w) {
        NeedArguments(w, 2, "tap ZONETAG ID");
        FindZone(w[1], w[2]).OnClick();
    });
    commands.AddVerb(
        "buy",
        "buy ZONETAG ID TRACKTAG: a purchase after the buy button's checks; prints locked, maxed or unaffordable",
        [&out = *commands.out](const Arguments& w) {
            NeedArguments(w, 3, "buy ZONETAG ID TRACKTAG");
            game::Zone& zone = FindZone(w[1], w[2]);
            const game::EPurchaseCheck check = game::UpgradePurchase::TryBuy(zone, FindTrack(zone, w[3]));
            // The refusal reads in line with `print`.
            if (check != game::EPurchaseCheck::OK) out << game::ToString(check) << '\n';
        });
    commands.AddVerb("unlock", "unlock ZONETAG ID: opens the zone for good and restores it", [](const Arguments& w) {
        NeedArguments(w, 2, "unlock ZONETAG ID");
        FindZone(w[1], w[2]).Unlock();
    });
    commands.AddQuery("level", "level ZONETAG ID TRACKTAG: the track's level", [](const Arguments& q) {
        NeedArguments(q, 3, "level ZONETAG ID TRACKTAG");
        return std::to_string(FindTrack(FindZone(q[1], q[2]), q[3]).GetLevel());
    });
    commands.AddQuery("cost", "cost ZONETAG ID TRACKTAG: the track's next price", [](const Arguments& q) {
        NeedArguments(q, 3, "cost ZONETAG ID TRACKTAG");
        return engine::Culture::FormatGeneral(FindTrack(FindZone(q[1], q[2]), q[3]).GetCurrentCost());
    });
    commands.AddQuery("reward", "reward ZONETAG ID TRACKTAG: the track's current reward", [](const Arguments& q) {
        NeedArguments(q, 3, "reward ZONETAG ID TRACKTAG");
        return engine::Culture::FormatGeneral(FindTrack(FindZone(q[1], q[2]), q[3]).GetCurrendReward());
    });
    commands.AddQuery("earnings", "earnings: the total income per second of the zones", [](const Arguments& q) {
        NeedArguments(q, 0, "earnings");
        return engine::Culture::FormatGeneral(Zones().GetTotalEarnings());
    });
    commands.AddQuery("zone", "zone ZONETAG ID unlocked: true or false", [](const Arguments& q) {
        if (q.size() != 4 || q[3] != "unlocked") throw ScriptError("usage: zone ZONETAG ID unlocked");
        return std::string(FindZone(q[1], q[2]).IsUnlock() ? "true" : "false");
    });
    commands.AddQuery("visuals", "visuals ZONETAG ID: the states of the zone's live decor levels, or none",
                      [](const Arguments& q) {
                          NeedArguments(q, 2, "visuals ZONETAG ID");
                          return Visuals(FindZone(q[1], q[2]));
                      });
}

}  // namespace app
