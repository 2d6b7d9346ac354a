/*
 * Fills one prestige card and switches its marks on and off. After Init has set the picture and
 * texts, each state method first clears the marks through DisableAllObjects and then turns on its
 * own, so two marks do not show together. Apart from the dimmed flag no state is stored:
 * GetStateName reads it back from which objects are active. A tap on the buy button goes to
 * PrestigeView without naming the card.
 */
#include "game/interface/PrestigeComponent.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Localization.h"
#include "game/interface/PrestigeView.h"
#include "game/progression/PrestigeData.h"
#include "game/progression/PrestigeManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool isActive) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(isActive);
}

bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.Get();
    return target && target->IsActiveSelf();
}

// "#637fa1" as an opaque colour.
glm::vec4 ParseHtmlColor(std::string_view text) {
    // Reads two hex digits from `at` and scales 0-255 to 0-1: "63" is 99, which gives about 0.388.
    // std::stoi throws on text that does not start with a hex digit, so the input must be a '#'
    // and six digits.
    const auto channel = [text](size_t at) {
        return static_cast<float>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)) / 255.0f;
    };
    // Offsets 1, 3 and 5 step over the '#': "#637fa1" gives about (0.388, 0.498, 0.631).
    return {channel(1), channel(3), channel(5), 1.0f};
}

engine::Button* ButtonOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* target = object.Get();
    return target ? target->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void PrestigeComponent::Reflect(engine::Reflector& r) {
    r.Field("m_Icon", m_Icon);
    r.Field("m_Title", m_Title);
    r.Field("m_Multiplier", m_Multiplier);
    r.Field("m_Price", m_Price);
    r.Field("m_MultiplierInformationObject", m_MultiplierInformationObject);
    r.Field("m_IAmHereButton", m_IAmHereButton);
    r.Field("m_SoldObject", m_SoldObject);
    r.Field("m_EnableButton", m_EnableButton);
    r.Field("m_DisableButton", m_DisableButton);
}

void PrestigeComponent::Awake() {
    if (engine::Button* buy = ButtonOf(m_EnableButton)) m_BuyToken = buy->OnClick().Add([this] { OnBuy(); });
}

void PrestigeComponent::OnDestroy() {
    if (engine::Button* buy = ButtonOf(m_EnableButton)) buy->OnClick().Remove(m_BuyToken);
}

void PrestigeComponent::Init(const PrestigeData& data, int id) {
    if (engine::Image* icon = m_Icon.Get()) icon->SetSprite(data.m_Icon);
    if (engine::TextLabel* title = m_Title.Get()) {
        title->SetText(Localization::Translate(data.m_Title));
    }
    if (engine::TextLabel* multiplier = m_Multiplier.Get()) {
        const PrestigeManager* prestige = PrestigeManager::Instance();
        // The bonus comes from the manager by level, not from the record; without a manager the
        // card shows zero.
        const float percentage = prestige ? prestige->GetPrestigePercentage(id) : 0.0f;
        multiplier->SetText("<sprite=0> +" + engine::Culture::FormatGeneral(percentage) + "%");
    }
    const std::string price = ExtensionInt::Format(data.m_Price);
    for (const engine::Ref<engine::TextLabel>& label : m_Price) {
        if (engine::TextLabel* target = label.Get()) target->SetText(price);
    }
}

// Leaves the multiplier information and the picture's tint as they are; only the four marks are
// cleared.
void PrestigeComponent::DisableAllObjects() {
    SetActive(m_IAmHereButton, false);
    SetActive(m_EnableButton, false);
    SetActive(m_DisableButton, false);
    SetActive(m_SoldObject, false);
}

void PrestigeComponent::EnableIAmHere() {
    DisableAllObjects();
    SetActive(m_IAmHereButton, true);
}

void PrestigeComponent::EnablePriceButton() {
    DisableAllObjects();
    SetActive(m_EnableButton, true);
}

void PrestigeComponent::DisablePriceButton() {
    DisableAllObjects();
    SetActive(m_DisableButton, true);
}

void PrestigeComponent::EnableSoldObject() {
    DisableAllObjects();
    SetActive(m_MultiplierInformationObject, false);
    SetActive(m_SoldObject, true);
}

void PrestigeComponent::SetHidden() {
    DisableAllObjects();
    if (engine::Image* icon = m_Icon.Get()) icon->SetColor(ParseHtmlColor(c_HiddenColor));
    // GetStateName tests this flag last, so a mark enabled later takes precedence over "dim".
    m_IsDimmed = true;
}

void PrestigeComponent::OnBuy() {
    if (PrestigeView* view = PrestigeView::Instance()) view->OnBuy();
}

std::string_view PrestigeComponent::GetStateName() const {
    // Tested first because PrestigeView hides a card by switching off its own object alone, which
    // leaves the marks' flags as they were.
    if (!GetSceneObject().IsActiveSelf()) return "hidden";
    if (IsActive(m_SoldObject)) return "sold";
    if (IsActive(m_IAmHereButton)) return "here";
    if (IsActive(m_EnableButton)) return "buy";
    if (IsActive(m_DisableButton)) return "nobuy";
    if (m_IsDimmed) return "dim";
    return "";
}

}  // namespace game
