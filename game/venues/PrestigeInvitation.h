// What the cinema wing asks once its last room opens, of floors above it: whether a prestige level
// waits above the current one (PrestigeManager answers) and, if one does, the badge on the main menu's
// prestige button (MainMenuView shows it).
#pragma once

namespace game {

class PrestigeLadder {
public:
    virtual bool IsCurrentLastPrestige() const = 0;

protected:
    ~PrestigeLadder() = default;
};

class PrestigeBadge {
public:
    virtual void AddPastilleOnPresigeButton() = 0;

protected:
    ~PrestigeBadge() = default;
};

}  // namespace game
