/*
 * Pays out the offline reward from a popup. Init subscribes the two buttons, Show writes the
 * amount, and a tap pays through OfflineEarningsManager, then celebrates and hides. The double
 * path does this inside the video's callback, so an unsuccessful video pays nothing and leaves the
 * popup open. The amount on screen is only text: neither payout call passes a figure to the
 * manager.
 */
#include "game/interface/OfflineEarningsView.h"

#include "engine/core/SceneObject.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Vibrations.h"
#include "game/interface/FXView.h"
#include "game/interface/MonetizationManager.h"
#include "game/progression/OfflineEarningsManager.h"

namespace game {

namespace {

// The second currency icon, as the popup shows the amount.
constexpr const char* c_RewardIcon = "<sprite=1>";

void Celebrate() {
    if (FXView* fx = FXView::Instance()) fx->ShowCoinsFX();
    Vibrations::Haptic(HapticTypes::Success);
}

}  // namespace

void OfflineEarningsView::Init() {
    View::Init();
    if (engine::Button* collect = m_CollectButton.Get())
        m_CollectToken = collect->OnClick().Add([this] { OnCollect(); });
    // The rewarded button finds its own button when it wakes, which may come after this view.
    if (RewardedVideoButton* rewarded = m_RewardedVideoButton.Get()) {
        m_DoubleButton = engine::Ref<engine::Button>(rewarded->GetSceneObject().GetComponent<engine::Button>());
        if (engine::Button* button = m_DoubleButton.Get())
            m_DoubleToken = button->OnClick().Add([this] { OnCollectDouble(); });
    }
}

// Both handlers capture `this`, so they must be removed before the view goes; a button that
// outlived it would call into a destroyed object.
void OfflineEarningsView::OnDestroySpecific() {
    if (engine::Button* collect = m_CollectButton.Get()) collect->OnClick().Remove(m_CollectToken);
    if (engine::Button* button = m_DoubleButton.Get()) button->OnClick().Remove(m_DoubleToken);
}

void OfflineEarningsView::Show(double reward) {
    Vibrations::Haptic(HapticTypes::LightImpact);
    if (engine::TextLabel* price = m_Price.Get()) price->SetText(c_RewardIcon + ExtensionInt::Format(reward));
    // The double button is made ready before the popup appears.
    if (RewardedVideoButton* rewarded = m_RewardedVideoButton.Get()) rewarded->Refresh();
    View::Show();
}

void OfflineEarningsView::OnCollect() {
    if (OfflineEarningsManager* manager = OfflineEarningsManager::Instance()) manager->Collect();
    Celebrate();
    Hide();
}

void OfflineEarningsView::OnCollectDouble() {
    MonetizationManager::ShowRewardedVideo([this](bool isSuccess) {
        if (!isSuccess) return;
        if (OfflineEarningsManager* manager = OfflineEarningsManager::Instance()) manager->CollectDouble();
        Celebrate();
        Hide();
    });
    // Runs whatever the video's outcome, so the double button is usable again after an
    // unsuccessful one.
    if (RewardedVideoButton* rewarded = m_RewardedVideoButton.Get()) rewarded->Refresh();
}

}  // namespace game
