// Script queries of the venues on the customer road, so that a scenario can watch the complex earn:
//   parking busy|total        the texts of the parking's two counters (places in use, places open)
//   parking overflow          the overflow lot's capacity
//   collectors                cars' payment routines running now
//   line ZONETAG ID           waiting places open in the office's line
//   spots ZONETAG ID          counters open at a stand
//   served ZONETAG ID         payments made at the venue since launch
#include <string>
#include <vector>

#include "app/script/ScenarioRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TextLabel3D.h"
#include "game/economy/ZoneManager.h"
#include "game/venues/Collector.h"
#include "game/venues/FoodDrinkZone.h"
#include "game/venues/ParkingZone.h"
#include "game/venues/TicketOfficeZone.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

// Finds the zone that q[1] (tag) and q[2] (id) name, or throws, so callers get a reference and
// need no null check. The word count is tested first because both words are read by index.
game::Zone& FindVenue(const Arguments& q, const char* usage) {
    NeedArguments(q, 2, usage);
    game::ZoneManager* zones = game::ZoneManager::Instance();
    if (!zones) throw ScriptError("there are no zones before launch");
    const int32_t id = ReadInt(q[2], "the zone id");
    // A negative id is never passed to the zone manager; it ends in the same "no zone" message as
    // an id that is not found.
    game::Zone* zone = id >= 0 ? zones->GetZoneByTag(q[1], id) : nullptr;
    if (!zone) throw ScriptError("there is no zone " + q[1] + " " + q[2]);
    return *zone;
}

// Narrows FindVenue's result to the kind a query needs. The cast is made on a pointer, so a zone
// of another kind gives null and a message of its own, apart from the one for a zone that does not
// exist.
template <class Venue>
Venue& FindVenueOf(const Arguments& q, const char* usage, const char* kind) {
    auto* venue = dynamic_cast<Venue*>(&FindVenue(q, usage));
    if (!venue) throw ScriptError("zone " + q[1] + " " + q[2] + " is not " + kind);
    return *venue;
}

// Looks for the parking before it judges the word, so in a scene without one even a misspelt word
// is answered with "the scene has no parking".
std::string AskParking(const Arguments& q) {
    static constexpr const char* kUsage = "parking busy|total|overflow";
    NeedArguments(q, 1, kUsage);
    game::ParkingZone* parking = engine::SceneManager::GetScene().FindFirst<game::ParkingZone>();
    if (!parking) throw ScriptError("the scene has no parking");
    // Answers with the label's own text, not a number worked out here, so a script checks what the
    // counter shows. `expect` compares it as a number only if that text reads as one.
    if (q[1] == "busy" || q[1] == "total") {
        const engine::TextLabel3D* label =
            (q[1] == "busy" ? parking->m_BusyPlaceCount : parking->m_TotalPlaceCount).Get();
        if (!label) throw ScriptError("the parking has no " + q[1] + " counter");
        return label->GetText();
    }
    if (q[1] == "overflow") {
        const game::NodeAnchor* overflow = parking->m_UndergroundParkingSlot.Get();
        if (!overflow) throw ScriptError("the parking has no overflow lot");
        return std::to_string(overflow->m_Capacity);
    }
    throw ScriptError(std::string("usage: ") + kUsage);
}

// Gathers the scene's collectors anew at each call and counts only those collecting at that
// moment, so the answer can change from frame to frame.
int CountCollecting() {
    std::vector<game::Collector*> collectors;
    engine::SceneManager::GetScene().FindAll(collectors);
    int count = 0;
    for (const game::Collector* collector : collectors) count += collector->IsCollecting() ? 1 : 0;
    return count;
}

}  // namespace

// These functions capture nothing and look up their objects at every call, so no pointer to a
// scene object is kept across a relaunch.
void RegisterVenueCommands(ScriptCommands& commands) {
    commands.AddQuery("parking", "parking busy|total|overflow: the counters' texts, or the overflow lot's capacity",
                      AskParking);
    commands.AddQuery("collectors", "collectors: parked cars' payment routines running", [](const Arguments& q) {
        NeedArguments(q, 0, "collectors");
        return std::to_string(CountCollecting());
    });
    commands.AddQuery("line", "line ZONETAG ID: waiting places open in the ticket office's line",
                      [](const Arguments& q) {
                          auto& office = FindVenueOf<game::TicketOfficeZone>(q, "line ZONETAG ID", "a ticket office");
                          const game::TicketOffice_WaitLine* line = office.m_WaitLine.Get();
                          // An office without a line answers 0 and does not fail, unlike a parking
                          // without its counters.
                          return std::to_string(line ? line->GetCurrentActiveSlots() : 0);
                      });
    commands.AddQuery("spots", "spots ZONETAG ID: counters open at a food and drinks stand", [](const Arguments& q) {
        return std::to_string(
            FindVenueOf<game::FoodDrinkZone>(q, "spots ZONETAG ID", "a food and drinks stand").GetCurrentActiveSpots());
    });
    commands.AddQuery("served", "served ZONETAG ID: payments made at the venue since launch", [](const Arguments& q) {
        // Uses FindVenue directly, so it accepts a zone of any kind, where `line` and `spots`
        // insist on theirs.
        return std::to_string(FindVenue(q, "served ZONETAG ID").GetPaymentCount());
    });
}

}  // namespace app
