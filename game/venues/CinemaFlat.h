// Two neighbouring cinema rooms that share a flat of the wing: even room ids on the left, odd on the
// right. It plugs a room's theater entry into its side of the flat's hall when the room opens and
// sends the flat's exit to the wing's arrival node. The wing itself works on the rooms directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/Node.h"
#include "game/agents/NodeTeleport.h"

namespace game {

class CinemaRoomZone;

class CinemaFlat : public engine::Component {
    ENGINE_COMPONENT(CinemaFlat)
public:
    void Reflect(engine::Reflector& r) override;

    // The left room for an even id, the right one for an odd id.
    CinemaRoomZone* GetRoomByID(int id) const;
    // Adds the room's theater entry to the next nodes of its side's entry.
    void PlugPathCinemaRoom(int id);
    // Opens the room (Zone::Unlock) and plugs its path.
    void Unlock(int roomId);
    void OnCreate(int roomId, Node* tpNode, int price);
    void Init(int /*roomId*/) {}

    engine::Ref<CinemaRoomZone> m_LeftCinemaRoom;
    engine::Ref<CinemaRoomZone> m_RightCinemaRoom;
    engine::Ref<Node> m_NodeIn;
    engine::Ref<Node> m_NodeExit;
    engine::Ref<Node> m_EntryLeft;
    engine::Ref<Node> m_EntryRight;
    engine::Ref<NodeTeleport> m_FlatExit;
};

}  // namespace game
