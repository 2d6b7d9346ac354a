// The look of one small place of a venue (a parking place, a seat, a place in a line) that the venue
// shows when the place opens and hides when it closes, with the effects on its own object. Opening
// is Activate() then UnlockVisual(). A persistent one is never hidden except by force.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/widgets/Effect.h"

namespace game {

class UnlockableVisual : public engine::Component {
    ENGINE_COMPONENT(UnlockableVisual)
public:
    UnlockableVisual() = default;

    void Reflect(engine::Reflector& r) override { r.Field("m_Persistant", m_Persistant); }

    // Collects the effects of its own object.
    void Awake() override;

    void Activate();
    // Deactivates the object, unless it is persistent and `force` is false.
    void Deactivate(bool force);
    // Plays every showing effect.
    void UnlockVisual();
    // Nothing for a persistent one; otherwise hides at once with `instant`, or after each hiding
    // effect. One without effects then stays shown.
    void LockVisual(bool instant);

    bool IsPersistant() const { return m_Persistant; }
    void SetPersistant(bool isPersistant) { m_Persistant = isPersistant; }

private:
    bool m_Persistant = false;
    // Weak: an effect removed later leaves an empty entry, which UnlockVisual reports.
    std::vector<engine::Ref<Effect>> m_Effects;
};

}  // namespace game
