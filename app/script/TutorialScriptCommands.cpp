// Script commands of the tutorial.
//   tuto wait speech|venue|button|close|end [SECONDS]
//                        runs frames until the tutorial waits for that tap (see app/TutorialTaps.h),
//                        or has ended; a wait of more than SECONDS of game time (120 unless told)
//                        fails the line, naming the step and what it waited for instead
//   query: tuto step     the running step's type ("ParkingTutoStep"...), or none
//          tuto active   true while the tutorial runs
//          tuto wait     what it waits for a finger to tap now: speech, venue, button, close or none
//          tuto venue    "X Y": where the highlighted venue is tapped, in screen pixels
#include <cstdio>
#include <string>

#include "app/TutorialTaps.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/Time.h"
#include "game/progression/TutorialManager.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

constexpr double kDefaultWaitSeconds = 120.0;

const game::TutorialManager& Tutorial(const ScriptCommands& commands) {
    commands.NeedLaunch("tuto");
    const game::TutorialManager* tutorial = game::TutorialManager::Instance();
    if (!tutorial) throw ScriptError("tuto: the scene has no TutorialManager");
    return *tutorial;
}

std::string StepName(const game::TutorialManager& tutorial) {
    const game::TutoStep* step = tutorial.GetCurrentStep();
    return step ? std::string(step->TypeName()) : "none";
}

bool IsReached(const game::TutorialManager& tutorial, const std::string& what) {
    if (what == "end") return !tutorial.IsInTuto();
    return NameOf(FindTutorialTarget().wait) == what;
}

void Wait(const ScriptCommands& commands, const Arguments& w) {
    if (w.size() < 3 || w.size() > 4) throw ScriptError("usage: tuto wait speech|venue|button|close|end [SECONDS]");
    const std::string& what = w[2];
    if (what != "end" && (!TutorialWaitNamed(what) || what == "none"))
        throw ScriptError("tuto wait: '" + what + "' is none of speech, venue, button, close, end");
    const double seconds = w.size() == 4 ? ReadNumber(w[3], "the seconds") : kDefaultWaitSeconds;
    const double until = engine::Time::TimeSinceStart() + seconds;
    const game::TutorialManager& tutorial = Tutorial(commands);
    while (!IsReached(tutorial, what)) {
        if (engine::Time::TimeSinceStart() > until) {
            throw ScriptError("tuto wait " + what + ": not within " + engine::Culture::FormatGeneral(seconds) +
                              " s; the step is " + StepName(tutorial) + ", waiting for " +
                              std::string(NameOf(FindTutorialTarget().wait)));
        }
        commands.runFrames(1);
    }
}

std::string Venue() {
    const TutorialTarget target = FindTutorialTarget();
    if (target.wait != TutorialWait::VENUE) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.0f", static_cast<double>(target.screenPoint.x),
                  static_cast<double>(target.screenPoint.y));
    return text;
}

}  // namespace

void RegisterTutorialCommands(ScriptCommands& commands) {
    commands.AddVerb("tuto",
                     "tuto wait speech|venue|button|close|end [SECONDS]: frames until the tutorial waits for it",
                     [&commands](const Arguments& w) {
                         if (w.size() < 2 || w[1] != "wait")
                             throw ScriptError("usage: tuto wait speech|venue|button|close|end [SECONDS]");
                         Wait(commands, w);
                     });
    commands.AddQuery("tuto", "tuto step|active|wait|venue: the running step, whether it runs, the tap it waits for",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 1, "tuto step|active|wait|venue");
                          const game::TutorialManager& tutorial = Tutorial(commands);
                          if (q[1] == "step") return StepName(tutorial);
                          if (q[1] == "active") return std::string(tutorial.IsInTuto() ? "true" : "false");
                          if (q[1] == "wait") return std::string(NameOf(FindTutorialTarget().wait));
                          if (q[1] == "venue") return Venue();
                          throw ScriptError("usage: tuto step|active|wait|venue");
                      });
}

}  // namespace app
