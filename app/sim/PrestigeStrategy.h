// `cinema sim --prestige`: plays another strategy until the main menu's badge invites a prestige
// (every room of the level is open), a next level exists and its price is within reach (the balance
// and c_SavingSeconds of the income now cover it); then it buys no more levels, saves for the
// prestige and buys it through the panel as soon as the balance covers it (a tap on the menu's
// prestige button, then one on the card's buy button), taps through the welcome, and goes on with
// the other strategy in the new level. Taps go through the scripted input, a press frame and a
// release frame, as a finger's do.
#pragma once

#include <memory>

#include "app/sim/SimFinger.h"
#include "app/sim/Strategy.h"

namespace engine {
class SceneObject;
}

namespace app {

class PrestigeStrategy : public Strategy {
public:
    explicit PrestigeStrategy(std::unique_ptr<Strategy> inner) : m_Inner(std::move(inner)) {}

    void Begin() override { m_Inner->Begin(); }
    void BeforeFrame() override;
    void OnFrame() override;

    // Seconds of income the strategy is ready to save for the prestige: further away, a level bought
    // now still brings it nearer.
    static constexpr double c_SavingSeconds = 600.0;

    // The badge shows and the ladder goes on.
    static bool IsPrestigeInvited();
    // Invited, and the price within c_SavingSeconds of the income: the strategy saves instead of
    // buying levels.
    static bool IsSavingForPrestige();

private:
    void TapOn(const engine::SceneObject* widget);

    std::unique_ptr<Strategy> m_Inner;
    SimFinger m_Finger;
    bool m_IsSaving = false;  // last seen IsSavingForPrestige
    int m_FramesSinceLook = 0;
};

}  // namespace app
