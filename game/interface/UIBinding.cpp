/*
 * Shows the two views from Start, each independently, so a missing one does not keep the other
 * hidden.
 */
#include "game/interface/UIBinding.h"

#include "game/core/CurrencyView.h"
#include "game/interface/InterfaceView.h"

namespace game {

void UIBinding::Start() {
    if (CurrencyView* currency = CurrencyView::Instance()) currency->Show();
    if (InterfaceView* panels = InterfaceView::Instance()) panels->Show();
}

}  // namespace game
