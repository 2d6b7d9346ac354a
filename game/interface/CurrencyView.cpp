/*
 * Keeps one label in step with the primary currency's balance, from Start until the view is
 * destroyed.
 */
#include "game/interface/CurrencyView.h"

#include "game/core/ExtensionInt.h"

namespace game {

void CurrencyView::Start() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    m_Currency = currency;
    m_RefreshToken = currency->OnRefreshMoney.Add([this](ECurrency type, double balance) {
        if (type == ECurrency::PrimacyCurrency) RefreshCurrencyAmount(balance);
    });
    // The event only reports later changes, so the current balance is drawn once by hand.
    RefreshCurrencyAmount(currency->GetCurrentCurrency(ECurrency::PrimacyCurrency));
}

void CurrencyView::OnDestroy() {
    // m_Currency is empty when Start found no manager, and then there is nothing to remove.
    if (CurrencyManager* currency = m_Currency.Get()) currency->OnRefreshMoney.Remove(m_RefreshToken);
    View::OnDestroy();
}

void CurrencyView::RefreshCurrencyAmount(double amount) {
    if (engine::TextLabel* label = m_CurrencyText.Get()) label->SetText(ExtensionInt::Format(amount));
}

}  // namespace game
