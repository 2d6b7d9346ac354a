/*
 * Moves the group's opacity a step each frame, down while InterfaceView has a shown zone and up
 * otherwise.
 */
#include "game/interface/MenuColumns.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/interface/InterfaceView.h"

namespace game {

void MenuColumns::Update() {
    engine::UIGroup* group = m_Group.Get();
    if (!group) return;
    const InterfaceView* panels = InterfaceView::Instance();
    m_IsAside = panels && panels->GetShownZone();
    // With 0.15 s, a 0.03 s frame moves the opacity by 0.2; a duration of zero or less switches in
    // one frame.
    const float step = m_FadeSeconds > 0.0f ? engine::Time::UnscaledDeltaTime() / m_FadeSeconds : 1.0f;
    const float alpha = std::clamp(group->GetAlpha() + (m_IsAside ? -step : step), 0.0f, 1.0f);
    group->SetAlpha(alpha);
    const bool isShown = alpha >= 1.0f;
    group->SetReceivesTaps(isShown);
    group->SetInteractable(isShown);
}

}  // namespace game
