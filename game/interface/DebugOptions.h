// The game's page of the debug console: passengers per car, the game's speed, room constructions
// without their timer, the interface hidden, a gift of gold and a reset of the whole save. One
// container, Current(), registered with the console's options service once the first scene has
// loaded (Preload); the console and the tools (the runner's `debug` verbs) read and write through it.
//
// Options, each under the console's category:
//   AmountOfPeopleByCar  int    "PEOPLE"     DebugManager::Get/UpdateAmountOfPeopleInCar
//   SpeedTimeScale       float  "SPEED"      the engine's time scale, saved as "DEBUG_TIMESCALE"
//   NoTimer              bool   "TIMER"      DebugManager::Get/SetRoomTimerState
//   RemoveUI             bool   "UI"         "DEBUG_REMOVE_UI", then DebugManager::UpdateUI
//   AddGold              action "Utilities"  100,000,000 with the plain add
//   Reset                action (none)       every key of the save deleted, a backup kept, the
//                                            scene reloaded: the next start is a new player's
// A value the game cannot run with (no passengers, a negative or non-finite speed) is refused with a
// log line and the option stays as it was.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/DebugConsole.h"

namespace game {

class DebugOptions : public engine::DebugOptionContainer {
public:
    static constexpr double c_GoldAmount = 100'000'000.0;

    static DebugOptions& Current();

    const std::vector<engine::DebugOption>& GetOptions() const override { return m_Options; }

    int GetAmountOfPeopleByCar() const;
    void SetAmountOfPeopleByCar(int count);
    float GetSpeedTimeScale() const;
    void SetSpeedTimeScale(float timeScale);
    bool GetNoTimer() const;
    void SetNoTimer(bool isOn);
    bool GetRemoveUI() const;
    void SetRemoveUI(bool isOn);
    void AddGold();
    void Reset();

private:
    DebugOptions();

    std::vector<engine::DebugOption> m_Options;
};

}  // namespace game
