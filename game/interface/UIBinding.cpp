/*
 * Shows the balance and panel views when the object starts; one without an instance is skipped.
 */
#include "game/interface/UIBinding.h"

#include "game/interface/CurrencyView.h"
#include "game/interface/InterfaceView.h"

namespace game {

void UIBinding::Start() {
    if (CurrencyView* currency = CurrencyView::Instance()) currency->Show();
    if (InterfaceView* panels = InterfaceView::Instance()) panels->Show();
}

}  // namespace game
