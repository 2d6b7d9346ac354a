/*
 * Runs a venue from restore to purchase and tap. Init builds the tracks from the zone's record and
 * subscribes to their steps; an open zone then gets its decor and rewards back, and a closed one
 * waits for Unlock to do the same. SelectUpgrade drives a purchase: it pays, raises the level,
 * which may call OnNewStep to change the decor, then lets the venue apply the reward. The decor
 * code shares two lists, the templates indexed by step and the spawned copies, and
 * InitVisualLevels has to fill the templates before a later step can find its look.
 */
#include "game/economy/Zone.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"
#include "game/core/SoundService.h"
#include "game/core/Vibrations.h"
#include "game/decor/VisualManager.h"
#include "game/economy/ZoneViews.h"
#include "game/services/TamberKit.h"

namespace game {

// Index:
//   --- Set-up ---       copy, fields, Init, Unlock, restore
//   --- Tracks ---       lookups and the purchase
//   --- Decor ---        visual levels at start and at a new step
//   --- Selection ---    the tap, the camera and the panel

namespace {

// GetTag returns a reference, so the case without a record needs a string that outlives the call.
const std::string kNoTag;

// The analytics name of a zone tag: without "&", so "Food&Drinks" reports FoodDrinks.
std::string WithoutAmpersands(std::string tag) {
    // remove only moves the kept characters forward and returns their new end; erase then cuts the
    // leftover tail. The tag came by value, so the zone's own stays as it was.
    tag.erase(std::remove(tag.begin(), tag.end(), '&'), tag.end());
    return tag;
}

}  // namespace

// --- Set-up ---

Zone::~Zone() = default;

void Zone::Reflect(engine::Reflector& r) {
    r.Field("m_UnlockAtStart", m_UnlockAtStart);
    r.Field("m_FocusPoint", m_FocusPoint);
    r.Field("m_HighlightZone", m_HighlightZone);
    r.Field("m_IsSelectable", m_IsSelectable);
    r.Field("m_VisualLevelContainer", m_VisualLevelContainer);
    r.Field("m_ZoneData", m_ZoneData);
}

void Zone::Init(int zoneId) {
    m_VisualManager = VisualManager::Instance();
    m_SaveManager = SaveManager::Instance();
    // Set before the tracks are built, because the id becomes part of their save keys and of the
    // zone's own.
    m_ZoneID = zoneId;
    // Destroys the tracks of an earlier Init, so pointers taken from GetUpgrade or GetUpgrades
    // before it must not be used afterwards.
    m_Upgrades.clear();
    // Replaces the value Reflect read, so a zone that must ignore taps needs Unselectable after
    // Init.
    m_IsSelectable = true;
    if (!m_ZoneData) {
        engine::Log::Error("Zone : " + GetSceneObject().GetName() + " has no zone record");
    } else {
        const UpgradesData& tracks = *m_ZoneData->m_UpgradesData;
        for (int i = 0; i < tracks.Count(); ++i) {
            auto& track = m_Upgrades.emplace_back(std::make_unique<game::Upgrade>(tracks.Get(i), m_ZoneID));
            // Corrected before the restore below reads any level, and without raising an event.
            track->HoldSavedLevel();
            // OnNewStep is virtual, so a venue's override receives the step too.
            track->OnNewStep.Add([this](const std::string& tag, int step) { OnNewStep(tag, step); });
        }
    }
    if (IsUnlock()) {
        ShowSavedDecor();
        RetrieveSave();
    }
    if (engine::SceneObject* highlight = m_HighlightZone.Get()) highlight->SetActive(false);
}

// A zone open from the start never consults the save; any other zone counts as closed while there
// is no save manager.
bool Zone::IsUnlock() const {
    if (m_UnlockAtStart) return true;
    const SaveManager* save = GetSaveManager();
    return save && save->IsUnlock(GetSaveKey());
}

void Zone::Unlock() {
    SaveManager* save = GetSaveManager();
    if (!save) {
        engine::Log::Error("Zone : no save manager to unlock " + GetSaveKey());
        return;
    }
    // Recorded first, so OnUnlock runs with the zone already open in the save. OnUnlock in turn
    // comes before the rewards, which gives the venue a chance to prepare what they act on.
    save->Unlock(GetSaveKey());
    OnUnlock();
    RetrieveSave();
    ShowSavedDecor();
}

void Zone::ShowSavedDecor() {
    // InitVisualLevels replaces the whole set, so with several leveled tracks the last one in
    // record order decides the look.
    for (const auto& track : m_Upgrades) {
        if (track->IsLeveled()) InitVisualLevels(track->GetStepLevel());
    }
}

void Zone::RetrieveSave() {
    for (const auto& track : m_Upgrades) OnRefreshSave(track->GetTag());
}

SaveManager* Zone::GetSaveManager() {
    if (!m_SaveManager) m_SaveManager = SaveManager::Instance();
    return m_SaveManager.Get();
}

const SaveManager* Zone::GetSaveManager() const {
    // An empty reference is looked up again and kept, which this const overload can do because the
    // field is mutable.
    if (!m_SaveManager) m_SaveManager = SaveManager::Instance();
    return m_SaveManager.Get();
}

// --- Tracks ---

const std::string& Zone::GetTag() const {
    return m_ZoneData ? m_ZoneData->m_Tag : kNoTag;
}

std::string Zone::GetSaveKey() const {
    // Tag "Food&Drinks" with id 1 gives "Food&Drinks_1"; the ampersand stays, as it is dropped for
    // analytics only.
    return GetTag() + "_" + std::to_string(m_ZoneID);
}

game::Upgrade* Zone::GetUpgrade(const std::string& categoryTag) const {
    for (const auto& track : m_Upgrades) {
        if (track->GetTag() == categoryTag) return track.get();
    }
    return nullptr;
}

std::vector<game::Upgrade*> Zone::GetUpgrades() const {
    std::vector<game::Upgrade*> tracks;
    tracks.reserve(m_Upgrades.size());
    for (const auto& track : m_Upgrades) tracks.push_back(track.get());
    return tracks;
}

double Zone::GetCurrentReward(const std::string& categoryTag) const {
    const game::Upgrade* track = GetUpgrade(categoryTag);
    if (!track) {
        engine::Log::Error("Zone : no track " + categoryTag + " in " + GetSaveKey());
        return 0.0;
    }
    return track->GetCurrendReward();
}

double Zone::GetCurrentCost(const std::string& categoryTag) const {
    const game::Upgrade* track = GetUpgrade(categoryTag);
    if (!track) {
        engine::Log::Error("Zone : no track " + categoryTag + " in " + GetSaveKey());
        return 0.0;
    }
    return track->GetCurrentCost();
}

int Zone::GetLevelByCategoryTag(const std::string& categoryTag) const {
    const game::Upgrade* track = GetUpgrade(categoryTag);
    // An unknown tag gives 0 without a log line, unlike the reward and cost lookups, so 0 can also
    // mean a track at its first level.
    return track ? track->GetLevel() : 0;
}

// Raises the level without spending anything or calling the venue's Upgrade. The track's events
// still fire, so the decor can change.
void Zone::UpgradeLevelByCategoryTag(const std::string& categoryTag) {
    if (game::Upgrade* track = GetUpgrade(categoryTag)) track->UpgradeLevel(1);
}

void Zone::SelectUpgrade(const std::string& categoryTag) {
    game::Upgrade* track = GetUpgrade(categoryTag);
    CurrencyManager* currency = CurrencyManager::Instance();
    // Nothing is spent for a track that cannot be bought.
    if (!track || !currency) {
        engine::Log::Error("Zone : cannot buy " + categoryTag + " in " + GetSaveKey() +
                           (track ? " without a currency manager" : ": no such track"));
        return;
    }
    // The price depends on the current level, so it is paid before the level rises: from level 3
    // the zone pays the cost at 3, then stores 4.
    currency->RemoveCurrency(ECurrency::PrimacyCurrency, track->GetCurrentCost());
    track->UpgradeLevel(1);
    // At a step the step chime, which OnNewStep asked for, takes this one's place.
    SoundService::PlayLevelBought();
    // The venue's own method, not the track class, which is why this file writes game::Upgrade for
    // the type. It follows UpgradeLevel because the track's reward is read at the stored level.
    Upgrade(categoryTag);
    const SaveManager* save = GetSaveManager();
    TamberKit::TrackCustomEvent("ON_UPGRADE", {{"TOTAL_TIME", Session::TotalTimePlayed()},
                                               {"PRESTIGE_ID", save ? save->GetPrestigeLevel() : 0},
                                               {"ZONE_TAG", WithoutAmpersands(GetTag())},
                                               {"ZONE_ID", m_ZoneID},
                                               {"LEVEL", track->GetLevel()}});
    // The panel is optional: the purchase is complete by now, with or without one to refresh.
    if (ZonePanel* view = Port<ZonePanel>::Find()) view->Refresh();
}

// --- Decor ---

engine::SceneObject& Zone::GetVisualLevelContainer() {
    engine::SceneObject* container = m_VisualLevelContainer.Get();
    return container ? *container : GetSceneObject();
}

void Zone::RemoveVisualLevelInstances() {
    for (const engine::Ref<VisualLevel>& instance : m_VisualLevelInstances) {
        if (VisualLevel* level = instance.Get()) GetScene()->Destroy(level->GetSceneObject());
    }
    m_VisualLevelInstances.clear();
}

// Rebuilds the decor from nothing. With four templates and step 2, templates 0 and 1 are spawned
// only if persistent, in their reduced state, and template 2 is shown whole; step 7 is held to
// template 3. Copies are added oldest first, so the current look ends up last, where OnNewStep
// expects it.
void Zone::InitVisualLevels(int stepLevel) {
    // A zone restored by Init and opened again (the wing reopens its saved rooms at every start)
    // would otherwise show two sets, and the older one would never leave at later steps.
    RemoveVisualLevelInstances();
    // Emptied before the early returns, so after a failure here OnNewStep finds no template and
    // leaves the decor alone.
    m_VisualLevels.clear();
    VisualManager* visuals = m_VisualManager.Get();
    if (!visuals) {
        engine::Log::Error("Zone : no visual manager for the decor of " + GetSaveKey());
        return;
    }
    if (auto templates = visuals->GetVisualLevels(GetSaveKey())) m_VisualLevels = std::move(*templates);
    if (m_VisualLevels.empty()) {
        engine::Log::Error("Zone : no visual levels for " + GetSaveKey());
        return;
    }
    const int count = static_cast<int>(m_VisualLevels.size());
    // Needs the empty check above: with no templates the upper bound would be -1, below the lower
    // one, which clamp does not allow.
    const int current = std::clamp(stepLevel, 0, count - 1);
    engine::SceneObject& container = GetVisualLevelContainer();
    for (int i = 0; i <= current; ++i) {
        const VisualLevel* levelTemplate = m_VisualLevels[static_cast<size_t>(i)].Get();
        if (!levelTemplate || (i < current && !levelTemplate->IsPersistent())) continue;
        VisualLevel& copy = VisualLevel::Spawn(*levelTemplate, container);
        copy.Init(i == current || i == count - 1 ? VisualLevelState::ACTIVATE : VisualLevelState::ACTIVATE_PERSISTENT);
        m_VisualLevelInstances.emplace_back(&copy);
    }
}

// Any leveled track's step moves the one decor sequence of the zone, whichever track it was.
void Zone::OnNewStep(const std::string& /*tag*/, int step) {
    // Step 0 is the starting look, which InitVisualLevels shows, so there is nothing to celebrate
    // or swap.
    if (step < 1) return;
    const SaveManager* save = GetSaveManager();
    TamberKit::TrackCustomEvent("ON_STEP_UP", {{"TOTAL_TIME", Session::TotalTimePlayed()},
                                               {"PRESTIGE_ID", save ? save->GetPrestigeLevel() : 0},
                                               {"ZONE_TAG", GetTag()},
                                               {"UPGRADE_STEP", step}});
    Vibrations::Haptic(HapticTypes::Success);
    SoundService::PlayStepReached();
    // Tested after the report, the vibration and the chime, so a step without decor still gets
    // those. With three templates, steps 1 and 2 have a look and step 3 stops here.
    if (step >= static_cast<int>(m_VisualLevels.size())) {
        engine::Log::Error("Not enough content to activate visual level");
        return;
    }
    const VisualLevel* levelTemplate = m_VisualLevels[static_cast<size_t>(step)].Get();
    if (!levelTemplate) return;
    VisualLevel& copy = VisualLevel::Spawn(*levelTemplate, GetVisualLevelContainer());
    // The last entry is still the old look, because the new copy joins the list at the end; adding
    // it earlier would make the new one disappear.
    if (!m_VisualLevelInstances.empty()) {
        if (VisualLevel* newest = m_VisualLevelInstances.back().Get()) newest->Init(VisualLevelState::DISAPPEAR);
    }
    copy.Init(VisualLevelState::APPEAR);
    m_VisualLevelInstances.emplace_back(&copy);
}

// --- Selection ---

void Zone::OnClick() {
    // A tap on a closed or unselectable zone has no effect at all, not even the vibration.
    if (!m_IsSelectable || !IsUnlock()) return;
    Vibrations::Haptic(HapticTypes::LightImpact);
    FocusCamera();
    UpdateInterface();
    // Raised last, so listeners run after the camera and the panel have been asked to move to this
    // zone.
    OnSelect.Raise();
}

void Zone::FocusCamera() {
    if (ZoneCamera* camera = Port<ZoneCamera>::Find()) camera->FixCamera(m_FocusPoint.Get());
}

void Zone::UpdateInterface() {
    if (ZonePanel* view = Port<ZonePanel>::Find()) {
        view->SelectUnlockZone(this);
        return;
    }
    // A missing panel is only logged, so OnClick goes on to raise OnSelect.
    engine::Log::Warning("Zone : no zone panel to open for " + GetSaveKey());
}

}  // namespace game
