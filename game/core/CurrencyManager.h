// The balance of every currency: kept in memory, saved at every change, announced to listeners
// before and after every change (the CurrencyView shows it from OnRefreshMoney). Customer income goes through the
// positioned AddCurrency, which applies the income multiplier and plays a coin or banknote pop-up;
// everything else (offline earnings, rewards, spending) uses the plain add or the removes.
//
// Income depends on subsystems above core (the prestige record, the stackable bonus, the pop-ups);
// CurrencyManager.cpp reads them directly, like the game manager's start-up (docs/design.md).
#pragma once

#include <map>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ECurrency.h"
#include "game/core/SingletonMB.h"

namespace game {

class SaveManager;

class CurrencyManager : public SingletonMB<CurrencyManager> {
    ENGINE_COMPONENT(CurrencyManager)
public:
    using CurrencyEvent = engine::Event<ECurrency, double>;

    // After every change: the currency and its new balance.
    CurrencyEvent OnRefreshMoney;
    // Before every change, the balance still the old one: the currency and the signed amount.
    CurrencyEvent OnAddCurrency;

    void Reflect(engine::Reflector& r) override { r.Field("m_CurrentMultiplier", m_CurrentMultiplier); }

    // Loads the balance from the save store and shows it; raises no event. Called once, when the
    // game manager is created.
    void Init();
    // The debug shortcuts, where the debug console may open: Up adds c_DebugUpAmount, Down
    // c_DebugDownAmount, with the plain add.
    void Update() override;
    static constexpr double c_DebugUpAmount = 10'000'000.0;
    static constexpr double c_DebugDownAmount = -100'000.0;

    // The largest balance, either sign: a balance that would pass it stops there. Its saved text
    // ("1E+308") reads back as the same value; the largest double's would read back as nothing.
    static constexpr double c_MaxBalance = 1e308;

    // The one place where a balance changes. Any sign. A non-finite amount is refused with a log line;
    // the part of an amount that would take the balance past c_MaxBalance is not credited, with a log
    // line when the balance reaches the limit.
    void AddCurrency(ECurrency currencyType, double amount);
    // Customer income: amount × GetMultiplier(true), shown at `position` with coins (priority 0, an
    // ordinary customer) or doubled and shown with banknotes (priority 1, a VIP); other priorities
    // show nothing. The pop-up shows what was credited, and nothing when nothing could be.
    void AddCurrency(ECurrency currencyType, double amount, const glm::vec3& position, int priority);
    // Does not check the balance: callers ask HaveEnoughCurrency first.
    void RemoveCurrency(ECurrency currencyType, double amount);
    // Spends only what the balance covers: false and no change otherwise.
    bool TryRemoveCurrency(ECurrency currencyType, double amount);

    double GetCurrentCurrency(ECurrency currencyType) const;
    // An amount equal to the balance is affordable.
    bool HaveEnoughCurrency(ECurrency currencyType, double amount) const;

    // prestige factor × 2 while the stackable bonus runs (when asked for) × 2 (permanent) × the
    // revenue factor. Customer income passes true; offline earnings and the cash-gift estimate false.
    float GetMultiplier(bool withStackBonus) const;

    // The revenue factor of the earnings-multiplier bonus: 1 while none runs; the bonus doubles it
    // when its reward starts and halves it when the reward ends.
    float GetCurrentMultiplier() const { return m_CurrentMultiplier; }
    void SetCurrentMultiplier(float multiplier) { m_CurrentMultiplier = multiplier; }

private:
    static constexpr float c_PermanentFactor = 2.0f;
    static constexpr float c_StackBonusFactor = 2.0f;
    static constexpr double c_VipFactor = 2.0;

    float GetPrestigeFactor() const;
    // AddCurrency's work: the amount credited, or nothing when the amount was refused or the balance
    // already stood at its limit.
    std::optional<double> Credit(ECurrency currencyType, double amount);

    std::map<ECurrency, double> m_Currencies;
    float m_CurrentMultiplier = 1.0f;
    engine::Ref<SaveManager> m_SaveManager;
};

}  // namespace game
