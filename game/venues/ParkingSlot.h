// One visible parking place: its anchor node (where a car stops and lets its passengers out), its
// look, the nodes that wire it into the road, and one decor object per visual step of the parking.
// The parking opens places in its list order and shows the look of its current step on each.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/agents/Node.h"
#include "game/decor/UnlockableVisual.h"

namespace engine {
class SceneObject;
}

namespace game {

class ParkingSlot : public engine::Component {
    ENGINE_COMPONENT(ParkingSlot)
public:
    void Reflect(engine::Reflector& r) override;

    // Open: the anchor can be targeted and the look scales in. Closed: locked and hidden (unless the
    // look is persistent).
    void SetSlotActive(bool active);
    // Shows the step's decor object: the nearest non-empty entry at or below `step` (the last one
    // past the list), nothing when there is none; then replays the unlock of an open place.
    void OnUnlockNewStep(int step);

    // Authoring operations: wire the place into the graph. The game never calls them; the graph is
    // authored.
    void LinkIn(Node& node);
    void LinkOut(Node& node);
    void LinkCharOut(Node& node);

    // What is wrong with the authored place, or "" (the parking checks its places at load).
    std::string CheckAuthored() const override;

    engine::Ref<Node> m_NodeAnchor;  // a NodeAnchor: cars stop here; locked while closed
    engine::Ref<UnlockableVisual> m_UnlockableVisual;
    engine::Ref<Node> m_NodeIn;
    engine::Ref<Node> m_NodeOut;
    engine::Ref<Node> m_AgentGen;                           // the anchor's start node: where the passengers appear
    std::vector<engine::Ref<engine::SceneObject>> m_Steps;  // index = visual step; entries may be empty
};

}  // namespace game
