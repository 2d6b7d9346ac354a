/*
 * Ties a gauge to a queue's cooldown through three listeners: start shows it, progress sets its
 * fill and end hides it. Awake adds the listeners and OnDestroy removes them by their tokens. They
 * capture this object, so they must not outlive it.
 */
#include "game/decor/TimerVisual.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void TimerVisual::Awake() {
    if (NodeQueue* queue = m_NodeQueue.Get()) {
        m_ListenedQueue = queue;
        m_StartToken = queue->OnNodeCooldownStart.Add([this] { SetShown(true); });
        m_ProgressToken = queue->OnNodeCooldown.Add([this](float progress) {
            // Checked at each event, since the image may be unset or gone by then.
            if (m_FillImage) m_FillImage->SetFillAmount(progress);
        });
        m_EndToken = queue->OnNodeCooldownEnd.Add([this] { SetShown(false); });
    } else {
        engine::Log::Error("TimerVisual : no queue node to follow on " + GetSceneObject().GetName());
    }
    // Runs without a queue too, so a gauge with nothing to follow stays hidden.
    SetShown(false);
}

void TimerVisual::OnDestroy() {
    NodeQueue* queue = m_ListenedQueue.Get();
    // Empty when Awake found no queue or when the queue was destroyed first; either way there is
    // nothing to leave.
    if (!queue) return;
    queue->OnNodeCooldownStart.Remove(m_StartToken);
    queue->OnNodeCooldown.Remove(m_ProgressToken);
    queue->OnNodeCooldownEnd.Remove(m_EndToken);
}

engine::SceneObject* TimerVisual::GetDisplay() const {
    engine::Image* image = m_FillImage.Get();
    if (!image) return nullptr;
    engine::SceneObject& gauge = image->GetSceneObject();
    return gauge.GetParent() ? gauge.GetParent() : &gauge;
}

void TimerVisual::SetShown(bool isShown) const {
    if (engine::SceneObject* display = GetDisplay()) display->SetActive(isShown);
}

}  // namespace game
