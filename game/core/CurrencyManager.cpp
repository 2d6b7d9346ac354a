#include "game/core/CurrencyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugConsole.h"
#include "game/core/IncomeFactors.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundService.h"

namespace game {

void CurrencyManager::Update() {
    // A desktop player has a keyboard: money on a key is for whoever may open the debug console.
    if (!engine::DebugConsole::IsAllowed()) return;
    if (engine::Input::GetKeyDown(engine::Key::Up)) AddCurrency(ECurrency::PrimacyCurrency, c_DebugUpAmount);
    if (engine::Input::GetKeyDown(engine::Key::Down)) AddCurrency(ECurrency::PrimacyCurrency, c_DebugDownAmount);
}

void CurrencyManager::Init() {
    m_SaveManager = SaveManager::Instance();
    m_Currencies = {{ECurrency::PrimacyCurrency, 0.0}};
    if (!m_SaveManager) {
        engine::Log::Error("CurrencyManager : no SaveManager in the scene, the balance starts at 0");
    } else {
        double& balance = m_Currencies[ECurrency::PrimacyCurrency];
        balance = m_SaveManager->GetCurrencyAmount(ECurrency::PrimacyCurrency);
        const double loaded = std::clamp(balance, 0.0, c_MaxBalance);
        if (loaded != balance) {
            if (balance > c_MaxBalance)
                engine::Log::Error("CurrencyManager : the saved balance " + engine::Culture::FormatGeneral(balance) +
                                   " is above the limit, it loads as " + engine::Culture::FormatGeneral(loaded));
            balance = loaded;
            // The save says what the player sees: a value left there would still be read by whatever
            // asks the save for the balance before the next change.
            m_SaveManager->SaveCurrencyAmount(ECurrency::PrimacyCurrency, balance);
        }
    }
}

void CurrencyManager::AddCurrency(ECurrency currencyType, double amount) {
    Credit(currencyType, amount);
}

std::optional<double> CurrencyManager::Credit(ECurrency currencyType, double amount) {
    // One bad amount (a curve gone wrong) would poison the balance and the save for good.
    if (!std::isfinite(amount)) {
        engine::Log::Error("CurrencyManager : refused to add the amount " + engine::Culture::FormatGeneral(amount));
        return std::nullopt;
    }
    double& balance = m_Currencies[currencyType];
    double target = balance + amount;
    double credited = amount;
    // A balance past the limit would be saved as text that reads back as nothing: the money lost. At
    // the limit a payment no longer moves the balance, so it counts as not credited.
    if (std::fabs(target) >= c_MaxBalance && std::signbit(target) == std::signbit(amount)) {
        target = std::copysign(c_MaxBalance, target);
        credited = target - balance;
        // Every further payment at the limit would say the same; only the cut that reaches it is told.
        if (credited == 0.0) return std::nullopt;
        if (credited != amount)
            engine::Log::Error("CurrencyManager : the balance stops at its limit of " +
                               engine::Culture::FormatGeneral(target) + "; " +
                               engine::Culture::FormatGeneral(amount - credited) + " was not credited");
    }
    OnAddCurrency.Raise(currencyType, credited);
    balance = target;
    if (SaveManager* save = m_SaveManager.Get()) save->SaveCurrencyAmount(currencyType, balance);
    OnRefreshMoney.Raise(currencyType, balance);
    return credited;
}

void CurrencyManager::AddCurrency(ECurrency currencyType, double amount, const glm::vec3& position, int priority) {
    double value = static_cast<double>(GetMultiplier(true)) * amount;
    if (priority == 1) value *= c_VipFactor;
    // Credited first, so that the pop-up never shows money the balance did not take.
    const std::optional<double> credited = Credit(currencyType, value);
    PaymentEffects* fx = Port<PaymentEffects>::Find();
    if (!credited) return;
    SoundService::PlayPayment(priority);
    if (!fx) return;
    if (priority == 0) fx->CreateCoin(position, *credited);
    if (priority == 1) fx->CreateBanknotes(position, *credited);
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
    const StackBoostSource* stackable = Port<StackBoostSource>::Find();
    const bool isStackBonusOn = withStackBonus && stackable && stackable->IsActive();
    const float bonusFactor = isStackBonusOn ? c_StackBonusFactor : 1.0f;
    return GetPrestigeFactor() * bonusFactor * c_PermanentFactor * m_CurrentMultiplier;
}

float CurrencyManager::GetPrestigeFactor() const {
    if (const std::optional<float> multiplier = CurrentPrestigeMultiplier()) return *multiplier;
    engine::Log::Error("CurrencyManager : no prestige to read the income multiplier from");
    return 1.0f;
}

}  // namespace game
