/*
 * Credits the price through the currency manager at the customer's position, then books one
 * payment and one customer on the venue.
 */
#include "game/venues/CustomerPayment.h"

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/Zone.h"

namespace game {

void CustomerPayment::Pay(Zone& venue, const NodeAgent& customer, double price) {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    const glm::vec3 position = customer.GetSceneObject().GetPosition() + glm::vec3(0.0f, 2.0f, 0.0f);
    // The venue is credited with the change in balance, not with `price`: if the balance goes from
    // 100 to 130, it counts 30.
    const double before = currency->GetCurrentCurrency(ECurrency::PrimacyCurrency);
    currency->AddCurrency(ECurrency::PrimacyCurrency, price, position, customer.m_AgentLevel);
    venue.CountIncome(currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) - before);
    venue.CountPayment();
    venue.CountCustomer();
}

}  // namespace game
