/*
 * Turns a press of the tab's button into OnSelect carrying the tag Init stored last, so a tab
 * given another track needs no new subscription here.
 */
#include "game/interface/UICategoryButton.h"

namespace game {

void UICategoryButton::Awake() {
    if (engine::Button* button = m_Button.Get())
        m_ClickToken = button->OnClick().Add([this] { OnSelect.Raise(m_Tag); });
}

void UICategoryButton::OnDestroy() {
    if (engine::Button* button = m_Button.Get()) button->OnClick().Remove(m_ClickToken);
}

void UICategoryButton::Init(const std::string& tag, const std::string& title) {
    m_Tag = tag;
    if (engine::TextLabel* label = m_Title.Get()) label->SetText(title);
}

}  // namespace game
