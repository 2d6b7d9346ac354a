/*
 * Presents one upgrade track and turns a press of its button into a purchase request. Init stores
 * the track and fills the labels, then RefreshAvailability sets the button's state and, below the
 * maximum level, RefreshPrice writes the reward and cost. A press runs OnClick and Buy, which
 * raises OnSelect with the track's tag: the listener does the buying, and this class neither
 * spends currency nor changes the level. The icon bump follows the event.
 */
#include "game/interface/UIFullUpgradeCategory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/Constants.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Localization.h"
#include "game/economy/Upgrade.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

void UIFullUpgradeCategory::Reflect(engine::Reflector& r) {
    r.Field("m_Title", m_Title);
    r.Field("m_Description", m_Description);
    r.Field("m_Reward", m_Reward);
    r.Field("m_Price", m_Price);
    r.Field("m_MainColor", m_MainColor);
    r.Field("m_Button", m_Button);
    r.Field("m_Icon", m_Icon);
    r.Field("m_BumpCurve", m_BumpCurve);
}

void UIFullUpgradeCategory::Awake() {
    // Listened to from creation rather than from the first frame: the panel opens and can be pressed
    // within the frame its categories first wake.
    if (UIFullUpgradeButton* button = m_Button.Get()) {
        button->m_IsClickable = true;
        m_ClickToken = button->OnClick.Add([this] { OnClick(); });
    }
}

void UIFullUpgradeCategory::OnDestroy() {
    if (UIFullUpgradeButton* button = m_Button.Get()) button->OnClick.Remove(m_ClickToken);
}

// Null is accepted: it drops the track, after which the refreshes and Buy return early.
void UIFullUpgradeCategory::Init(game::Upgrade* upgrade) {
    m_Upgrade = upgrade;
    if (UIFullUpgradeButton* button = m_Button.Get()) button->Rest();
    if (!upgrade) return;
    SetText(m_Title, Localization::Translate(upgrade->GetTitle()));
    SetText(m_Description, Localization::Translate(upgrade->GetDescription()));
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(upgrade->GetUpgradeData().GetIconSprite());
        // A bump cut short would otherwise leave the icon enlarged for the new track.
        icon->GetSceneObject().SetLocalScale(glm::vec3(1.0f));
    }
    RefreshAvailability();
}

void UIFullUpgradeCategory::RefreshAvailability() {
    if (!m_Upgrade) return;
    UIFullUpgradeButton* button = m_Button.Get();
    // Returns before RefreshPrice, so a full track is never asked for a next reward or cost.
    if (m_Upgrade->IsMaxLevel()) {
        SetText(m_Reward, m_Upgrade->GetRewardText());
        SetText(m_Price, Localization::Translate(c_FullTextKey));
        if (button) button->Disable();
        return;
    }
    if (button) {
        if (!m_Upgrade->HaveEnoughCurrency()) {
            // Enable is called only on a button that is not interactable, so repeated refreshes do
            // not enable it again.
            button->Disable();
        } else if (!button->IsInteractable()) {
            button->Enable();
        }
    }
    RefreshPrice();
}

void UIFullUpgradeCategory::RefreshPrice() {
    if (!m_Upgrade) return;
    SetText(m_Reward, m_Upgrade->GetRewardText() + "<color=#" + HexRGB(m_MainColor) + "> " +
                          m_Upgrade->GetNextRewardText() + "</color>");
    SetText(m_Price, Constants::c_Coin + ExtensionInt::Format(m_Upgrade->GetCurrentCost()));
}

void UIFullUpgradeCategory::OnClick() {
    Buy();
}

// True means the event was raised, not that a level was gained. Listeners may have changed
// m_Upgrade by then, so a caller must test it again before using it.
bool UIFullUpgradeCategory::Buy() {
    if (!m_Upgrade || m_Upgrade->IsMaxLevel() || !m_Upgrade->HaveEnoughCurrency()) return false;
    // Copied: a listener may show another zone, which gives this category another track.
    const std::string tag = m_Upgrade->GetTag();
    OnSelect.Raise(tag);
    StartBump();
    return true;
}

void UIFullUpgradeCategory::Unselectable() {
    if (UIFullUpgradeButton* button = m_Button.Get()) {
        button->m_IsClickable = false;
        button->Disable();
    }
}

void UIFullUpgradeCategory::Selectable() {
    // Only the flag is restored here; the refresh decides the button's state, so an unaffordable
    // track stays disabled.
    if (UIFullUpgradeButton* button = m_Button.Get()) button->m_IsClickable = true;
    RefreshAvailability();
}

void UIFullUpgradeCategory::DisplayHand(bool isShown) {
    if (UIFullUpgradeButton* button = m_Button.Get()) button->DisplayHand(isShown);
}

std::string UIFullUpgradeCategory::HexRGB(const glm::vec4& color) {
    const auto channel = [](float value) {
        // Clamping keeps each channel to two digits, so six and the terminator fit the buffer. Red
        // 1, green 0.5, blue 0 give 255, 128, 0: "FF8000".
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

// --- The icon bump ---

void UIFullUpgradeCategory::StartBump() {
    // Two bumps running together would both write the icon's scale.
    StopRoutine(m_BumpRoutine);
    m_BumpRoutine = {};
    if (!GetSceneObject().IsActiveInHierarchy()) return;
    const engine::RoutineHandle started = StartRoutine(BumpRoutine());
    // Without an icon the routine ends at once, so only a handle still running is kept.
    if (IsRoutineRunning(started)) m_BumpRoutine = started;
}

engine::Routine UIFullUpgradeCategory::BumpRoutine() {
    GetSceneObject().SetLocalScale(glm::vec3(1.0f));
    engine::Image* icon = m_Icon.Get();
    if (!icon) co_return;
    engine::SceneObject& iconObject = icon->GetSceneObject();
    // Unscaled time keeps the bump's length independent of the game's time scale.
    for (float elapsed = 0.0f; elapsed < c_BumpSeconds; elapsed += engine::Time::UnscaledDeltaTime()) {
        // The curve's value blends the scale from 1 to 1.25: at 0.075 s it is read at 0.5, and a
        // value of 0.5 there gives 1.125.
        iconObject.SetLocalScale(glm::vec3(glm::mix(1.0f, c_BumpScale, m_BumpCurve.Evaluate(elapsed / c_BumpSeconds))));
        co_await engine::NextFrame{};
    }
    // Ends at exactly 1, whatever the curve's last sample was.
    iconObject.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
