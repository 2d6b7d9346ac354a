// The purchases the parking, ticket and cinema room steps share: once the player taps the zone, the
// tutorial pays the price of the next level of one track, leaves only that track's button usable,
// with the hand on it, and locks the panel; after each purchase it pays the next price again until
// the player has bought `count` levels, each paid by the tutorial. Then the panel unlocks, the hint
// points at its close, and once the player closes it the step goes on.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Subscriptions.h"

namespace game {

class Zone;

class PanelExercise {
public:
    // Waits for the player to tap `zone`, then has them buy `count` levels of `categoryTag` on panel
    // button `buttonId`; `onClosed` runs once the panel is closed after the last purchase.
    void Begin(Zone& zone, std::string categoryTag, int buttonId, int count, std::function<void()> onClosed);
    // Stops listening, wherever the exercise is.
    void Stop();

    // Levels still to buy once the panel is open (0 before the tap and after the last purchase).
    int GetCountStepUpgrade() const { return m_CountStepUpgrade; }
    bool IsRunning() const { return !m_Listening.IsEmpty(); }

private:
    void OnSelect();
    void OnSelectUpgrade();
    void Finish();
    void OnExitMenu();
    // The current price of the track, paid to the player.
    void PayNextLevel();
    void PointAtTheButton();

    engine::Ref<Zone> m_Zone;
    std::string m_CategoryTag;
    int m_ButtonId = 0;
    int m_Count = 0;
    int m_CountStepUpgrade = 0;
    std::function<void()> m_OnClosed;
    Subscriptions m_Listening;
};

}  // namespace game
