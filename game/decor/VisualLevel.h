// The decor of one step of a zone's leveled track. The templates come from the decor records of the
// prestige level (VisualManager); a zone spawns copies under its container and puts each in a state:
// at start the current step's level in ACTIVATE and every persistent earlier one in
// ACTIVATE_PERSISTENT; at a new step its newest level in DISAPPEAR and the new one in APPEAR.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/decor/Visual.h"
#include "game/decor/VisualLevelState.h"

namespace game {

class VisualLevel : public engine::Component {
    ENGINE_COMPONENT(VisualLevel)
public:
    // How long a level that is not persistent stays after it starts to disappear, in real seconds:
    // time for the hiding effects, on a clock the speed-up bonus does not hurry.
    static constexpr float c_RemoveDelayRealSeconds = 3.0f;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_IsPersistent", m_IsPersistent);
        r.Field("m_Visuals", m_Visuals);
    }

    // A copy of `levelTemplate` under `container`, at the template's own position in it, awoken and
    // not yet in any state.
    static VisualLevel& Spawn(const VisualLevel& levelTemplate, engine::SceneObject& container);

    // Shows or hides the level's visuals, in list order; an empty entry is logged and skipped.
    void Init(VisualLevelState state);

    bool IsPersistent() const { return m_IsPersistent; }
    // The state of the last Init; none before the first.
    std::optional<VisualLevelState> GetState() const { return m_State; }

private:
    engine::Routine RemoveAfterDelay();

    // The level stays (with its persistent visuals) when the next level is shown.
    bool m_IsPersistent = false;
    std::vector<engine::Ref<Visual>> m_Visuals;
    std::optional<VisualLevelState> m_State;
};

}  // namespace game
