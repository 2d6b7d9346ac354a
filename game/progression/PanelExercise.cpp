/*
 * Leads the player through a paid purchase as a chain of events: the tap on the zone, the
 * purchases, then the closing of the panel. m_Listening holds the subscription of the current
 * stage, and each change of stage clears it before adding the next, so a finished stage cannot
 * fire again. Begin starts the chain and OnExitMenu normally ends it by calling m_OnClosed.
 */
#include "game/progression/PanelExercise.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Port.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/TutorialViews.h"

namespace game {

namespace {

TutorialPanel* Panel() {
    return Port<TutorialPanel>::Find();
}

// The view as the owner of its events.
engine::Component& OwnerOf(TutorialPanel& panel) {
    // Casting to a reference throws std::bad_cast if the panel is not a component, so an
    // implementation of TutorialPanel must be one as well.
    return dynamic_cast<engine::Component&>(panel);
}

}  // namespace

void PanelExercise::Begin(Zone& zone, std::string categoryTag, int buttonId, int count,
                          std::function<void()> onClosed) {
    // Drops whatever an earlier exercise was still waiting for, so one object can be used again.
    m_Listening.Clear();
    m_Zone = &zone;
    m_CategoryTag = std::move(categoryTag);
    m_ButtonId = buttonId;
    m_Count = count;
    m_CountStepUpgrade = 0;
    m_OnClosed = std::move(onClosed);
    m_Listening.Add(zone, zone.OnSelect, [this] { OnSelect(); });
}

void PanelExercise::Stop() {
    // The closing callback is not run, so whoever stops the exercise must move the tutorial on.
    m_Listening.Clear();
}

void PanelExercise::OnSelect() {
    m_Listening.Clear();
    Zone* zone = m_Zone.Get();
    if (!zone) return;
    if (engine::SceneObject* highlight = zone->m_HighlightZone.Get()) highlight->SetActive(false);
    TutorialPanel* panel = Panel();
    engine::Event<const std::string&>* purchases = panel ? panel->GetOnSelectUpgrade() : nullptr;
    if (!purchases) {
        // Only a scene the boot did not check can lack it; the tutorial must not wait for ever.
        engine::Log::Error("PanelExercise : no zone panel to buy " + m_CategoryTag + " on; the tutorial goes on");
        if (m_OnClosed) m_OnClosed();
        return;
    }
    PayNextLevel();
    m_CountStepUpgrade = m_Count;
    m_Listening.Add(OwnerOf(*panel), *purchases, [this](const std::string&) { OnSelectUpgrade(); });
    PointAtTheButton();
    panel->LockMenu();
}

// Raised after the purchase, so the current cost is already the next level's.
void PanelExercise::OnSelectUpgrade() {
    // With a count of 3, the tap pays once and sets 3; the first two purchases each pay again and
    // leave 2, then 1; the third finds 1 and finishes. That makes three payments for three levels.
    if (m_CountStepUpgrade < 2) {
        Finish();
        return;
    }
    PayNextLevel();
    PointAtTheButton();
    --m_CountStepUpgrade;
}

void PanelExercise::Finish() {
    m_Listening.Clear();
    m_CountStepUpgrade = 0;
    TutorialPanel* panel = Panel();
    if (!panel) return;
    panel->MakeAllButtonUnselectable();
    panel->HideHandButtons();
    // Subscribed before the menu is unlocked, so the player cannot close the panel unheard.
    m_Listening.Add(OwnerOf(*panel), panel->GetOnExitMenu(), [this] { OnExitMenu(); });
    panel->ShowExitTuto();
    panel->UnlockMenu();
}

void PanelExercise::OnExitMenu() {
    m_Listening.Clear();
    if (TutorialPanel* panel = Panel()) panel->HideExitTuto();
    if (ZoneManager* zones = ZoneManager::Instance()) zones->MakeAllZoneUnselectable();
    if (m_OnClosed) m_OnClosed();
}

void PanelExercise::PayNextLevel() {
    const Zone* zone = m_Zone.Get();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!zone || !currency) return;
    // The price goes into the player's balance and the purchase then spends it, so this must come
    // before the button is offered.
    currency->AddCurrency(ECurrency::PrimacyCurrency, zone->GetCurrentCost(m_CategoryTag));
}

void PanelExercise::PointAtTheButton() {
    if (TutorialPanel* panel = Panel()) {
        // All buttons go off before the one is turned on; the other way round would disable it
        // too.
        panel->MakeAllButtonUnselectable();
        panel->MakeButtonIDSelectable(m_ButtonId);
    }
}

}  // namespace game
