/*
 * Formats the amount as short text for its label, doing nothing without one.
 */
#include "game/core/CurrencyView.h"

#include "game/core/ExtensionInt.h"

namespace game {

void CurrencyView::RefreshCurrencyAmount(double amount) {
    if (engine::TextLabel* label = m_CurrencyText.Get()) label->SetText(ExtensionInt::Format(amount));
}

}  // namespace game
