// Script commands of the interface: a finger on a widget, and what a player sees of it. PATH is an
// object's name or the end of its path ("Left/Buy", "Zone Panel/Panel/Top/Buy"); a name that fits
// several objects is an error listing them all.
//   ui press PATH              the widget's button hears a press (its pointer handler), then a frame
//   ui release PATH            the button hears the pointer come up over it, then a frame
//   ui click PATH              press, a frame, release, a frame
//   ui hold PATH SECONDS       press, frames for that many seconds of real time, release, a frame
//   A press a finger could not give (the widget is hidden, or it or a group above it is not
//   interactable) prints "PATH: hidden" or "PATH: not interactable" and does nothing.
//   query: ui PATH visible         true when active in the hierarchy with an effective opacity above 0
//          ui PATH text            the label's text, tags as written
//          ui PATH interactable    true when its button and every group above it are interactable
//          ui PATH alpha           the product of the opacities of the groups from it up to the root
//          ui PATH fill            the image's fill amount
//          ui PATH scale           the object's own scale (x)
//          ui PATH color           the image's colour as RRGGBB (a buy button's ready green or waiting grey)
//   query: ui overlaps             every pair of widgets that lie on one another ("A & B; ..."), or none
//          ui min-text             the smallest text on the screen, in pixels; ui texts lists them all
//          ui popup-text           the smallest pop-up amount showing, in pixels (0 for none)
//   query: panel                   "ZONETAG ID" of the zone whose upgrade panel is shown, or none
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayoutCheck.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIHitTest.h"
#include "game/economy/Zone.h"
#include "game/interface/InterfaceView.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.GetName();
    for (const engine::SceneObject* at = object.GetParent(); at; at = at->GetParent())
        path = at->GetName() + "/" + path;
    return path;
}

bool EndsWithPath(const std::string& fullPath, const std::string& path) {
    if (fullPath == path) return true;
    return fullPath.size() > path.size() && fullPath.ends_with(path) &&
           fullPath[fullPath.size() - path.size() - 1] == '/';
}

void Collect(engine::SceneObject& object, const std::string& path, std::vector<engine::SceneObject*>& found) {
    // A destroyed object is no longer there for a finger.
    if (object.IsPendingDestroy()) return;
    if (EndsWithPath(PathOf(object), path)) found.push_back(&object);
    for (size_t i = 0; i < object.GetChildCount(); ++i) Collect(object.GetChild(i), path, found);
}

engine::SceneObject& FindWidget(const ScriptCommands& commands, const std::string& path) {
    commands.NeedLaunch("ui");
    std::vector<engine::SceneObject*> found;
    const engine::Scene& scene = engine::SceneManager::GetScene();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) Collect(scene.GetRoot(i), path, found);
    if (found.empty()) throw ScriptError("ui: there is no object '" + path + "'");
    if (found.size() > 1) {
        std::string candidates;
        for (const engine::SceneObject* object : found)
            candidates += (candidates.empty() ? "" : ", ") + PathOf(*object);
        throw ScriptError("ui: '" + path + "' names " + std::to_string(found.size()) + " objects: " + candidates);
    }
    return *found.front();
}

template <class T>
T& Need(engine::SceneObject& object, const std::string& path, const char* what) {
    T* component = object.GetComponent<T>();
    if (!component) throw ScriptError("ui: " + path + " has no " + what);
    return *component;
}

// The groups' opacity and flags from the object up to the root, as the layout walk folds them.
struct GroupState {
    float alpha = 1.0f;
    bool isInteractable = true;
    bool receivesTaps = true;
};

GroupState GroupsAbove(const engine::SceneObject& object) {
    GroupState state;
    for (const engine::SceneObject* at = &object; at; at = at->GetParent()) {
        const engine::UIGroup* group = at->GetComponent<engine::UIGroup>();
        if (!group || !group->IsEnabled()) continue;
        state.alpha *= group->GetAlpha();
        state.isInteractable = state.isInteractable && group->IsInteractable();
        state.receivesTaps = state.receivesTaps && group->ReceivesTaps();
    }
    return state;
}

bool IsVisible(const engine::SceneObject& object) {
    return object.IsActiveInHierarchy() && GroupsAbove(object).alpha > 0.0f;
}

bool IsInteractable(engine::SceneObject& object, const std::string& path) {
    const engine::Button& button = Need<engine::Button>(object, path, "button");
    return button.IsEnabled() && button.IsInteractable() && GroupsAbove(object).isInteractable;
}

// Whether the event system would hand a finger's press on the widget to its button; prints why not.
bool CanPress(engine::SceneObject& object, const std::string& path, std::ostream& out) {
    const GroupState groups = GroupsAbove(object);
    if (!IsVisible(object) || !groups.receivesTaps) {
        out << path << ": hidden\n";
        return false;
    }
    if (!IsInteractable(object, path)) {
        out << path << ": not interactable\n";
        return false;
    }
    return true;
}

std::string HexColor(const glm::vec4& color) {
    char text[8];
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

std::string YesNo(bool value) {
    return value ? "true" : "false";
}

std::string DescribePanel() {
    const game::InterfaceView* view = game::InterfaceView::Instance();
    const game::Zone* zone = view ? view->GetShownZone() : nullptr;
    return zone ? zone->GetTag() + " " + std::to_string(zone->GetZoneID()) : "none";
}

}  // namespace

void RegisterInterfaceCommands(ScriptCommands& commands) {
    commands.AddVerb(
        "ui", "ui press|release|click PATH | ui hold PATH SECONDS: a finger on a widget's button, on real time",
        [&commands](const Arguments& w) {
            const bool isHold = w.size() == 4 && w[1] == "hold";
            if (!isHold && (w.size() != 3 || (w[1] != "press" && w[1] != "release" && w[1] != "click")))
                throw ScriptError("usage: ui press|release|click PATH | ui hold PATH SECONDS");
            const double holdSeconds =
                isHold ? ReadFrameSeconds(w[3], "ui hold: the seconds", commands.frameSeconds) : 0.0;
            const std::string& path = w[2];
            engine::SceneObject& object = FindWidget(commands, path);
            engine::Button& button = Need<engine::Button>(object, path, "button");
            const double pressedAt = engine::Time::RealTimeSinceStartup();
            if (w[1] != "release") {
                if (!CanPress(object, path, *commands.out)) return;
                button.Press();
                commands.runFrames(1);
            }
            if (w[1] == "press") return;
            if (isHold) {
                // The frame after the press counts towards the hold; real time moves with
                // every frame, and the count bounds the wait as `frames` does.
                for (int64_t run = 0;
                     engine::Time::RealTimeSinceStartup() + 1e-9 < pressedAt + holdSeconds && run < c_MaxFramesPerLine;
                     ++run)
                    commands.runFrames(1);
            }
            // The finger comes up where it went down; a button it left has already heard the leave.
            button.Release(true);
            commands.runFrames(1);
        });
    commands.AddQuery(
        "ui",
        "ui PATH visible|text|interactable|alpha|fill|scale|color: what a player sees of a widget; ui overlaps: the "
        "widgets lying on one another (A & B; ...), or none; ui min-text: the smallest text in pixels; ui texts; "
        "ui popup-text: the smallest pop-up amount showing",
        [&commands](const Arguments& q) {
            if (q.size() == 2 &&
                (q[1] == "overlaps" || q[1] == "min-text" || q[1] == "texts" || q[1] == "popup-text")) {
                commands.NeedLaunch("ui");
                if (q[1] == "overlaps") return DescribeOverlaps();
                if (q[1] == "texts") return ListTexts();
                if (q[1] == "popup-text")
                    return engine::Culture::FormatGeneral(std::round(PopUpTextPx() * 10.0f) / 10.0f);
                return engine::Culture::FormatGeneral(std::round(SmallestTextPx() * 10.0f) / 10.0f);
            }
            NeedArguments(q, 2, "ui PATH visible|text|interactable|alpha|fill|scale|color");
            const std::string& path = q[1];
            const std::string& what = q[2];
            engine::SceneObject& object = FindWidget(commands, path);
            if (what == "visible") return YesNo(IsVisible(object));
            if (what == "text") return Need<engine::TextLabel>(object, path, "text label").GetText();
            if (what == "interactable") return YesNo(IsInteractable(object, path));
            if (what == "alpha") return engine::Culture::FormatGeneral(GroupsAbove(object).alpha);
            if (what == "fill")
                return engine::Culture::FormatGeneral(Need<engine::Image>(object, path, "image").GetFillAmount());
            if (what == "scale") return engine::Culture::FormatGeneral(object.GetLocalScale().x);
            if (what == "color") return HexColor(Need<engine::Image>(object, path, "image").GetColor());
            throw ScriptError("usage: ui PATH visible|text|interactable|alpha|fill|scale|color");
        });
    commands.AddQuery("panel", "panel: \"ZONETAG ID\" of the zone whose upgrade panel is shown, or none",
                      [&commands](const Arguments& q) {
                          NeedArguments(q, 0, "panel");
                          commands.NeedLaunch("panel");
                          return DescribePanel();
                      });
}

}  // namespace app
