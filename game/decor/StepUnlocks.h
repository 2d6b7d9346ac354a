// The places a venue opens together at one step (a row of seats, a strip of parking places): every
// UnlockableVisual below it, shown, hidden or pinned as a group. For authoring and scene use; the
// game's own rules open places one by one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/decor/UnlockableVisual.h"

namespace game {

class StepUnlocks : public engine::Component {
    ENGINE_COMPONENT(StepUnlocks)
public:
    StepUnlocks() = default;

    void Reflect(engine::Reflector& r) override { r.Field("m_Step", m_Step); }

    // Collects every UnlockableVisual below it, inactive ones included, and marks their renderers
    // movable: they scale in and out.
    void Awake() override;

    void SetAllPersistant();
    void DeactivateAllForce();
    void DeactivateAll();
    void ActivateAll();
    // UnlockVisual on every place.
    void Show();
    // Activates every place, then hides it with its effects.
    void Hide();

    int GetStep() const { return m_Step; }
    const std::vector<engine::Ref<UnlockableVisual>>& GetUnlockables() const { return m_Unlockables; }

private:
    int32_t m_Step = 0;
    std::vector<engine::Ref<UnlockableVisual>> m_Unlockables;
};

}  // namespace game
