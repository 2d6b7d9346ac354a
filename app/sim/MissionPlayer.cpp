#include "app/sim/MissionPlayer.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/interface/MenuMissionView.h"
#include "game/interface/MissionUIComponent.h"
#include "game/interface/MissionView.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionManager.h"

namespace app {

MissionPlayer::MissionPlayer(bool isClaiming, double playStartSeconds)
    : m_IsClaiming(isClaiming), m_PlayStartSeconds(playStartSeconds) {}

void MissionPlayer::OnFrame() {
    if (!m_IsClaiming) return;
    // The mark says a shown mission is done: the one test a quiet frame makes.
    const game::MenuMissionView* menu = game::MenuMissionView::Instance();
    if (!menu || !menu->IsPastilleShown()) return;
    const game::MissionView* panel = game::MissionView::Instance();
    const game::MissionManager* manager = game::MissionManager::Instance();
    if (!panel || !manager) return;
    for (game::MissionUIComponent* entry : panel->GetShownComponents()) {
        game::Mission* mission = entry->GetMission();
        engine::Button* claim = entry->GetClaimButton();
        if (!mission || !mission->IsClaimable() || !claim || !claim->IsInteractable()) continue;
        const game::SaveManager* save = game::SaveManager::Instance();
        m_Claims.push_back({manager->GetMissionIndex(mission), save ? save->GetPrestigeLevel() : 0,
                            engine::Time::RealTimeSinceStartup() - m_PlayStartSeconds,
                            mission->GetData().m_AmountReward, mission->GetData().m_Description});
        claim->Press();
        claim->Release(true);
        // The claim moved the next mission into this entry: look again on the next frame.
        return;
    }
}

}  // namespace app
