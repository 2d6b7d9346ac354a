/*
 * Binds one panel entry to one mission at a time and keeps its widgets in step with the mission's
 * progress. Init writes the fixed texts and subscribes to OnProgress; each progress event then
 * runs RefreshObjective, which updates the bar, star, colours and claim button at once but leaves
 * the progress text for later while the entry is unseen. SetSeen settles that debt when the panel
 * appears. ClaimReward ends the subscription and hands over to the mission.
 */
#include "game/interface/MissionUIComponent.h"

#include "engine/core/Culture.h"
#include "game/core/Constants.h"
#include "game/progression/Mission.h"

namespace game {

void MissionUIComponent::Reflect(engine::Reflector& r) {
    r.Field("m_EmptyStar", m_EmptyStar);
    r.Field("m_FullStar", m_FullStar);
    r.Field("m_Star", m_Star);
    r.Field("m_FillImage", m_FillImage);
    r.Field("m_Description", m_Description);
    r.Field("m_CurrentValue", m_CurrentValue);
    r.Field("m_ObjectiveValue", m_ObjectiveValue);
    r.Field("m_Reward", m_Reward);
    r.Field("m_ClaimButton", m_ClaimButton);
    r.Field("m_FrontButton", m_FrontButton);
    r.Field("m_BackButton", m_BackButton);
    r.Field("m_FrontActiveColor", m_FrontActiveColor);
    r.Field("m_BackActiveColor", m_BackActiveColor);
    r.Field("m_FrontInactiveColor", m_FrontInactiveColor);
    r.Field("m_BackInactiveColor", m_BackInactiveColor);
}

void MissionUIComponent::Awake() {
    if (engine::Button* claim = m_ClaimButton.Get()) m_ClaimToken = claim->OnClick().Add([this] { ClaimReward(); });
}

void MissionUIComponent::OnDestroy() {
    if (engine::Button* claim = m_ClaimButton.Get()) claim->OnClick().Remove(m_ClaimToken);
    StopListening();
}

// Removes the token from the mission m_Mission currently points at, so it has to run before
// m_Mission is changed. m_Mission itself is kept, and GetMission still returns it afterwards.
void MissionUIComponent::StopListening() {
    if (Mission* mission = m_Mission.Get()) mission->OnProgress.Remove(m_ProgressToken);
    m_ProgressToken = 0;
}

// Sets only what does not change with progress. The bar, star, button and progress text still show
// the previous mission until RefreshObjective runs, which is why MissionView::Refresh calls it
// right after.
void MissionUIComponent::Init(Mission& mission) {
    if (engine::TextLabel* description = m_Description.Get()) description->SetText(mission.GetDescription());
    if (engine::TextLabel* reward = m_Reward.Get()) {
        reward->SetText(Constants::c_Coin + " " + engine::Culture::FormatGeneral(mission.GetData().m_AmountReward));
    }
    StopListening();
    m_Mission = &mission;
    // The panel entry is the mission's one listener: an entry that showed it before lets go.
    mission.OnProgress.Clear();
    // The handler holds a Ref and tests it on each event; a captured this could not be tested.
    const engine::Ref<MissionUIComponent> self(this);
    m_ProgressToken = mission.OnProgress.Add([self](Mission& shown) {
        if (self) self->RefreshObjective(shown);
    });
}

void MissionUIComponent::RefreshObjective(const Mission& mission) {
    const bool isDone = mission.GetState() == EMissionState::DONE;
    // A gold mission moves with every coin: formatting it for a panel nobody sees is most of its cost.
    if (m_IsSeen) {
        WriteCurrentValue(mission);
    } else {
        // Only the text is put off. Ten progress events while unseen cost one formatting, done by
        // SetSeen from the mission's latest state.
        m_IsCurrentValueStale = true;
    }
    if (engine::TextLabel* objective = m_ObjectiveValue.Get()) objective->SetText("");
    if (engine::Image* fill = m_FillImage.Get()) {
        // The cast comes after the division, so the ratio is worked out in the mission's own
        // number types and only the result is narrowed to float.
        fill->SetFillAmount(static_cast<float>(mission.GetProgress() / mission.GetData().m_ObjectiveCount));
    }
    if (engine::Image* star = m_Star.Get()) star->SetSprite(isDone ? m_FullStar : m_EmptyStar);
    if (engine::Button* claim = m_ClaimButton.Get()) claim->SetInteractable(isDone);
    if (engine::Image* front = m_FrontButton.Get()) front->SetColor(isDone ? m_FrontActiveColor : m_FrontInactiveColor);
    if (engine::Image* back = m_BackButton.Get()) back->SetColor(isDone ? m_BackActiveColor : m_BackInactiveColor);
}

void MissionUIComponent::WriteCurrentValue(const Mission& mission) {
    if (engine::TextLabel* current = m_CurrentValue.Get()) current->SetText(mission.GetCurrentObjective());
    m_IsCurrentValueStale = false;
}

// Safe to call repeatedly with the same value: the text is written only if progress moved since
// the last write. Going unseen just records the flag.
void MissionUIComponent::SetSeen(bool isSeen) {
    m_IsSeen = isSeen;
    const Mission* mission = m_Mission.Get();
    if (m_IsSeen && m_IsCurrentValueStale && mission) WriteCurrentValue(*mission);
}

void MissionUIComponent::ClaimReward() {
    Mission* mission = m_Mission.Get();
    // The button only works once the mission is done; the entry keeps following one that is not.
    if (!mission || !mission->IsClaimable()) return;
    // The listener goes before Claim runs, so a progress event raised inside Claim does not come
    // back to this entry through the old subscription.
    StopListening();
    mission->OnProgress.Clear();
    mission->Claim();
}

std::string MissionUIComponent::GetDescriptionText() const {
    const engine::TextLabel* label = m_Description.Get();
    return label ? label->GetText() : std::string();
}

// While the label is out of date the text comes straight from the mission. The label and the stale
// flag are left alone, so the write in SetSeen still happens.
std::string MissionUIComponent::GetCurrentValueText() const {
    if (const Mission* mission = m_Mission.Get(); mission && m_IsCurrentValueStale)
        return mission->GetCurrentObjective();
    const engine::TextLabel* label = m_CurrentValue.Get();
    return label ? label->GetText() : std::string();
}

std::string MissionUIComponent::GetRewardText() const {
    const engine::TextLabel* label = m_Reward.Get();
    return label ? label->GetText() : std::string();
}

float MissionUIComponent::GetFill() const {
    const engine::Image* fill = m_FillImage.Get();
    return fill ? fill->GetFillAmount() : 0.0f;
}

bool MissionUIComponent::IsClaimInteractable() const {
    const engine::Button* claim = m_ClaimButton.Get();
    return claim && claim->IsInteractable();
}

}  // namespace game
