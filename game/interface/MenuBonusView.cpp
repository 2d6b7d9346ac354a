/*
 * Keeps one button per bonus offer in a list of tag and button pairs, whose order is also the
 * order on screen. AddButton copies the template and RemoveButton destroys the copy, and both end
 * with Layout so the row has no gaps. The timer calls find their button by tag and ignore a tag
 * that has none.
 */
#include "game/interface/MenuBonusView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/BonusButton.h"
#include "game/progression/BonusData.h"

namespace game {

void MenuBonusView::Awake() {
    // An assigned group is kept; otherwise the one on this object is used.
    if (!m_Group) m_Group = GetSceneObject().GetComponent<engine::UIGroup>();
    Show();
    // Offers must be added after Awake: an earlier entry would be forgotten here while its button
    // stayed in the scene.
    m_Buttons.clear();
}

BonusButton* MenuBonusView::GetButton(const std::string& tag) const {
    for (const auto& [buttonTag, button] : m_Buttons) {
        // May be null for a listed tag too, when the button's object is already gone.
        if (buttonTag == tag) return button.Get();
    }
    return nullptr;
}

void MenuBonusView::AddButton(const BonusData& bonusData) {
    if (GetButton(bonusData.m_Tag)) {
        engine::Log::Error("MenuBonusView : a button for " + bonusData.m_Tag +
                           " is already on the menu; bonus tags must be unique");
        return;
    }
    const engine::SceneObject* prototype = m_BonusButtonTemplate.Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) {
        engine::Log::Error("MenuBonusView : no button template; the offer of " + bonusData.m_Tag + " has no button");
        return;
    }
    engine::SceneObject& copy = scene->Instantiate(*prototype, &GetSceneObject());
    BonusButton* button = copy.GetComponent<BonusButton>();
    if (!button) {
        engine::Log::Error("MenuBonusView : the button template carries no BonusButton");
        // Destroys the useless copy, so a failed add leaves neither an object nor a list entry.
        scene->Destroy(copy);
        return;
    }
    button->Init(bonusData);
    m_Buttons.emplace_back(bonusData.m_Tag, button);
    Layout();
}

void MenuBonusView::RemoveButton(const std::string& tag) {
    const auto found =
        std::find_if(m_Buttons.begin(), m_Buttons.end(), [&tag](const auto& entry) { return entry.first == tag; });
    if (found == m_Buttons.end()) return;
    // If the button is already gone there is nothing to destroy, but its entry is still erased.
    if (BonusButton* button = found->second.Get()) {
        if (engine::Scene* scene = GetScene()) scene->Destroy(button->GetSceneObject());
    }
    // Erasing keeps the others in order, so Layout moves the later ones up by one place.
    m_Buttons.erase(found);
    Layout();
}

void MenuBonusView::ActivateTimer(const std::string& tag) {
    if (BonusButton* button = GetButton(tag)) button->ActivateTimer();
}

void MenuBonusView::UpdateTimer(const std::string& tag, const std::string& timerText) {
    if (BonusButton* button = GetButton(tag)) button->UpdateTimer(timerText);
}

void MenuBonusView::UpdateFillTimer(const std::string& tag, float percentage) {
    if (BonusButton* button = GetButton(tag)) button->UpdateFillPercentage(percentage);
}

void MenuBonusView::Layout() {
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        BonusButton* button = m_Buttons[i].second.Get();
        if (!button) continue;
        if (auto* rect = button->GetSceneObject().GetComponent<engine::RectTransform>()) {
            // Places are multiples of the spacing: three buttons sit at 0, 1 and 2 times it, and
            // removing the second moves the third from 2 to 1.
            rect->SetAnchoredPosition(m_ButtonSpacing * static_cast<float>(i));
        }
    }
}

}  // namespace game
