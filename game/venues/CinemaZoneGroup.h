// The cinema wing: the rooms along the corridor, in order. The prestige level sets how many rooms
// exist (four, and one more per level); the others stay hidden. Room 0 is always open, the others
// open one at a time through their construction site's button, and only the next room in line offers
// its button. The wing spreads arriving customers over the open rooms with its choice node, chains
// the rooms' exits along the corridor and bounds the camera at its deepest room.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/agents/Node.h"
#include "game/agents/NodeChoice.h"
#include "game/economy/ZoneGroup.h"
#include "game/economy/ZoneManager.h"

namespace game {

class CinemaRoomZone;

class CinemaZoneGroup : public ZoneGroup, public RoomWing {
    ENGINE_COMPONENT(CinemaZoneGroup)
public:
    void Reflect(engine::Reflector& r) override;

    // Creates the rooms of this prestige level, opens room 0 and the saved rooms, builds the choice
    // and the corridor. Called once, by the zone manager.
    void Init() override;
    // Creates the next room, if one is left at this level.
    void AddRoom();
    // Opens room `id`, retargets the default choice to it and offers the next room's button (or,
    // after the level's last room, the prestige badge). An id outside the wing is logged and ignored.
    void UnlockRoom(int id) override;
    void DisableAllButtons();
    // The deepest world z of the rooms that are not hidden, never below 0.
    float GetMaxDepth() const override;

    // --- State, for the runner and tests ---
    CinemaRoomZone* GetRoom(int id) const;
    const std::vector<engine::Ref<CinemaRoomZone>>& GetRooms() const { return m_RoomsZone; }
    int GetTotalRoomCount() const { return m_TotalRoomCount; }
    int GetCurrentTotalRooms() const { return m_CurrentTotalRooms; }
    NodeChoice* GetChoiceNode() const { return m_ChoiceNode.Get(); }

    // --- Authored ---
    engine::Ref<NodeChoice> m_ChoiceNode;  // the wing's entry; its default choice is authored
    engine::Ref<Node> m_TPNode;            // where customers leaving any room arrive

private:
    // Prestige level + c_CinemaRoomBaseCount, within the rooms the scene holds.
    int RoomCountAtThisLevel() const;

    std::vector<engine::Ref<CinemaRoomZone>> m_RoomsZone;
    int m_CurrentTotalRooms = 0;
    int m_TotalRoomCount = 0;
};

}  // namespace game
