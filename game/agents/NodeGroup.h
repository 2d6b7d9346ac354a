// A node whose capacity and count are sums over other nodes: the entry of a waiting line, of a room or
// of the parking accepts an agent while the places behind it have room. The venues rebuild both lists.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/agents/Node.h"

namespace game {

class NodeGroup : public Node {
    ENGINE_COMPONENT(NodeGroup)
public:
    void Reflect(engine::Reflector& r) override;

    // Locked members add nothing. A member of unlimited capacity (-1) takes one away, so members are
    // authored with finite capacities.
    int32_t GetCapacity() const override;
    // Each member applies its own type filter; the node itself counts every agent listed on it.
    int32_t GetCount() const override;
    // Only the sums decide: the node's own capacity of -1 does not mean unlimited here.
    bool CanBeTargeted() const override;
    // Itself and every member of both lists, and theirs.
    void CollectTargetSources(std::vector<Node*>& sources) override;

    NodeSetting<bool> m_IncludeSelfInCapacity = false;
    NodeSettingList<engine::Ref<Node>> m_CapacityGroup;
    NodeSetting<bool> m_IncludeSelfInCount = false;
    NodeSettingList<engine::Ref<Node>> m_CountGroup;
};

}  // namespace game
