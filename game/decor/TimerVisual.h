// The serving countdown over a sale spot: a gauge (a radial or bar image) that fills while the spot's
// queue node serves a customer and is hidden otherwise. What shows and hides is the gauge's parent
// object (the gauge with its frame).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "game/agents/NodeQueue.h"

namespace game {

class TimerVisual : public engine::Component {
    ENGINE_COMPONENT(TimerVisual)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_FillImage", m_FillImage);
        r.Field("m_NodeQueue", m_NodeQueue);
    }

    // Follows the queue's cooldown events and starts hidden.
    void Awake() override;
    void OnDestroy() override;

private:
    // The gauge's parent, or the gauge itself at the top of the tree; nullptr without a gauge.
    engine::SceneObject* GetDisplay() const;
    void SetShown(bool isShown) const;

    engine::Ref<engine::Image> m_FillImage;
    engine::Ref<NodeQueue> m_NodeQueue;

    // The queue listened to, for leaving it again; the authored one may be changed meanwhile.
    engine::Ref<NodeQueue> m_ListenedQueue;
    engine::EventToken m_StartToken = 0;
    engine::EventToken m_ProgressToken = 0;
    engine::EventToken m_EndToken = 0;
};

}  // namespace game
