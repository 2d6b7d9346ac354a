/*
 * Passes calls from the popups, menus and scene life cycle on to the listed bonuses, and checks a
 * scene's bonus setup before it is played. ShowPopup moves a waiting bonus to its offered state,
 * gives the popup a decline and an accept callback that lead back into that bonus, and pauses the
 * whole list until ResumeBonuses. The stackable boost takes a separate path that leaves the list
 * running. Empty references in the list are skipped at run time, but CheckScene refuses them.
 */
#include "game/progression/BonusManager.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/core/Port.h"
#include "game/progression/Bonus.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/ProgressionViews.h"
#include "game/progression/VIPBonus.h"
#include "game/venues/ParkingZone.h"

namespace game {

void BonusManager::Reflect(engine::Reflector& r) {
    r.Field("m_Bonuses", m_Bonuses);
    r.Field("m_BonusStackable", m_BonusStackable);
}

void BonusManager::CheckScene(const engine::SceneFile& scene) {
    bool hasRoad = false;
    // A separate first pass, because a parking may come after the manager in the scene, and the
    // VIP check below needs the answer for the whole scene.
    scene.ForEachComponent([&hasRoad](const engine::Component& component) {
        const auto* parking = dynamic_cast<const ParkingZone*>(&component);
        if (parking && !parking->m_GeneratorNode.empty()) hasRoad = true;
    });
    std::string problem;
    scene.ForEachComponent([&problem, hasRoad](const engine::Component& component) {
        const auto* manager = dynamic_cast<const BonusManager*>(&component);
        // The first problem found is kept: once the text is set, later managers are passed over.
        if (!manager || !problem.empty()) return;
        std::set<std::string> tags;
        for (size_t i = 0; i < manager->m_Bonuses.size(); ++i) {
            const Bonus* bonus = manager->m_Bonuses[i].Get();
            if (!bonus) {
                problem = "m_Bonuses[" + std::to_string(i) + "] is no bonus";
                return;
            }
            // The menu keys its buttons by tag: a second bonus with one tag could never show its button.
            if (!tags.insert(bonus->GetTag()).second) {
                problem = "m_Bonuses[" + std::to_string(i) + "] has the tag '" + bonus->GetTag() +
                          "' of an earlier bonus; tags must be unique";
                return;
            }
            const auto* vip = dynamic_cast<const VIPBonus*>(bonus);
            if (!vip) continue;
            const ParkingZone* parking = vip->m_ParkingZone.Get();
            // A missing parking is refused only if some parking in the scene has road generators.
            // In a scene without any, a VIP bonus may leave m_ParkingZone empty.
            if (!parking && hasRoad) {
                problem = "m_Bonuses[" + std::to_string(i) + "] (VIP bonus '" + bonus->GetTag() +
                          "'): m_ParkingZone names no parking, and this scene has one with road generators";
                return;
            }
            // A parking without generators has no cars to make VIP.
            if (parking && !parking->m_GeneratorNode.empty() && !vip->GetGenerator()) {
                problem = "m_Bonuses[" + std::to_string(i) + "] (VIP bonus '" + bonus->GetTag() +
                          "'): its parking's first road generator must list two cars, the ordinary car then the "
                          "VIP car";
                return;
            }
        }
    });
    // Thrown after the walk, so one place adds the scene's file name to whichever problem was
    // found.
    if (!problem.empty()) throw engine::DataError(scene.GetFile(), "BonusManager", problem);
}

void BonusManager::Init() {
    m_IsInitialised = true;
    for (const engine::Ref<Bonus>& bonus : m_Bonuses) {
        if (Bonus* b = bonus.Get()) b->Init();
    }
}

bool BonusManager::IsPopupOpen() {
    const BonusPopup* bonusView = Port<BonusPopup>::Find();
    const StackBonusPopup* stackView = Port<StackBonusPopup>::Find();
    return (bonusView && bonusView->IsVisible()) || (stackView && stackView->IsVisible());
}

Bonus* BonusManager::FindBonus(const std::string& tag) const {
    for (const engine::Ref<Bonus>& bonus : m_Bonuses) {
        if (Bonus* b = bonus.Get(); b && b->GetTag() == tag) return b;
    }
    return nullptr;
}

BonusStackable* BonusManager::GetBonusStackable() const {
    return m_BonusStackable.Get();
}

bool BonusManager::ShowPopup(const std::string& tag) {
    if (IsPopupOpen()) return false;
    Bonus* bonus = FindBonus(tag);
    // Only WAITING will do: a hidden bonus has no offer yet, and one that is offered or active has
    // already left the menu's countdown.
    if (!bonus || bonus->GetState() != Bonus::EState::WAITING) return false;
    BonusPopup* view = Port<BonusPopup>::Find();
    // The view is checked before MarkOffered stops the countdown, so on this failure the offer
    // still expires in the ordinary way.
    if (!view) {
        engine::Log::Error("BonusManager : the scene has no BonusView; the offer of " + tag + " stays on the menu");
        return false;
    }
    // The offer no longer expires while the popup is open.
    bonus->MarkOffered();
    const std::string reward = bonus->GetRewardLabel();
    // The callbacks hold a Ref and resolve it when they run, so a bonus that no longer resolves by
    // then is skipped.
    engine::Ref<Bonus> shown(bonus);
    view->Show(
        *bonus->GetBonusData(), reward,
        [shown] {
            if (Bonus* b = shown.Get()) b->Cancel();
        },
        [shown] {
            if (Bonus* b = shown.Get()) b->Validate();
        });
    // The shown bonus is paused too. If it is declined, its new hidden countdown starts but holds
    // still until ResumeBonuses clears the flag.
    PauseBonuses();
    return true;
}

bool BonusManager::ShowPopupStackable() {
    if (IsPopupOpen()) return false;
    BonusStackable* stackable = m_BonusStackable.Get();
    Bonus* dress = stackable ? stackable->GetBonus() : nullptr;
    StackBonusPopup* view = Port<StackBonusPopup>::Find();
    if (!dress || !dress->GetBonusData() || !view) {
        engine::Log::Error("BonusManager : the stackable boost needs its bonus, its data and a StackBonusView");
        return false;
    }
    engine::Ref<BonusStackable> target(stackable);
    // Declining needs no action, since opening this popup changed no bonus's state and paused
    // nothing. The bonus passed here only supplies data and the reward line; accepting adds time
    // to the stackable itself.
    view->Show(
        *dress->GetBonusData(), dress->GetRewardLabel(), [] {},
        [target] {
            if (BonusStackable* s = target.Get()) s->AddAdditionalTime();
        });
    return true;
}

void BonusManager::PauseBonuses() {
    for (const engine::Ref<Bonus>& bonus : m_Bonuses) {
        if (Bonus* b = bonus.Get()) b->Pause();
    }
}

void BonusManager::ResumeBonuses() {
    for (const engine::Ref<Bonus>& bonus : m_Bonuses) {
        if (Bonus* b = bonus.Get()) b->Resume();
    }
}

float BonusManager::GetGlobalMultiplier(bool withStackBonus) const {
    const BonusStackable* stackable = m_BonusStackable.Get();
    // With the boost running, true gives 2 and false gives 1, so a caller can ask for the factor
    // without the boost.
    return withStackBonus && stackable && stackable->IsActive() ? 2.0f : 1.0f;
}

void BonusManager::ForceEnd() {
    for (const engine::Ref<Bonus>& bonus : m_Bonuses) {
        // Undoing the rewards comes before the time scale reset below, so the reset has the last
        // word over anything an undo does to the scale.
        if (Bonus* b = bonus.Get()) b->ForceEnd();
    }
    // The time scale is engine state and survives a prestige's reload, whatever any bonus did to it.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace game
