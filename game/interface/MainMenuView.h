// The main menu along the bottom of the screen: shown once the side systems start. Its buttons
// arrive with the menus work.
#pragma once

#include "game/core/View.h"

namespace game {

class MainMenuView : public View<MainMenuView> {
    ENGINE_COMPONENT(MainMenuView)
};

}  // namespace game
