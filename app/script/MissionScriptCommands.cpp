// Script commands of the missions. N is a mission's index in the authored list, from 0.
//   mission N claim          taps the claim button of the panel entry showing mission N; prints
//                            not-shown when no entry shows it and not-done while it cannot be claimed
//   queries: mission N state|progress|tag|text   NONE, CURRENT, DONE or CLAIMED; the progress as
//                                                saved; the save key; the panel text
//            missions shown  the indices the panel's entries show, in order, or none
//            missions title  the panel's title
//            missions mark   shown or hidden: the mark on the missions button
#include <ostream>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/ui/Button.h"
#include "game/interface/MenuMissionView.h"
#include "game/interface/MissionUIComponent.h"
#include "game/interface/MissionView.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionManager.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

// Gate shared by the verb and both queries: it takes the commands only to run the launch check,
// which comes first so that a script run too early gets that error. A manager that exists but is
// not initialised counts as absent, so callers may use the reference without further checks.
game::MissionManager& Manager(ScriptCommands& commands) {
    commands.NeedLaunch("missions");
    game::MissionManager* manager = game::MissionManager::Instance();
    if (!manager || !manager->IsInitialised()) throw ScriptError("the missions have not started");
    return *manager;
}

// Turns the script's word into a mission: ReadCount parses it, the manager looks it up, and a null
// result becomes a script error, so callers never test for null. If the lookup of 40 finds nothing
// in a list of 12, the script stops with "there is no mission 40 (12 missions)".
game::Mission& FindMission(ScriptCommands& commands, const std::string& word) {
    const game::MissionManager& manager = Manager(commands);
    game::Mission* mission = manager.GetMission(static_cast<int>(ReadCount(word, "mission index")));
    if (!mission) {
        throw ScriptError("there is no mission " + word + " (" + std::to_string(manager.GetMissionTotalCount()) +
                          " missions)");
    }
    return *mission;
}

// A scene without the panel is a script error, unlike a panel that lacks the wanted entry, which
// the claim verb reports as not-shown.
game::MissionView& Panel() {
    game::MissionView* view = game::MissionView::Instance();
    if (!view) throw ScriptError("the scene has no mission panel");
    return *view;
}

// Walks the entries in panel order and maps each one's mission back to its authored index. Entries
// showing missions 3, 0 and 4 give "3 0 4"; the separator is left out while the text is still
// empty.
std::string ShownIndices(const game::MissionManager& manager) {
    std::string indices;
    for (const game::MissionUIComponent* entry : Panel().GetShownComponents()) {
        indices += (indices.empty() ? "" : " ") + std::to_string(manager.GetMissionIndex(entry->GetMission()));
    }
    return indices.empty() ? "none" : indices;
}

}  // namespace

// The mission handlers keep a reference to commands, so it must outlive them.
void RegisterMissionCommands(ScriptCommands& commands) {
    commands.AddVerb("mission",
                     "mission N claim: taps the claim button of mission N's panel entry; prints not-shown or "
                     "not-done when it cannot",
                     [&commands](const Arguments& w) {
                         NeedArguments(w, 2, "mission N claim");
                         if (w[2] != "claim") throw ScriptError("usage: mission N claim");
                         // Looked up before the panel is searched, so a bad index stops the script
                         // instead of printing not-shown.
                         game::Mission& mission = FindMission(commands, w[1]);
                         // The entry is matched by the mission object's address, which is why
                         // FindMission hands out the manager's own object and not a copy.
                         game::MissionUIComponent* entry = Panel().FindEntry(&mission);
                         engine::Button* button = entry ? entry->GetClaimButton() : nullptr;
                         if (!button) {
                             *commands.out << "not-shown\n";
                             return;
                         }
                         // Press and Release are called directly on the button, so both the
                         // mission's state and the button's own flag are tested first.
                         if (!mission.IsClaimable() || !button->IsInteractable()) {
                             *commands.out << "not-done\n";
                             return;
                         }
                         // Both calls happen at once with no frame run between or after them,
                         // unlike ui click.
                         button->Press();
                         button->Release(true);
                     });
    commands.AddQuery("mission", "mission N state|progress|tag|text: its state, saved progress, save key, panel text",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 2, "mission N state|progress|tag|text");
                          const game::Mission& mission = FindMission(commands, q[1]);
                          // The lambda declares no return type, so every branch must yield
                          // std::string; hence the explicit conversion here.
                          if (q[2] == "state") return std::string(engine::EnumNameOf(mission.GetState()));
                          if (q[2] == "progress") return engine::Culture::FormatGeneral(mission.GetProgress());
                          if (q[2] == "tag") return mission.GetTag();
                          if (q[2] == "text") return mission.GetDescription();
                          throw ScriptError("usage: mission N state|progress|tag|text");
                      });
    commands.AddQuery("missions",
                      "missions shown|title|mark: the missions the panel shows; its title; the button's mark",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 1, "missions shown|title|mark");
                          // Fetched before the word is examined, so title and mark also fail until
                          // the missions have started, though only shown uses the manager.
                          const game::MissionManager& manager = Manager(commands);
                          if (q[1] == "shown") return ShownIndices(manager);
                          if (q[1] == "title") return Panel().GetTitle();
                          if (q[1] == "mark") {
                              const game::MenuMissionView* menu = game::MenuMissionView::Instance();
                              if (!menu) throw ScriptError("the scene has no missions button");
                              return std::string(menu->IsPastilleShown() ? "shown" : "hidden");
                          }
                          throw ScriptError("usage: missions shown|title|mark");
                      });
}

}  // namespace app
