// Applies and remembers the debug options (DebugOptions, the debug console's page): passengers per
// car on every parking place, room constructions without their timer, and the main menu, the bonus
// menu and the stackable bonus entry hidden. Each option is saved as it is set; before its first
// frame the manager applies the saved ones again, where m_Debug is set, so they survive a restart.
//
// It reaches the parking, the rooms and the menus, which is why it sits on the interface floor.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/agents/NodeAnchor.h"
#include "game/core/SingletonMB.h"

namespace game {

class MainMenuView;
class MenuBonusView;
class MenuStackBonusView;

class DebugManager : public SingletonMB<DebugManager> {
    ENGINE_COMPONENT(DebugManager)
public:
    // A car's passengers, as its anchor's table allows them, and at least one.
    static constexpr engine::Range<int32_t> c_PeopleRange{1, NodeAnchor::Count::c_PassengerCountRange.max};

    void Reflect(engine::Reflector& r) override;
    // Applies the saved options, each only if saved, when m_Debug is set.
    void Start() override;

    // Every later car on a parking place (or in the overflow lot) brings exactly `count` passengers.
    // A count outside c_PeopleRange is refused with a log line and changes nothing.
    bool UpdateAmountOfPeopleInCar(int count);
    // The first place's table, its first entry; 0 (with a log line) when there is none.
    int GetAmountOfPeopleInCar() const;
    // True: every cinema room's construction counts as finished at its next refresh.
    void SetRoomTimerState(bool state);
    // The first room's; false without a room.
    bool GetRoomTimerState() const;
    // Hides (true) or shows the main menu, the bonus menu and the stackable bonus entry.
    void UpdateUI(bool hide);

    // A time scale the game can run at: finite and not below 0 (0 stops game time).
    static bool IsValidTimeScale(float timeScale);

    // --- Authored ---
    bool m_Debug = false;
    engine::Ref<MainMenuView> m_MainMenuView;
    engine::Ref<MenuBonusView> m_MenuBonusView;
    engine::Ref<MenuStackBonusView> m_MenuStackBonusView;
};

}  // namespace game
