#include "game/interface/PrestigeView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/core/Vibrations.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/TamberKit.h"

namespace game {

void PrestigeView::Reflect(engine::Reflector& r) {
    View::Reflect(r);
    r.Field("m_CinemaPrestigeComponentLeft", m_CinemaPrestigeComponentLeft);
    r.Field("m_CinemaPrestigeComponentRight", m_CinemaPrestigeComponentRight);
    r.Field("m_CinemaComingSoonComponent", m_CinemaComingSoonComponent);
    r.Field("m_ParentLayout", m_ParentLayout);
    r.Field("m_CloseButton", m_CloseButton);
    r.Field("m_Spacing", m_Spacing);
}

void PrestigeView::Awake() {
    View::Awake();
    if (engine::Button* close = m_CloseButton.Get()) m_CloseToken = close->OnClick().Add([this] { Hide(); });
}

void PrestigeView::OnDestroySpecific() {
    if (engine::Button* close = m_CloseButton.Get()) close->OnClick().Remove(m_CloseToken);
}

void PrestigeView::Show() {
    Vibrations::Haptic(HapticTypes::LightImpact);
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

void PrestigeView::AddPrestigeComponent(const PrestigeData& data, int id) {
    const bool isLeft = m_PrestigeComponents.size() % 2 == 0;
    const engine::SceneObject* prototype =
        (isLeft ? m_CinemaPrestigeComponentLeft : m_CinemaPrestigeComponentRight).Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) {
        engine::Log::Error("PrestigeView : no card template to show prestige level " + std::to_string(id));
        m_PrestigeComponents.emplace_back();
        return;
    }
    engine::SceneObject& card = scene->Instantiate(*prototype, m_ParentLayout.Get());
    PrestigeComponent* component = card.GetComponent<PrestigeComponent>();
    if (!component) engine::Log::Error("PrestigeView : the card template has no PrestigeComponent");
    if (component) component->Init(data, id);
    m_PrestigeComponents.emplace_back(component);
    Relayout();
}

void PrestigeView::AddComingSoonPrestige() {
    const engine::SceneObject* prototype = m_CinemaComingSoonComponent.Get();
    engine::Scene* scene = GetScene();
    if (!prototype || !scene) return;
    m_ComingSoon = &scene->Instantiate(*prototype, m_ParentLayout.Get());
    Relayout();
}

PrestigeComponent* PrestigeView::GetPrestigeComponent(int id) const {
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
        card->GetSceneObject().SetActive(false);
        Relayout();
    }
}

void PrestigeView::OnBuy() {
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (PrestigeManager* prestige = PrestigeManager::Instance()) prestige->OnBuy();
}

void PrestigeView::Relayout() {
    const engine::SceneObject* layout = m_ParentLayout.Get();
    if (!layout) return;
    float top = 0.0f;
    for (size_t i = 0; i < layout->GetChildCount(); ++i) {
        engine::SceneObject& child = layout->GetChild(i);
        engine::RectTransform* rect = child.GetComponent<engine::RectTransform>();
        if (!child.IsActiveSelf() || !rect) continue;
        // Anchored to the top of the layout, its own top edge at `top`.
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({0.0f, top});
        top += rect->GetSizeDelta().y + m_Spacing;
    }
}

}  // namespace game
