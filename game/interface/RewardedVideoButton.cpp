/*
 * Holds the accept button back behind a spinner in Awake and releases it in Refresh, which Start
 * calls and which can be repeated with the same result.
 */
#include "game/interface/RewardedVideoButton.h"

namespace game {

void RewardedVideoButton::Awake() {
    m_Button = engine::Ref<engine::Button>(GetSceneObject().GetComponent<engine::Button>());
    if (engine::SceneObject* spinner = m_Spinner.Get()) spinner->SetActive(true);
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(false);
}

void RewardedVideoButton::Refresh() {
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(true);
    if (engine::SceneObject* spinner = m_Spinner.Get()) spinner->SetActive(false);
}

}  // namespace game
