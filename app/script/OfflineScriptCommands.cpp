// Script commands of the offline earnings.
//   offline force MINUTES    OfflineEarningsManager::ForceRetrieveOfflineEarnings: the popup for that
//                            absence, whatever the threshold
//   query: offline reward    the amount last offered, 0 before any
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "game/progression/OfflineEarningsManager.h"

namespace app {

namespace {

// Looks the manager up anew on each call, so no command keeps a reference to one from an earlier
// scene. The launch check runs first, and a null instance becomes a ScriptError instead of being
// dereferenced.
game::OfflineEarningsManager& Offline(const ScriptCommands& commands) {
    commands.NeedLaunch("offline");
    game::OfflineEarningsManager* manager = game::OfflineEarningsManager::Instance();
    if (!manager) throw ScriptError("offline: the scene has no OfflineEarningsManager");
    return *manager;
}

}  // namespace

void RegisterOfflineCommands(ScriptCommands& commands) {
    commands.AddVerb("offline", "offline force MINUTES: offers the earnings of that absence, whatever the threshold",
                     [&commands](const ScriptCommands::Arguments& w) {
                         // The word count includes the verb itself, so "offline force 30" makes
                         // three; testing it first keeps w[1] and w[2] within bounds.
                         if (w.size() != 3 || w[1] != "force") throw ScriptError("usage: offline force MINUTES");
                         // Read before Offline is called, so the number is parsed ahead of the
                         // launch and manager checks.
                         const int32_t minutes = ReadInt(w[2], "the minutes");
                         Offline(commands).ForceRetrieveOfflineEarnings(minutes);
                     });
    commands.AddQuery("offline", "offline reward: the amount last offered",
                      [&commands](const ScriptCommands::Arguments& q) {
                          if (q.size() != 2 || q[1] != "reward") throw ScriptError("usage: offline reward");
                          // Reads the manager's field at query time and stores no copy here.
                          return engine::Culture::FormatGeneral(Offline(commands).offlineReward);
                      });
}

}  // namespace app
