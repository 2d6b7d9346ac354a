/*
 * Runs a stand whose sale spots open in list order and charges each customer who passes one. Awake
 * closes the spots and subscribes to them; saved levels then come in through OnRefreshSave and
 * later purchases through Upgrade, both ending in AddSpot or RefreshCheckRate.
 * m_CurrentActiveSpots is both the number of opened spots and the index of the next one. Prices
 * are read from the track at the moment of sale, so a price upgrade needs no handling here.
 */
#include "game/venues/FoodDrinkZone.h"

#include <glm/vec3.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/venues/CustomerPayment.h"
#include "game/venues/VenuePeriod.h"

namespace game {

using Tags = Constants::FoodDrink::Tag;

void FoodDrinkZone::Reflect(engine::Reflector& r) {
    Zone::Reflect(r);
    r.Field("m_NodeIn", m_NodeIn);
    r.Field("m_SaleSpots", m_SaleSpots);
}

void FoodDrinkZone::Awake() {
    DeactivateAllSpots();
    m_CurrentActiveSpots = 0;
    const engine::Ref<FoodDrinkZone> self(this);
    for (const engine::Ref<NodeQueue>& spot : m_SaleSpots) {
        if (!spot) continue;
        // Closed spots are subscribed to as well, so AddSpot has no listener to add. The handler
        // holds a Ref and tests it, since the spot may outlive the stand.
        spot->onNodePassed.Add([self](NodeAgent& agent) {
            if (self) self->OnSnackBought(agent);
        });
    }
}

void FoodDrinkZone::Upgrade(const std::string& categoryTag) {
    if (categoryTag == Tags::c_TagSaleSpots) {
        // A purchase opens one more spot, whereas a loaded save opens the track's whole count at
        // once.
        AddSpot();
        RefreshCheckRate();
    } else if (categoryTag == Tags::c_TagDeliverRate) {
        RefreshCheckRate();
    }
}

void FoodDrinkZone::OnRefreshSave(const std::string& categoryTag) {
    if (categoryTag == Tags::c_TagSaleSpots) {
        // Adds to the spots already open, so it relies on Awake having set the count back to 0.
        AddSpots(static_cast<int>(GetCurrentReward(categoryTag)));
    } else if (categoryTag == Tags::c_TagDeliverRate) {
        RefreshCheckRate();
    }
}

void FoodDrinkZone::AddSpot() {
    // With 3 spots authored and 3 open, 3 + 1 > 3 and the call does nothing.
    if (m_CurrentActiveSpots + 1 > static_cast<int>(m_SaleSpots.size())) return;
    NodeQueue* spot = m_SaleSpots[static_cast<size_t>(m_CurrentActiveSpots)].Get();
    if (NodeGroup* entry = m_NodeIn.Get(); entry && spot) {
        // The three lists grow together, so that a spot customers can be sent to also counts in
        // the entry's capacity and occupancy.
        entry->m_Nexts.emplace_back(spot);
        entry->m_CapacityGroup.emplace_back(spot);
        entry->m_CountGroup.emplace_back(spot);
    }
    if (spot) spot->GetSceneObject().SetActive(true);
    // Moves on even past an empty entry, otherwise each later call would stop at the same one.
    ++m_CurrentActiveSpots;
}

void FoodDrinkZone::AddSpots(int count) {
    for (int i = 0; i < count; ++i) AddSpot();
}

void FoodDrinkZone::DeactivateAllSpots() {
    for (const engine::Ref<NodeQueue>& spot : m_SaleSpots) {
        if (spot) spot->GetSceneObject().SetActive(false);
    }
}

void FoodDrinkZone::RefreshCheckRate() {
    m_CurrentDeliverRate = VenuePeriod::Checked(GetCurrentReward(Tags::c_TagDeliverRate),
                                                "FoodDrinkZone " + std::to_string(GetZoneID()), Tags::c_TagDeliverRate);
    for (const engine::Ref<NodeQueue>& spot : m_SaleSpots) {
        if (spot) spot->m_PassRate = m_CurrentDeliverRate;
    }
}

void FoodDrinkZone::OnSnackBought(NodeAgent& agent) {
    CustomerPayment::Pay(*this, agent, GetCurrentReward(Tags::c_TagPrice));
}

double FoodDrinkZone::GetEarnings() const {
    const double price = GetCurrentReward(Tags::c_TagPrice);
    // The number of counters comes from the track, not from m_CurrentActiveSpots: a price of 10
    // with 3 counters passes 30, which is then spread over the serving time.
    const double spots = GetCurrentReward(Tags::c_TagSaleSpots);
    const double rate = GetCurrentReward(Tags::c_TagDeliverRate);
    const double earnings = VenuePeriod::Earnings(price * spots, rate, "FoodDrinkZone " + std::to_string(GetZoneID()),
                                                  Tags::c_TagDeliverRate);
    engine::Log::Info("SNACK " + std::to_string(GetZoneID()) +
                      " EARNINGS : " + engine::Culture::FormatGeneral(earnings));
    return earnings;
}

std::vector<engine::Ref<Node>> FoodDrinkZone::GetAllSpotsNodes() const {
    // Empty entries stay in the result, so its indexes match m_SaleSpots.
    return {m_SaleSpots.begin(), m_SaleSpots.end()};
}

std::string FoodDrinkZone::CheckAuthored() const {
    if (!m_NodeIn) return "the stand has no m_NodeIn";
    for (size_t i = 0; i < m_SaleSpots.size(); ++i) {
        const NodeQueue* spot = m_SaleSpots[i].Get();
        if (!spot) return "m_SaleSpots " + std::to_string(i) + " is empty";
        // Each opened spot joins the entry's capacity sum, where -1 (unlimited) would take one away.
        if (spot->m_Capacity < 0) {
            return "sale spot " + std::to_string(i) + " (" + spot->GetSceneObject().GetName() + ") has capacity " +
                   std::to_string(spot->m_Capacity) + "; it must be 0 or more";
        }
    }
    return {};
}

}  // namespace game
