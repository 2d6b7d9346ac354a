/*
 * Counts the timed bonuses by comparing each one's state with the state last recorded for it, and
 * optionally plays them by pressing the UI buttons. Begin takes the first snapshot; OnFrame then
 * counts changes and, when accepting, makes a move whose effect a later frame's count picks up.
 * m_Watched and m_Offers share their indices, so an entry added to one needs its counterpart in
 * the other.
 */
#include "app/sim/BonusPlayer.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIHitTest.h"
#include "game/interface/BonusButton.h"
#include "game/interface/BonusView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/interface/StackBonusView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusStackable.h"

namespace app {

namespace {

// A finger's tap: false when the button cannot be reached yet (hidden, or its popup still fading in).
bool Tap(engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const engine::SceneObject& object = button->GetSceneObject();
    if (!object.IsActiveInHierarchy() || !engine::UIHitTest::IsInteractable(object)) return false;
    button->Press();
    button->Release(true);
    return true;
}

}  // namespace

BonusPlayer::BonusPlayer(bool accepts) : m_Accepts(accepts) {}

void BonusPlayer::Begin() {
    m_BeginSeconds = engine::Time::RealTimeSinceStartup();
    m_Watched.clear();
    m_Offers.clear();
    const game::BonusManager* bonuses = game::BonusManager::Instance();
    if (!bonuses) return;
    for (const engine::Ref<game::Bonus>& ref : bonuses->GetBonuses()) {
        game::Bonus* bonus = ref.Get();
        if (!bonus) continue;
        // The present state is the baseline, so an offer already waiting here is not counted as
        // seen.
        m_Watched.push_back({ref, bonus->GetState()});
        m_Offers.push_back({bonus->GetTag(), std::string(bonus->TypeName()), 0, 0, {}, 0.0});
    }
}

void BonusPlayer::OnFrame() {
    Count();
    if (m_Accepts) Play();
}

void BonusPlayer::Rewatch() {
    const game::BonusManager* bonuses = game::BonusManager::Instance();
    if (!bonuses) return;
    for (const engine::Ref<game::Bonus>& ref : bonuses->GetBonuses()) {
        const game::Bonus* bonus = ref.Get();
        if (!bonus) continue;
        // The tag picks the line, so totals carry over even if the manager lists its bonuses in
        // another order.
        size_t i = 0;
        while (i < m_Offers.size() && m_Offers[i].tag != bonus->GetTag()) ++i;
        if (i == m_Offers.size()) m_Offers.push_back({bonus->GetTag(), std::string(bonus->TypeName()), 0, 0, {}, 0.0});
        // A new tag lands one past the end: with 3 lines it gets i = 3 and m_Watched grows to 4
        // entries, keeping the indices paired.
        if (i >= m_Watched.size()) m_Watched.resize(i + 1, {engine::Ref<game::Bonus>(), bonus->GetState()});
        m_Watched[i] = {ref, bonus->GetState()};
    }
}

void BonusPlayer::Count() {
    // A prestige reloads the scene: the same offers come from new bonuses, counted on the same lines.
    if (!m_Watched.empty() && !m_Watched.front().bonus.Get()) Rewatch();
    for (size_t i = 0; i < m_Watched.size(); ++i) {
        const game::Bonus* bonus = m_Watched[i].bonus.Get();
        if (!bonus) continue;
        const game::Bonus::EState state = bonus->GetState();
        const game::Bonus::EState last = m_Watched[i].lastState;
        // Added before the early exit below, since a running reward stays ACTIVE over many frames
        // without a change of state.
        if (state == game::Bonus::EState::ACTIVE) m_Offers[i].activeSeconds += engine::Time::UnscaledDeltaTime();
        if (state == last) continue;
        // Only the entry into WAITING counts, so an offer that waits 300 frames is still seen
        // once.
        if (state == game::Bonus::EState::WAITING) {
            ++m_Offers[i].seen;
            m_Offers[i].shownSeconds.push_back(engine::Time::RealTimeSinceStartup() - m_BeginSeconds);
        }
        // An accepted offer leaves the popup as a running reward, or at once for the next cycle.
        if (last == game::Bonus::EState::OFFERED && m_Accepts &&
            (state == game::Bonus::EState::ACTIVE || state == game::Bonus::EState::HIDDEN)) {
            ++m_Offers[i].accepted;
        }
        m_Watched[i].lastState = state;
    }
}

void BonusPlayer::Play() {
    game::BonusView* popup = game::BonusView::Instance();
    game::StackBonusView* stackPopup = game::StackBonusView::Instance();
    if (popup && popup->IsVisible()) {
        Tap(popup->GetAcceptButton());
        // Returns even when the tap failed, so nothing behind an open popup is pressed while it
        // fades in.
        return;
    }
    if (stackPopup && stackPopup->IsVisible()) {
        // Accept and close take separate frames: a tap that fails leaves the flag as it was, so
        // the same button is tried again next frame.
        if (m_ClosesStack) {
            if (Tap(stackPopup->GetDeclineButton())) m_ClosesStack = false;
        } else if (Tap(stackPopup->GetAcceptButton())) {
            ++m_StackPortions;
            m_ClosesStack = true;
        }
        return;
    }
    // Nothing open: the first offer waiting on the menu, else a portion of the boost if none runs.
    if (const game::MenuBonusView* menu = game::MenuBonusView::Instance()) {
        for (const Watched& watched : m_Watched) {
            const game::Bonus* bonus = watched.bonus.Get();
            if (!bonus || bonus->GetState() != game::Bonus::EState::WAITING) continue;
            const game::BonusButton* button = menu->GetButton(bonus->GetTag());
            // A button that refuses the tap does not end the search; the next waiting offer gets
            // its chance in the same frame.
            if (button && button->IsButtonActive() && Tap(button->GetButton())) return;
        }
    }
    const game::BonusStackable* stack = game::BonusStackable::Instance();
    game::MenuStackBonusView* entry = game::MenuStackBonusView::Instance();
    if (stack && entry && !stack->IsActive() && entry->IsVisible()) Tap(entry->m_Button.Get());
}

}  // namespace app
