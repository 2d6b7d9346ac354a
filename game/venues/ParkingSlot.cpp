/*
 * Switches one parking place between open and closed and picks the decor object for the parking's
 * visual step. The two are independent: a closed place still changes its decor, so it has the
 * right one when it opens. The Link methods only append to next lists and do nothing when the
 * place's own node is missing.
 */
#include "game/venues/ParkingSlot.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/agents/NodeAnchor.h"

namespace game {

void ParkingSlot::Reflect(engine::Reflector& r) {
    r.Field("m_NodeAnchor", m_NodeAnchor);
    r.Field("m_UnlockableVisual", m_UnlockableVisual);
    r.Field("m_NodeIn", m_NodeIn);
    r.Field("m_NodeOut", m_NodeOut);
    r.Field("m_AgentGen", m_AgentGen);
    r.Field("m_Steps", m_Steps);
}

void ParkingSlot::SetSlotActive(bool active) {
    if (Node* anchor = m_NodeAnchor.Get()) anchor->m_Locked = !active;
    UnlockableVisual* visual = m_UnlockableVisual.Get();
    if (!visual) return;
    if (active) {
        visual->Activate();
        // The look is activated before its unlock is played, as OnUnlockNewStep also requires an
        // active object.
        visual->UnlockVisual();
    } else {
        visual->Deactivate(false);
    }
}

void ParkingSlot::OnUnlockNewStep(int step) {
    // Clears every entry first, because the step may jump by more than one and a single object may
    // show.
    for (const engine::Ref<engine::SceneObject>& entry : m_Steps) {
        if (engine::SceneObject* object = entry.Get()) object->SetActive(false);
    }
    // Past the list the last entry stands for every later step; an empty entry falls back to the
    // nearest one below, and with none at all nothing shows.
    const int last = static_cast<int>(m_Steps.size()) - 1;
    // With entries A, empty, C: step 1 falls back to A, and step 7 is cut to 2 and shows C. An
    // empty list gives -1, so the loop does not run.
    for (int i = std::min(step, last); i >= 0; --i) {
        if (engine::SceneObject* object = m_Steps[static_cast<size_t>(i)].Get()) {
            object->SetActive(true);
            break;
        }
    }
    UnlockableVisual* visual = m_UnlockableVisual.Get();
    if (visual && visual->GetSceneObject().IsActiveSelf()) visual->UnlockVisual();
}

void ParkingSlot::LinkIn(Node& node) {
    if (m_NodeIn) node.m_Nexts.emplace_back(m_NodeIn.Get());
}

void ParkingSlot::LinkOut(Node& node) {
    if (Node* out = m_NodeOut.Get()) out->m_Nexts.emplace_back(&node);
}

void ParkingSlot::LinkCharOut(Node& node) {
    if (Node* start = m_AgentGen.Get()) start->m_Nexts.emplace_back(&node);
}

std::string ParkingSlot::CheckAuthored() const {
    if (!m_NodeAnchor) return "the place has no m_NodeAnchor";
    // The field accepts any Node, so the concrete type is tested here.
    if (!dynamic_cast<const NodeAnchor*>(m_NodeAnchor.Get())) return "m_NodeAnchor is not a NodeAnchor";
    if (!m_UnlockableVisual) return "the place has no m_UnlockableVisual";
    return {};
}

}  // namespace game
