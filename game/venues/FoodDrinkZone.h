// A food and drinks stand: a row of sale spots that open one by one behind the stand's entry; a
// customer is served at a spot for the serving time and pays the snack price on leaving it. Tracks:
// counters ("Food&Drinks_SaleSpots"), serving time ("Food&Drinks_DeliverRate"), snack price
// ("Food&Drinks_Quality"). Each stand of the FoodDrinkZoneGroup keeps its own levels (its zone id).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/NodeGroup.h"
#include "game/agents/NodeQueue.h"
#include "game/economy/Zone.h"

namespace game {

class FoodDrinkZone : public Zone {
    ENGINE_COMPONENT(FoodDrinkZone)
public:
    FoodDrinkZone() = default;

    void Reflect(engine::Reflector& r) override;
    // Closes every spot and listens to them all.
    void Awake() override;

    void Upgrade(const std::string& categoryTag) override;
    void OnRefreshSave(const std::string& categoryTag) override;
    // (price × counters) / serving time; logs "SNACK " + id + " EARNINGS : " and the value.
    double GetEarnings() const override;

    // Opens the next spot: shown, and one more next, capacity and count of the entry.
    void AddSpot();
    void AddSpots(int count);
    void DeactivateAllSpots();
    // Writes the serving time of the track to every spot, open or not.
    void RefreshCheckRate();
    void OnSnackBought(NodeAgent& agent);
    // Every spot as a node, in list order: missions watch them.
    std::vector<engine::Ref<Node>> GetAllSpotsNodes() const;
    int GetCurrentActiveSpots() const { return m_CurrentActiveSpots; }
    float GetCurrentDeliverRate() const { return m_CurrentDeliverRate; }

    std::string CheckAuthored() const override;

    engine::Ref<NodeGroup> m_NodeIn;
    std::vector<engine::Ref<NodeQueue>> m_SaleSpots;  // in opening order

private:
    int m_CurrentActiveSpots = 0;
    float m_CurrentDeliverRate = 0.0f;
};

}  // namespace game
