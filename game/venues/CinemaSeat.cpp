#include "game/venues/CinemaSeat.h"

#include <algorithm>

namespace game {

void CinemaSeat::Reflect(engine::Reflector& r) {
    r.Field("m_Node", m_Node);
    r.Field("m_Model", m_Model);
    r.Field("m_UnlockVisual", m_UnlockVisual);
    r.Field("m_Steps", m_Steps);
}

void CinemaSeat::Awake() {
    if (Node* node = m_Node.Get()) node->GetSceneObject().SetTag(c_SeatTag);
}

void CinemaSeat::OpenSeat() {
    // The model is shown as well as the visual: a seat whose model sits below its visual's object
    // would otherwise open unseen.
    if (engine::SceneObject* model = m_Model.Get()) model->SetActive(true);
    if (UnlockableVisual* visual = m_UnlockVisual.Get()) {
        visual->Activate();
        visual->UnlockVisual();
    }
    if (Node* node = m_Node.Get()) node->m_Locked = false;
}

void CinemaSeat::CloseSeat() {
    if (engine::SceneObject* model = m_Model.Get()) model->SetActive(false);
    if (Node* node = m_Node.Get()) node->m_Locked = true;
}

// A seat without a node can take nobody: it counts as closed.
bool CinemaSeat::IsClose() const {
    const Node* node = m_Node.Get();
    return !node || node->m_Locked;
}

void CinemaSeat::OnUnlockNewStep(int step) {
    for (const engine::Ref<engine::SceneObject>& entry : m_Steps) {
        if (engine::SceneObject* object = entry.Get()) object->SetActive(false);
    }
    // Past the list the last entries hold; an empty entry keeps the look of the step before it, and
    // with no authored entry at or below the step the seat shows none.
    const int last = std::min(step, static_cast<int>(m_Steps.size()) - 1);
    for (int index = last; index >= 0; --index) {
        if (engine::SceneObject* object = m_Steps[static_cast<size_t>(index)].Get()) {
            object->SetActive(true);
            break;
        }
    }
    UnlockableVisual* visual = m_UnlockVisual.Get();
    if (visual && visual->GetSceneObject().IsActiveSelf()) visual->UnlockVisual();
}

}  // namespace game
