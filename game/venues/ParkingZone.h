// The parking: the first venue a customer meets. Road generators spawn cars; a car drives to an open
// place (or the overflow lot) and stops on its anchor, which lets the passengers out and keeps the car
// until they are back. While it stands, the car's Collector pays the parking price every period.
// Tracks: places ("Parking_Slot"), payment period ("Parking_Frequency"), price ("Parking_Price").
//
// It also owns the road generators, which the agent registry drives, the tutorial spawns from (0 and
// 1) and the VIP bonus reweights (0), and it shows the places in use and open on two 3D labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/TextLabel3D.h"
#include "game/agents/GeneratorHost.h"
#include "game/agents/NodeAnchor.h"
#include "game/agents/NodeGenerator.h"
#include "game/agents/NodeGroup.h"
#include "game/economy/Zone.h"
#include "game/venues/ParkingSlot.h"

namespace game {

class CurrencyManager;

// The authored places, in the order they open.
struct ParkingSlots {
    std::vector<engine::Ref<ParkingSlot>> m_Slots;

    void Reflect(engine::Reflector& r) { r.Field("m_Slots", m_Slots); }
    int Count() const { return static_cast<int>(m_Slots.size()); }
    ParkingSlot* Get(int index) const { return m_Slots[static_cast<size_t>(index)].Get(); }
};

class ParkingZone : public Zone, public GeneratorHost {
    ENGINE_COMPONENT(ParkingZone)
public:
    ParkingZone() = default;

    void Reflect(engine::Reflector& r) override;
    // Closes every place and listens to the anchors (the overflow lot's too).
    void Awake() override;
    // The two counters.
    void Update() override;

    void Upgrade(const std::string& categoryTag) override;
    void OnRefreshSave(const std::string& categoryTag) override;
    void InitVisualLevels(int stepLevel) override;
    // The places follow the venue's step whichever track reached it.
    void OnNewStep(const std::string& tag, int step) override;
    // (price × places) / period; logs "PARKING EARNINGS : " and the value.
    double GetEarnings() const override;

    // Opens the next visible place, or one more car in the overflow lot once they are all open.
    void AddParkingSlot();
    void AddParkingSlots(int count);
    void OnCarPark(NodeAgent& agent);
    void OnCarLeave(NodeAgent& agent);

    // The anchor of every authored place, in list order (not the overflow lot): missions watch them.
    std::vector<engine::Ref<Node>> GetAllSlotsNode() const;
    int GetCurrentActiveSlots() const { return m_CurrentActiveSlots; }
    const std::vector<engine::Ref<ParkingSlot>>& GetParkingSlots() const { return m_ParkingSlots; }

    // What is wrong with the authored parking, or "": read at load, so bad data stops the start.
    std::string CheckAuthored() const override;

    // --- Authored ---
    ParkingSlots m_ParkingSlotsReordorable;
    engine::Ref<NodeAnchor> m_UndergroundParkingSlot;  // the overflow lot; capacity authored >= 0
    engine::Ref<NodeGroup> m_ParkingEntrance;          // its count is the places in use
    engine::Ref<engine::TextLabel3D> m_BusyPlaceCount;
    engine::Ref<engine::TextLabel3D> m_TotalPlaceCount;
    // The road generators; the tutorial spawns from 0 and 1, the VIP bonus reweights 0.
    std::vector<engine::Ref<NodeGenerator>> m_GeneratorNode;

    const std::vector<engine::Ref<NodeGenerator>>& GetGenerators() const override { return m_GeneratorNode; }

private:
    void ListenTo(Node& anchor);
    void ShowCount(engine::TextLabel3D* label, int32_t count, int32_t& shown);

    int m_CurrentActiveSlots = 0;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    std::vector<engine::Ref<ParkingSlot>> m_ParkingSlots;
    // What the labels show, so that their texts change (and allocate) only when the counts do.
    int32_t m_ShownBusy = -1;
    int32_t m_ShownTotal = -1;
};

}  // namespace game
