// A group of interface elements that share an opacity, an interactable flag and a receives-taps
// flag: everything under the group's object follows them. Views fade through it; the renderer and
// the hit test read it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class UIGroup : public Component {
    ENGINE_COMPONENT(UIGroup)
public:
    void Reflect(Reflector& r) override {
        r.Field("m_Alpha", m_Alpha);
        r.Field("m_Interactable", m_Interactable);
        r.Field("m_ReceivesTaps", m_ReceivesTaps);
    }

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool isInteractable) { m_Interactable = isInteractable; }
    bool ReceivesTaps() const { return m_ReceivesTaps; }
    void SetReceivesTaps(bool receivesTaps) { m_ReceivesTaps = receivesTaps; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_ReceivesTaps = true;
};

}  // namespace engine
