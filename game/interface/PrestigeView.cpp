/*
 * Builds the panel's cards and keeps its footer and window in step with them. Cards are appended
 * in level order and found again by index, so each AddPrestigeComponent call takes one slot even
 * when nothing can be spawned. Adding or hiding a card, or toggling the footer, ends in Relayout,
 * which restacks the active children and resizes the window. RefreshNextLevel works out the footer
 * from PrestigeManager and the balance, on Show and on money refreshes while the panel is visible.
 */
#include "game/interface/PrestigeView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/core/Vibrations.h"
#include "game/progression/PrestigeData.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/TamberKit.h"

namespace game {

namespace {

// "{0}" in a translated sentence becomes the amount, wherever the language puts it.
std::string ReplaceAmount(std::string sentence, const std::string& amount) {
    // With the amount "5K", "Earn {0} more" becomes "Earn 5K more". Only the first placeholder is
    // replaced, and a sentence without one gets the amount appended after a space, so the figure
    // is not lost.
    const size_t at = sentence.find("{0}");
    if (at == std::string::npos) return sentence + " " + amount;
    return sentence.replace(at, 3, amount);
}

}  // namespace

void PrestigeView::Reflect(engine::Reflector& r) {
    View::Reflect(r);
    r.Field("m_CinemaPrestigeComponentLeft", m_CinemaPrestigeComponentLeft);
    r.Field("m_CinemaPrestigeComponentRight", m_CinemaPrestigeComponentRight);
    r.Field("m_CinemaComingSoonComponent", m_CinemaComingSoonComponent);
    r.Field("m_ParentLayout", m_ParentLayout);
    r.Field("m_CloseButton", m_CloseButton);
    r.Field("m_Spacing", m_Spacing);
    r.Field("m_Window", m_Window);
    r.Field("m_Footer", m_Footer);
    r.Field("m_NextTitle", m_NextTitle);
    r.Field("m_NextPrice", m_NextPrice);
    r.Field("m_NextProgress", m_NextProgress);
    r.Field("m_NextMissing", m_NextMissing);
    r.Field("m_BottomPadding", m_BottomPadding);
}

void PrestigeView::Awake() {
    View::Awake();
    if (engine::Button* close = m_CloseButton.Get()) m_CloseToken = close->OnClick().Add([this] { Hide(); });
    // Kept so that the handler is later removed from the same manager it was added to. If there is
    // none yet, nothing is subscribed and payments do not update the footer.
    m_Currency = CurrencyManager::Instance();
    if (CurrencyManager* currency = m_Currency.Get()) {
        m_MoneyToken = currency->OnRefreshMoney.Add([this](ECurrency, double) {
            // Every payment changes the balance: a hidden panel builds no text.
            if (IsVisible()) RefreshNextLevel();
        });
    }
}

void PrestigeView::OnDestroySpecific() {
    if (engine::Button* close = m_CloseButton.Get()) close->OnClick().Remove(m_CloseToken);
    // The scene may be going: the manager is reached through the reference, never looked up.
    if (CurrencyManager* currency = m_Currency.Get()) currency->OnRefreshMoney.Remove(m_MoneyToken);
}

void PrestigeView::Show() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    // Balance changes were ignored while the panel was hidden, so the footer is brought up to date
    // before it appears.
    RefreshNextLevel();
    View::Show();
    const SaveManager* save = SaveManager::Instance();
    TamberKit::TrackCustomEvent("ON_SHOW_VIEW", {{"TOTAL_TIME", Session::TotalTimePlayed()},
                                                 {"TYPE", std::string("PRESTIGE_VIEW")},
                                                 {"LEVEL", save ? save->GetPrestigeLevel() : 0}});
}

void PrestigeView::Hide() {
    View::Hide();
    Vibrations::Haptic(HapticTypes::LightImpact);
}

// The slot is the current count, not `id`, so levels must be added in order from 0 for
// GetPrestigeComponent to find the right card.
void PrestigeView::AddPrestigeComponent(const PrestigeData& data, int id) {
    // Count 0 takes the left template, 1 the right, 2 the left again. Empty slots count too, so a
    // failed card does not change the side of the ones after it.
    const bool isLeft = m_PrestigeComponents.size() % 2 == 0;
    const engine::SceneObject* prototype =
        (isLeft ? m_CinemaPrestigeComponentLeft : m_CinemaPrestigeComponentRight).Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) {
        engine::Log::Error("PrestigeView : no card template to show prestige level " + std::to_string(id));
        // An empty reference holds the level's place: if level 3 fails, level 4 still lands at
        // index 4. The state setters skip the empty slot.
        m_PrestigeComponents.emplace_back();
        return;
    }
    engine::SceneObject& card = scene->Instantiate(*prototype, m_ParentLayout.Get());
    PrestigeComponent* component = card.GetComponent<PrestigeComponent>();
    if (!component) engine::Log::Error("PrestigeView : the card template has no PrestigeComponent");
    if (component) component->Init(data, id);
    // The component may be null here. The spawned object still takes its place in the stack, but
    // its slot stays empty and state changes do not reach it.
    m_PrestigeComponents.emplace_back(component);
    Relayout();
}

void PrestigeView::AddComingSoonPrestige() {
    const engine::SceneObject* prototype = m_CinemaComingSoonComponent.Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) return;
    // Kept out of m_PrestigeComponents so it does not shift the level indices; as a child of the
    // layout it is still stacked with the cards.
    m_ComingSoon = &scene->Instantiate(*prototype, m_ParentLayout.Get());
    Relayout();
}

PrestigeComponent* PrestigeView::GetPrestigeComponent(int id) const {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. Callers get null both for an index out of range and for an empty slot.
    if (id < 0 || id >= static_cast<int>(m_PrestigeComponents.size())) return nullptr;
    return m_PrestigeComponents[static_cast<size_t>(id)].Get();
}

void PrestigeView::SetSold(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) card->EnableSoldObject();
}

void PrestigeView::SetIAmHere(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) card->EnableIAmHere();
}

void PrestigeView::SetHidden(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) card->SetHidden();
}

void PrestigeView::EnablePrestigeButton(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) card->EnablePriceButton();
}

void PrestigeView::DisablePrestigeButton(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) card->DisablePriceButton();
}

void PrestigeView::DeactivatePrestigeComponent(int id) {
    if (PrestigeComponent* card = GetPrestigeComponent(id)) {
        // The card stays in the list, so the other levels keep their indices; Relayout then closes
        // the gap it leaves.
        card->GetSceneObject().SetActive(false);
        Relayout();
    }
}

void PrestigeView::OnBuy() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (PrestigeManager* prestige = PrestigeManager::Instance()) prestige->OnBuy();
}

void PrestigeView::RefreshNextLevel() {
    engine::RectTransform* footer = m_Footer.Get();
    if (!footer) return;
    const PrestigeManager* prestige = PrestigeManager::Instance();
    const std::optional<int> next = prestige ? prestige->NextLevel() : std::nullopt;
    // No manager, no next level and no record for it all end in a null `data`, which hides the
    // footer.
    const PrestigeData* data = next ? prestige->GetPrestigeData(*next) : nullptr;
    const bool isShown = data != nullptr;
    // Relayout runs only when the footer's visibility flips. This method is called on money
    // refreshes, and new text alone does not move anything.
    if (footer->GetSceneObject().IsActiveSelf() != isShown) {
        footer->GetSceneObject().SetActive(isShown);
        Relayout();
    }
    if (!data) return;
    const CurrencyManager* currency = CurrencyManager::Instance();
    const double balance = currency ? currency->GetCurrentCurrency(ECurrency::PrimacyCurrency) : 0.0;
    // Clamped at zero: with a price of 1000, a balance of 400 leaves 600 missing, while 1500
    // leaves 0 and selects the ready text below.
    const double missing = std::max(data->m_Price - balance, 0.0);
    if (engine::TextLabel* title = m_NextTitle.Get())
        title->SetText(Localization::Translate("Menu_Prestige_Next") + " " + Localization::Translate(data->m_Title));
    if (engine::TextLabel* price = m_NextPrice.Get())
        price->SetText(Constants::c_Coin + ExtensionInt::Format(std::max(balance, 0.0)) + " / " + Constants::c_Coin +
                       ExtensionInt::Format(data->m_Price));
    // A price of zero counts as a full bar, which avoids dividing by zero.
    if (engine::Image* bar = m_NextProgress.Get())
        bar->SetFillAmount(data->m_Price > 0.0 ? static_cast<float>(balance / data->m_Price) : 1.0f);
    if (engine::TextLabel* label = m_NextMissing.Get()) {
        label->SetText(missing > 0.0 ? ReplaceAmount(Localization::Translate("Menu_Prestige_Missing"),
                                                     Constants::c_Coin + ExtensionInt::Format(missing))
                                     : Localization::Translate("Menu_Prestige_Ready"));
    }
}

// Positions run downwards from the layout's top. Two active cards 200 high with a spacing of 16
// sit at 0 and 216, and `top` ends at 432; the spacing after the last card becomes the gap above
// the footer.
void PrestigeView::Relayout() {
    const engine::SceneObject* layout = m_ParentLayout.Get();
    if (!layout) return;
    float top = 0.0f;
    for (size_t i = 0; i < layout->GetChildCount(); ++i) {
        engine::SceneObject& child = layout->GetChild(i);
        engine::RectTransform* rect = child.GetComponent<engine::RectTransform>();
        // Inactive children take no room, so hidden cards leave no hole.
        if (!child.IsActiveSelf() || !rect) continue;
        // Anchored to the top of the layout, its own top edge at `top`.
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({0.0f, top});
        top += rect->GetSizeDelta().y + m_Spacing;
    }
    // The footer under the last card, and the window down to it.
    const engine::RectTransform* layoutRect = layout->GetComponent<engine::RectTransform>();
    // The layout's own offset is added because the footer and window are measured from outside it.
    // With an offset of 100 and `top` at 432, the footer goes to 532; if it is 80 high and the
    // padding is 40, the window becomes 652 high.
    float bottom = (layoutRect ? layoutRect->GetAnchoredPosition().y : 0.0f) + top;
    // A hidden footer adds no height, so the window then ends below the cards.
    if (engine::RectTransform* footer = m_Footer.Get(); footer && footer->GetSceneObject().IsActiveSelf()) {
        footer->SetAnchoredPosition({footer->GetAnchoredPosition().x, bottom});
        bottom += footer->GetSizeDelta().y;
    }
    if (engine::RectTransform* window = m_Window.Get())
        window->SetSizeDelta({window->GetSizeDelta().x, bottom + m_BottomPadding});
}

}  // namespace game
