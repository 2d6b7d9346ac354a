// `cinema sim --prestige`: plays another strategy until the main menu's badge invites a prestige
// (every room of the level is open) and a next level exists; then it buys no more levels, saves for
// the prestige and buys it through the panel as soon as the balance covers it (a tap on the menu's
// prestige button, then one on the card's buy button), taps through the welcome, and goes on with
// the other strategy in the new level. Taps go through the scripted input, a press frame and a
// release frame, as a finger's do.
#pragma once

#include <memory>

#include "app/sim/Strategy.h"
#include "engine/input/ScriptedInput.h"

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

    // The badge shows and the ladder goes on: the strategy saves instead of buying levels.
    static bool IsPrestigeInvited();

private:
    void TapOn(const engine::SceneObject* widget);

    std::unique_ptr<Strategy> m_Inner;
    engine::ScriptedInput m_Input;
    bool m_IsTapping = false;  // a planned tap is being fed, frame by frame
};

}  // namespace app
