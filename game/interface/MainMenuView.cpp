/*
 * Wires the prestige and settings buttons to their panels and switches on the prestige badge.
 * Awake subscribes one handler per button and keeps its token; a tap then looks up the target
 * view's instance at that moment and does nothing if there is none. OnDestroySpecific removes the
 * same two tokens.
 */
#include "game/interface/MainMenuView.h"

#include "engine/core/SceneObject.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SettingsView.h"

namespace game {

void MainMenuView::Awake() {
    View::Awake();
    if (engine::Button* prestige = m_PrestigeButton.Get())
        m_PrestigeToken = prestige->OnClick().Add([this] { ShowPrestigeView(); });
    if (engine::Button* settings = m_SettingsButton.Get())
        m_SettingsToken = settings->OnClick().Add([this] { ShowSettingsView(); });
}

// The handlers capture this, so they must leave the buttons before the view goes away.
void MainMenuView::OnDestroySpecific() {
    if (engine::Button* prestige = m_PrestigeButton.Get()) prestige->OnClick().Remove(m_PrestigeToken);
    if (engine::Button* settings = m_SettingsButton.Get()) settings->OnClick().Remove(m_SettingsToken);
}

void MainMenuView::ShowPrestigeView() {
    if (PrestigeView* view = PrestigeView::Instance()) view->Show();
}

void MainMenuView::ShowSettingsView() {
    if (SettingsView* view = SettingsView::Instance()) view->Show();
}

void MainMenuView::AddPastilleOnPresigeButton() {
    if (engine::Image* pastille = m_PastillePrestige.Get()) pastille->GetSceneObject().SetActive(true);
}

bool MainMenuView::IsPastillePrestigeShown() const {
    const engine::Image* pastille = m_PastillePrestige.Get();
    return pastille && pastille->GetSceneObject().IsActiveSelf();
}

}  // namespace game
