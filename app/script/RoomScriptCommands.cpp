// Script commands of the cinema wing: what a designer reads of the rooms (the debug option that ends
// constructions is `debug notimer on|off`). ID is a room's index in the wing. A finger taps a room's
// button with `ui click "Cinema Room N/Button"`.
//   queries: room ID state       for-sale, construction, built, open or hidden
//            room ID label       the button's label (price, countdown or opening label)
//            room ID description the text under the button
//            room ID button      hidden, or shown with interactable or not-interactable
//            room ID screen      NONE, WAIT or MOVIE
//            room ID light       on or off
//            room ID clip        the still the screen shows, or none
//            room ID seats       open seats
//            room ID seated      customers on the seats
//            wing rooms          rooms that exist at this prestige level
//            wing open           ids of the open rooms, in order
//            wing default        the name of the node the default choice leads to
#include <ostream>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "game/economy/ZoneManager.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaZoneGroup.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

game::CinemaZoneGroup& Wing() {
    const game::ZoneManager* zones = game::ZoneManager::Instance();
    game::CinemaZoneGroup* wing =
        zones ? dynamic_cast<game::CinemaZoneGroup*>(zones->m_CinemaZoneGroup.Get()) : nullptr;
    if (!wing) throw ScriptError("there is no cinema wing before launch");
    return *wing;
}

game::CinemaRoomZone& FindRoom(const std::string& id) {
    const int64_t index = ReadCount(id, "the room id");
    game::CinemaRoomZone* room = index <= 2147483647 ? Wing().GetRoom(static_cast<int>(index)) : nullptr;
    if (!room) throw ScriptError("there is no room " + id);
    return *room;
}

std::string State(const game::CinemaRoomZone& room) {
    if (!room.IsFocusable()) return "hidden";
    if (room.IsUnlock()) return "open";
    if (!room.IsCinemaBought()) return "for-sale";
    return room.IsUnderConstruction() ? "construction" : "built";
}

std::string ButtonState(const game::CinemaRoomZone& room) {
    const game::CinemaUnlockButton* button = room.GetUnlockButton();
    if (!button || !button->IsShown()) return "hidden";
    return button->IsInteractable() ? "shown interactable" : "shown not-interactable";
}

int SeatsOpen(const game::CinemaRoomZone& room) {
    const game::CinemaTheater* theater = room.GetTheater();
    int open = 0;
    if (!theater) return open;
    for (const auto& seat : theater->m_Seats) open += seat && !seat->IsClose() ? 1 : 0;
    return open;
}

int Seated(const game::CinemaRoomZone& room) {
    int seated = 0;
    for (const game::Node* seat : room.GetAllSpotNodes()) seated += seat->GetCount();
    return seated;
}

std::string ScreenState(const game::RoomScreen& screen) {
    switch (screen.GetScreenState()) {
        case game::EScreenState::WAIT:
            return "WAIT";
        case game::EScreenState::MOVIE:
            return "MOVIE";
        case game::EScreenState::NONE:
            break;
    }
    return "NONE";
}

std::string RoomQuery(const Arguments& q) {
    if (q.size() != 3)
        throw ScriptError("usage: room ID state|label|description|button|screen|light|clip|seats|seated");
    const game::CinemaRoomZone& room = FindRoom(q[1]);
    const std::string& what = q[2];
    const game::CinemaTheater* theater = room.GetTheater();
    const game::RoomScreen* screen = theater ? theater->GetRoomScreen() : nullptr;
    if (what == "state") return State(room);
    if (what == "label" || what == "description") {
        const game::CinemaUnlockButton* button = room.GetUnlockButton();
        if (!button) return "";
        return what == "label" ? button->GetLabel() : button->GetDescription();
    }
    if (what == "button") return ButtonState(room);
    if (what == "seats") return std::to_string(SeatsOpen(room));
    if (what == "seated") return std::to_string(Seated(room));
    if (!screen) throw ScriptError("room " + q[1] + " has no screen");
    if (what == "screen") return ScreenState(*screen);
    if (what == "light") {
        const engine::SceneObject* light = screen->m_LightObject.Get();
        return light && light->IsActiveInHierarchy() ? "on" : "off";
    }
    if (what == "clip") {
        const engine::VideoPlayer* player = screen->m_MoviePlayer.Get();
        const bool isShown = player && player->GetSceneObject().IsActiveInHierarchy() && player->IsShowingFrame();
        return isShown ? player->GetClip() : "none";
    }
    throw ScriptError("usage: room ID state|label|description|button|screen|light|clip|seats|seated");
}

std::string WingQuery(const Arguments& q) {
    NeedArguments(q, 1, "wing rooms|open|default");
    const game::CinemaZoneGroup& wing = Wing();
    if (q[1] == "rooms") return std::to_string(wing.GetTotalRoomCount());
    if (q[1] == "open") {
        std::string ids;
        for (int i = 0; i < wing.GetTotalRoomCount(); ++i) {
            const game::CinemaRoomZone* room = wing.GetRoom(i);
            if (!room || !room->IsUnlock()) continue;
            if (!ids.empty()) ids += ' ';
            ids += std::to_string(i);
        }
        return ids.empty() ? std::string("none") : ids;
    }
    if (q[1] == "default") {
        const game::NodeChoice* choice = wing.GetChoiceNode();
        const game::Node* target = choice ? choice->m_DefaultChoice.m_Target.Get() : nullptr;
        return target ? target->GetSceneObject().GetName() : std::string("none");
    }
    throw ScriptError("usage: wing rooms|open|default");
}

}  // namespace

void RegisterRoomCommands(ScriptCommands& commands) {
    commands.AddQuery("room", "room ID state|label|description|button|screen|light|clip|seats|seated: a cinema room",
                      RoomQuery);
    commands.AddQuery("wing", "wing rooms|open|default: rooms at this level, open room ids, the default choice's node",
                      WingQuery);
}

}  // namespace app
