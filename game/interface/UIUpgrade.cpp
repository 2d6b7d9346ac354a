/*
 * Passes presses of the buy button on as OnSelect, until OnDestroy removes the listener by its
 * token.
 */
#include "game/interface/UIUpgrade.h"

namespace game {

void UIUpgrade::Awake() {
    if (engine::Button* button = m_Button.Get()) m_ClickToken = button->OnClick().Add([this] { OnSelect.Raise(); });
}

void UIUpgrade::OnDestroy() {
    if (engine::Button* button = m_Button.Get()) button->OnClick().Remove(m_ClickToken);
}

}  // namespace game
