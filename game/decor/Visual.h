// One piece of decor inside a visual level (a kiosk, a sign, a row of plants). Its level shows it
// with its effects when a step is reached and hides it when the next step comes; a persistent visual
// stays through the steps that follow.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/widgets/Effect.h"

namespace game {

class Visual : public engine::Component {
    ENGINE_COMPONENT(Visual)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_IsPersistent", m_IsPersistent);
        r.Field("m_Effects", m_Effects);
    }

    // Plays every showing effect; nothing waits for them.
    void Appear();
    // Plays every hiding effect; each that ends deactivates the visual's object. A visual without
    // effects stays shown.
    void Disappear();

    bool IsPersistent() const { return m_IsPersistent; }

private:
    // Stays shown when its level disappears, and in the persistent earlier levels of a restored zone.
    bool m_IsPersistent = false;
    // Set in the scene; empty entries are skipped.
    std::vector<engine::Ref<Effect>> m_Effects;
};

}  // namespace game
