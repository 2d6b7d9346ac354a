#include "game/core/CurrencyManager.h"

#include "game/core/SaveManager.h"

namespace game {

void CurrencyManager::Init() {
    if (SaveManager* save = SaveManager::Instance()) m_PrimacyCurrency = save->GetCurrencyAmount(ECurrency::PrimacyCurrency);
}

double CurrencyManager::GetCurrentCurrency(ECurrency) const { return m_PrimacyCurrency; }

}  // namespace game
