/*
 * Wraps another strategy and settles on each frame whether that one plays or the money is held
 * back for a prestige. BeforeFrame has to run ahead of the game's frame, because it feeds the
 * planned tap that the frame reacts to; OnFrame runs after it and plans at most one new tap.
 * Buying is therefore spread over several frames, and its progress is not stored but read back
 * from the interface: panel closed, panel open, card ready to buy.
 */
#include "app/sim/PrestigeStrategy.h"

#include "engine/core/SceneObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/PrestigeView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/PrestigeData.h"
#include "game/progression/PrestigeManager.h"

namespace app {

bool PrestigeStrategy::IsPrestigeInvited() {
    const game::MainMenuView* menu = game::MainMenuView::Instance();
    const game::PrestigeManager* prestige = game::PrestigeManager::Instance();
    return menu && prestige && menu->IsPastillePrestigeShown() &&
           prestige->CheckPurchase() != game::EPrestigeCheck::LAST;
}

bool PrestigeStrategy::IsSavingForPrestige() {
    if (!IsPrestigeInvited()) return false;
    // The invitation check has already found this instance, so it is not tested again.
    const game::PrestigeManager& prestige = *game::PrestigeManager::Instance();
    const game::SaveManager* save = game::SaveManager::Instance();
    const game::CurrencyManager* currency = game::CurrencyManager::Instance();
    const game::ZoneManager* zones = game::ZoneManager::Instance();
    const game::PrestigeData* next = save ? prestige.GetPrestigeData(save->GetPrestigeLevel() + 1) : nullptr;
    if (!next || !currency || !zones) return false;
    // At a price of 1,000,000 and an income of 1,000 a second, 600 seconds count for 600,000, so
    // saving starts at a balance of 400,000.
    const double incomePerSecond = zones->GetTotalEarnings() * static_cast<double>(currency->GetMultiplier(true));
    return currency->GetCurrentCurrency(game::ECurrency::PrimacyCurrency) + c_SavingSeconds * incomePerSecond >=
           next->m_Price;
}

void PrestigeStrategy::BeforeFrame() {
    m_Finger.FeedFrame();
}

void PrestigeStrategy::TapOn(const engine::SceneObject* widget) {
    // A tap that cannot be planned leaves the finger idle, so OnFrame is free to try again on the
    // next frame.
    if (widget) m_Finger.TapOn(*widget);
}

void PrestigeStrategy::OnFrame() {
    if (m_Finger.IsTapping()) return;
    // The welcome after a prestige holds the main menu back: a player reads it and taps on.
    if (const game::SpeechView* speech = game::SpeechView::Instance();
        speech && speech->GetCurrentSpeechAction() != game::ESpeechAction::NONE) {
        if (speech->GetCurrentSpeechAction() == game::ESpeechAction::END && speech->GetTapArea())
            TapOn(&speech->GetTapArea()->GetSceneObject());
        m_Inner->OnFrame();
        return;
    }
    // Looked at once a second: the income moves slowly, and the look reads every venue.
    if (++m_FramesSinceLook >= 60) {
        m_FramesSinceLook = 0;
        // The answer is kept between looks and can be out of date, so the purchase itself is
        // checked afresh below.
        m_IsSaving = IsSavingForPrestige();
    }
    if (!m_IsSaving) {
        m_Inner->OnFrame();
        return;
    }
    // Saving for the prestige: no level is bought until it is paid for.
    const game::PrestigeManager& prestige = *game::PrestigeManager::Instance();
    if (prestige.CheckPurchase() != game::EPrestigeCheck::OK) return;
    game::PrestigeView* panel = game::PrestigeView::Instance();
    const game::MainMenuView* menu = game::MainMenuView::Instance();
    if (!panel || !menu || !menu->IsVisible() || menu->IsInTransition()) return;
    if (panel->IsInTransition()) return;
    if (!panel->IsVisible()) {
        if (const engine::Button* button = menu->GetPrestigeButton()) TapOn(&button->GetSceneObject());
        return;
    }
    for (const auto& card : panel->GetPrestigeComponents()) {
        if (card && card->GetStateName() == "buy") {
            TapOn(card->GetEnableButton());
            return;
        }
    }
}

}  // namespace app
