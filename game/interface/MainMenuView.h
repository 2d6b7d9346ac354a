// The main menu along the bottom of the screen: shown once the side systems start. Its buttons
// arrive with the menus work; until then it keeps the prestige button's badge as a flag.
#pragma once

#include "game/core/View.h"

namespace game {

class MainMenuView : public View<MainMenuView> {
    ENGINE_COMPONENT(MainMenuView)
public:
    // The wing opened the last room of this level: a prestige is possible.
    void AddPastilleOnPresigeButton() { m_HasPrestigePastille = true; }
    bool HasPrestigePastille() const { return m_HasPrestigePastille; }

private:
    bool m_HasPrestigePastille = false;
};

}  // namespace game
