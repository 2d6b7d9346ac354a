/*
 * Ties the missions button to the mission panel and switches the button's mark on or off. The
 * click listener captures this view, so the token kept by Awake is given back in OnDestroy before
 * the base class tears down.
 */
#include "game/interface/MenuMissionView.h"

#include "game/core/HapticTypes.h"
#include "game/core/Vibrations.h"
#include "game/interface/MissionView.h"

namespace game {

void MenuMissionView::Awake() {
    View::Awake();
    if (engine::Button* button = m_Button.Get()) m_ClickToken = button->OnClick().Add([this] { ShowMissionView(); });
}

void MenuMissionView::OnDestroy() {
    // No token means Awake found no button, so there is nothing to remove.
    if (engine::Button* button = m_Button.Get(); button && m_ClickToken) button->OnClick().Remove(m_ClickToken);
    m_ClickToken = 0;
    View::OnDestroy();
}

void MenuMissionView::ShowMissionView() {
    Vibrations::Haptic(HapticTypes::LightImpact, false);
    if (MissionView* view = MissionView::Instance()) view->Show();
}

void MenuMissionView::ShowPastille() {
    if (engine::SceneObject* pastille = m_Pastille.Get()) pastille->SetActive(true);
}

void MenuMissionView::HidePastille() {
    if (engine::SceneObject* pastille = m_Pastille.Get()) pastille->SetActive(false);
}

// A view without a mark counts as not shown.
bool MenuMissionView::IsPastilleShown() const {
    const engine::SceneObject* pastille = m_Pastille.Get();
    return pastille && pastille->IsActiveSelf();
}

}  // namespace game
