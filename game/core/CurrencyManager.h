// Keeps the balance of every currency in memory and saved at every change. For now it only loads
// the balance at start; income, spending, the multiplier and the view arrive with the money work.
#pragma once

#include "game/core/ECurrency.h"
#include "game/core/SingletonMB.h"

namespace game {

class CurrencyManager : public SingletonMB<CurrencyManager> {
    ENGINE_COMPONENT(CurrencyManager)
public:
    // Loads the balance from the save store. Called once, when the game manager is created.
    void Init();
    double GetCurrentCurrency(ECurrency currencyType) const;

private:
    double m_PrimacyCurrency = 0.0;
};

}  // namespace game
