// The menus at the screen's edges (the main menu's buttons, the missions button, the boost's entry
// and the offers) as one group that steps aside while a venue's upgrade panel is open: the panel
// takes the lower half of a phone and most of a landscape window, and a button over it would take
// the taps meant for its buy buttons. The group fades out when a panel shows and back in when it
// goes, on unscaled time; while it is not fully shown it takes no taps. The views inside keep their
// own show and hide: the group only multiplies their opacity.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIGroup.h"

namespace game {

class MenuColumns : public engine::Component {
    ENGINE_COMPONENT(MenuColumns)
public:
    void Reflect(engine::Reflector& r) override {
        r.Field("m_Group", m_Group);
        r.Field("m_FadeSeconds", m_FadeSeconds);
    }

    void Update() override;

    // Whether the columns are stepping aside (a venue's panel is shown).
    bool IsAside() const { return m_IsAside; }

private:
    engine::Ref<engine::UIGroup> m_Group;
    float m_FadeSeconds = 0.15f;
    bool m_IsAside = false;
};

}  // namespace game
