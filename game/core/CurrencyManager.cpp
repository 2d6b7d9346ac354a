#include "game/core/CurrencyManager.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyView.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundService.h"
#include "game/interface/FXManager.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/PrestigeManager.h"

namespace game {

void CurrencyManager::Init() {
    m_CurrencyView = CurrencyView::Instance();
    m_SaveManager = SaveManager::Instance();
    m_Currencies = {{ECurrency::PrimacyCurrency, 0.0}};
    if (!m_SaveManager) {
        engine::Log::Error("CurrencyManager : no SaveManager in the scene, the balance starts at 0");
    } else {
        double& balance = m_Currencies[ECurrency::PrimacyCurrency];
        balance = m_SaveManager->GetCurrencyAmount(ECurrency::PrimacyCurrency);
        if (balance < 0.0) {
            balance = 0.0;
            // The save says what the player sees: a negative amount left there would still be read
            // by whatever asks the save for the balance before the next change.
            m_SaveManager->SaveCurrencyAmount(ECurrency::PrimacyCurrency, balance);
        }
    }
    RefreshCurrencyView();
}

void CurrencyManager::AddCurrency(ECurrency currencyType, double amount) {
    // One bad amount (a curve gone wrong) would poison the balance and the save for good.
    if (!std::isfinite(amount)) {
        engine::Log::Error("CurrencyManager : refused to add the amount " + engine::Culture::FormatGeneral(amount));
        return;
    }
    OnAddCurrency.Raise(currencyType, amount);
    double& balance = m_Currencies[currencyType];
    balance += amount;
    if (SaveManager* save = m_SaveManager.Get()) save->SaveCurrencyAmount(currencyType, balance);
    OnRefreshMoney.Raise(currencyType, balance);
    RefreshCurrencyView();
}

void CurrencyManager::AddCurrency(ECurrency currencyType, double amount, const glm::vec3& position, int priority) {
    double value = static_cast<double>(GetMultiplier(true)) * amount;
    FXManager* fx = FXManager::Instance();
    switch (priority) {
        case 0:
            if (fx) fx->CreateCoin(position, value);
            break;
        case 1:
            value *= c_VipFactor;
            if (fx) fx->CreateBanknotes(position, value);
            break;
        default:
            break;
    }
    SoundService::PlayPayment(priority);
    AddCurrency(currencyType, value);
}

void CurrencyManager::RemoveCurrency(ECurrency currencyType, double amount) {
    AddCurrency(currencyType, -amount);
}

bool CurrencyManager::TryRemoveCurrency(ECurrency currencyType, double amount) {
    if (!HaveEnoughCurrency(currencyType, amount)) return false;
    AddCurrency(currencyType, -amount);
    return true;
}

double CurrencyManager::GetCurrentCurrency(ECurrency currencyType) const {
    const auto found = m_Currencies.find(currencyType);
    return found == m_Currencies.end() ? 0.0 : found->second;
}

bool CurrencyManager::HaveEnoughCurrency(ECurrency currencyType, double amount) const {
    return amount <= GetCurrentCurrency(currencyType);
}

float CurrencyManager::GetMultiplier(bool withStackBonus) const {
    const BonusStackable* stackable = BonusStackable::Instance();
    const bool isStackBonusOn = withStackBonus && stackable && stackable->IsActive();
    const float bonusFactor = isStackBonusOn ? c_StackBonusFactor : 1.0f;
    return GetPrestigeFactor() * bonusFactor * c_PermanentFactor * m_CurrentMultiplier;
}

float CurrencyManager::GetPrestigeFactor() const {
    if (const std::optional<float> multiplier = PrestigeManager::CurrentMultiplier()) return *multiplier;
    engine::Log::Error("CurrencyManager : no prestige to read the income multiplier from");
    return 1.0f;
}

void CurrencyManager::RefreshCurrencyView() {
    if (CurrencyView* view = m_CurrencyView.Get())
        view->RefreshCurrencyAmount(GetCurrentCurrency(ECurrency::PrimacyCurrency));
}

}  // namespace game
