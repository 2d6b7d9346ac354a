// Script commands of the bonuses: the player's taps on a bonus button, the stackable entry and the
// open popup's buttons, and what a designer reads of them. TAG is a bonus's tag ("SpeedUp"). Bonus
// times are real time: count them with `frames`, not `advance`.
//   bonus TAG tap            the bonus's menu button, as a finger taps it
//   stack tap                the stackable boost's entry
//   popup accept|decline     the open popup's buttons; prints `none` when no popup is open and
//                            `fading` while it still fades in (a finger would not reach it)
//   queries: bonus TAG state        idle, hidden, waiting, offered, active or ended
//            bonus TAG fill|timer   its button's gauge and timer text, or none without a button
//            timescale              the engine's time scale
//            stack time|active      the boost's seconds left, whether it is on
//            popup                  the tag of the open popup's offer, or none
//            bonuses visible        whether the bonus menu and the stackable entry are on screen
#include <ostream>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIHitTest.h"
#include "game/interface/BonusButton.h"
#include "game/interface/BonusView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/StackBonusView.h"
#include "game/progression/Bonus.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

game::Bonus& FindBonus(const std::string& tag) {
    game::BonusManager* bonuses = game::BonusManager::Instance();
    if (!bonuses) throw ScriptError("there are no bonuses before launch");
    game::Bonus* bonus = bonuses->FindBonus(tag);
    if (!bonus) throw ScriptError("there is no bonus " + tag);
    return *bonus;
}

game::BonusButton* ButtonOf(const std::string& tag) {
    const game::MenuBonusView* menu = game::MenuBonusView::Instance();
    return menu ? menu->GetButton(tag) : nullptr;
}

bool IsReachable(const engine::Button& button) {
    const engine::SceneObject& object = button.GetSceneObject();
    return button.IsInteractable() && object.IsActiveInHierarchy() && engine::UIHitTest::IsInteractable(object);
}

// A finger's tap on the button: down, then up over it. "fading" when it cannot be reached yet.
std::string Tap(engine::Button& button) {
    if (!IsReachable(button)) return "fading";
    button.Press();
    button.Release(true);
    return "";
}

}  // namespace

void RegisterBonusCommands(ScriptCommands& commands) {
    commands.AddVerb("bonus",
                     "bonus TAG tap: a tap on the bonus's menu button; prints none without one, fading while hidden",
                     [&out = *commands.out](const Arguments& w) {
                         NeedArguments(w, 2, "bonus TAG tap");
                         if (w[2] != "tap") throw ScriptError("usage: bonus TAG tap");
                         FindBonus(w[1]);
                         game::BonusButton* button = ButtonOf(w[1]);
                         engine::Button* control = button ? button->GetButton() : nullptr;
                         const std::string refusal = control ? Tap(*control) : "none";
                         if (!refusal.empty()) out << refusal << '\n';
                     });
    commands.AddVerb("stack", "stack tap: a tap on the stackable boost's entry; prints fading while it is hidden",
                     [&out = *commands.out](const Arguments& w) {
                         NeedArguments(w, 1, "stack tap");
                         if (w[1] != "tap") throw ScriptError("usage: stack tap");
                         game::MenuStackBonusView* entry = game::MenuStackBonusView::Instance();
                         engine::Button* control = entry ? entry->m_Button.Get() : nullptr;
                         const std::string refusal = control ? Tap(*control) : "none";
                         if (!refusal.empty()) out << refusal << '\n';
                     });
    commands.AddVerb(
        "popup",
        "popup accept|decline: the open popup's button; prints none when no popup is open, fading while it fades in",
        [&out = *commands.out](const Arguments& w) {
            NeedArguments(w, 1, "popup accept|decline");
            const bool isAccept = w[1] == "accept";
            if (!isAccept && w[1] != "decline") throw ScriptError("usage: popup accept|decline");
            engine::Button* control = nullptr;
            if (game::BonusView* popup = game::BonusView::Instance(); popup && popup->IsVisible()) {
                control = isAccept ? popup->GetAcceptButton() : popup->GetDeclineButton();
            } else if (game::StackBonusView* stack = game::StackBonusView::Instance(); stack && stack->IsVisible()) {
                control = isAccept ? stack->GetAcceptButton() : stack->GetDeclineButton();
            }
            const std::string refusal = control ? Tap(*control) : "none";
            if (!refusal.empty()) out << refusal << '\n';
        });

    commands.AddQuery(
        "bonus", "bonus TAG state|fill|timer: its cycle's state, its button's gauge or timer (none without a button)",
        [](const Arguments& q) -> std::string {
            NeedArguments(q, 2, "bonus TAG state|fill|timer");
            game::Bonus& bonus = FindBonus(q[1]);
            if (q[2] == "state") return game::Bonus::ToString(bonus.GetState());
            const game::BonusButton* button = ButtonOf(q[1]);
            if (q[2] == "fill") return button ? engine::Culture::FormatGeneral(button->GetFill()) : "none";
            if (q[2] == "timer") {
                if (!button) return "none";
                const std::string text = button->GetTimerText();
                return text.empty() ? "none" : text;
            }
            throw ScriptError("usage: bonus TAG state|fill|timer");
        });
    commands.AddQuery("timescale", "timescale: the engine's time scale (1.75 while the speed-up runs)",
                      [](const Arguments& q) {
                          NeedArguments(q, 0, "timescale");
                          return engine::Culture::FormatGeneral(engine::Time::TimeScale());
                      });
    commands.AddQuery("bonuses", "bonuses visible: whether the bonus menu and the stackable entry are both on screen",
                      [](const Arguments& q) -> std::string {
                          NeedArguments(q, 1, "bonuses visible");
                          if (q[1] != "visible") throw ScriptError("usage: bonuses visible");
                          const game::MenuBonusView* menu = game::MenuBonusView::Instance();
                          const game::MenuStackBonusView* entry = game::MenuStackBonusView::Instance();
                          const bool isVisible = menu && entry && menu->IsVisible() && entry->IsVisible();
                          return isVisible ? "true" : "false";
                      });
    commands.AddQuery("stack", "stack time|active: the boost's seconds left, or whether it is on",
                      [](const Arguments& q) -> std::string {
                          NeedArguments(q, 1, "stack time|active");
                          const game::BonusStackable* stack = game::BonusStackable::Instance();
                          if (!stack) throw ScriptError("there is no stackable boost before launch");
                          if (q[1] == "time") return engine::Culture::FormatGeneral(stack->GetCurrentCountdown());
                          if (q[1] == "active") return stack->IsActive() ? "true" : "false";
                          throw ScriptError("usage: stack time|active");
                      });
    commands.AddQuery(
        "popup", "popup: the tag of the open popup's offer, or none", [](const Arguments& q) -> std::string {
            NeedArguments(q, 0, "popup");
            if (const game::BonusView* popup = game::BonusView::Instance(); popup && popup->IsVisible())
                return popup->GetShownTag();
            if (const game::StackBonusView* stack = game::StackBonusView::Instance(); stack && stack->IsVisible())
                return stack->GetShownTag();
            return "none";
        });
}

}  // namespace app
