/*
 * Turns the authored mission records into Mission components and pushes their progress to the
 * mission panel and the missions button. CheckScene works on a scene file alone and finds the
 * managers among its components, while the other methods work on the live scene. Init builds
 * m_Missions and does the first refresh; after that OnMissionDone and OnMissionValidated drive the
 * updates. What is shown is worked out afresh from the mission states by GetShownMissions, so
 * there is no second list to keep in step. Views are looked up at each use, and a view that is
 * absent just skips its part.
 */
#include "game/progression/MissionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/core/Port.h"
#include "game/economy/ZoneManager.h"
#include "game/progression/Mission.h"
#include "game/progression/PrestigeManager.h"
#include "game/progression/ProgressionViews.h"

namespace game {

namespace {

// The first component of type T in the file's visiting order, or nullptr. The match is by
// dynamic_cast, so a class derived from T counts too. The pointer refers into `scene` and must not
// outlive it.
template <class T>
const T* FindIn(const engine::SceneFile& scene) {
    const T* found = nullptr;
    scene.ForEachComponent([&found](const engine::Component& component) {
        // The visit goes on after a match, so this test keeps a later component from replacing the
        // first.
        if (!found) found = dynamic_cast<const T*>(&component);
    });
    return found;
}

// What is wrong with where a mission points, or "".
std::string CheckTarget(const MissionData& data, const ZoneManager* zones, const PrestigeManager* prestige) {
    const bool isPrestige =
        data.m_BaseResource == EMissionResource::UNLOCK && data.m_UnlockLocation == EMissionUnlockLocation::PRESTIGE;
    // For a prestige unlock m_LocationID is a level of the ladder, not the index of a venue, so
    // the zones are not consulted.
    if (isPrestige) {
        const int levels = prestige ? prestige->GetPrestigeDataCount() : 0;
        // With 3 levels, id 2 passes and id 3 is refused. Without a prestige manager the count is
        // 0, so even id 0 is refused.
        if (data.m_LocationID < levels) return {};
        return "prestige level " + std::to_string(data.m_LocationID) + " does not exist (the ladder has " +
               std::to_string(levels) + " levels)";
    }
    EMissionLocation venue = data.m_Location;
    // A gold mission points at no venue, so its location fields are not checked.
    if (data.m_BaseResource == EMissionResource::GOLD) return {};
    // An unlock that is not a prestige is looked up among the rooms, whatever m_Location says.
    if (data.m_BaseResource == EMissionResource::UNLOCK) venue = EMissionLocation::ROOM;
    if (zones && Mission::FindZone(*zones, venue, data.m_LocationID)) return {};
    return "the scene has no " + std::string(engine::EnumNameOf(venue)) + " venue at index " +
           std::to_string(data.m_LocationID);
}

// The switch has no default; a value outside the enum falls through to nullptr, which makes
// CreateMissions skip the record.
const char* ObjectNameOf(EMissionResource resource) {
    switch (resource) {
        case EMissionResource::UPGRADE:
            return "_Mission_Upgrade";
        case EMissionResource::AGENT_REACH:
            return "_Mission_AgentReach";
        case EMissionResource::GOLD:
            return "_Mission_Gold";
        case EMissionResource::UNLOCK:
            return "_Mission_Unlock";
    }
    return nullptr;
}

// Must cover the same kinds as ObjectNameOf: CreateMissions tests only the name, then uses the
// pointer returned here without a check.
Mission* AddMissionOfKind(engine::SceneObject& object, EMissionResource resource) {
    switch (resource) {
        case EMissionResource::UPGRADE:
            return &object.AddComponent<MissionUpgrade>();
        case EMissionResource::AGENT_REACH:
            return &object.AddComponent<MissionAgentReach>();
        case EMissionResource::GOLD:
            return &object.AddComponent<MissionGold>();
        case EMissionResource::UNLOCK:
            return &object.AddComponent<MissionUnlock>();
    }
    return nullptr;
}

}  // namespace

void MissionManager::CheckScene(const engine::SceneFile& scene) {
    const MissionManager* manager = FindIn<MissionManager>(scene);
    // A scene without a mission manager, or whose manager has no list, has nothing to check and
    // passes.
    if (!manager || !manager->m_MissionDatas) return;
    const ZoneManager* zones = FindIn<ZoneManager>(scene);
    const PrestigeManager* prestige = FindIn<PrestigeManager>(scene);
    const std::vector<engine::RecordRef<MissionData>>& records = manager->m_MissionDatas->m_Missions;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string problem = CheckTarget(*records[i], zones, prestige);
        if (problem.empty()) continue;
        // The first bad mission ends the check, so a scene with two of them reports the second
        // only once the first is corrected.
        throw engine::DataError(scene.GetFile(), "MissionManager",
                                "mission " + std::to_string(i) + " ('" + records[i]->GetPath() + "'): " + problem);
    }
}

void MissionManager::Init() {
    m_IsInitialised = true;
    // Emptied first so that a second Init does not list the earlier missions again. The refreshes
    // below read the list, so they come after CreateMissions.
    m_Missions.clear();
    CreateMissions();
    RefreshAvailableMissions();
    RefreshTitle();
    if (MissionMenu* menu = Port<MissionMenu>::Find()) menu->Show();
}

void MissionManager::CreateMissions() {
    const MissionDatas* datas = m_MissionDatas.Get();
    engine::Scene* scene = GetScene();
    // A scene without a list simply has no missions (the test scenes).
    if (!datas || !scene) return;
    for (size_t i = 0; i < datas->m_Missions.size(); ++i) {
        const MissionData& data = *datas->m_Missions[i];
        const char* suffix = ObjectNameOf(data.m_BaseResource);
        if (!suffix) continue;
        // The name starts with the record's index: a gold mission at index 1 becomes
        // "1_Mission_Gold", which keeps missions of one kind apart.
        engine::SceneObject& object = scene->CreateObject(std::to_string(i) + suffix, &GetSceneObject());
        Mission* mission = AddMissionOfKind(object, data.m_BaseResource);
        // Listed before Init: a mission done at once refreshes the mark, which reads the list.
        m_Missions.emplace_back(mission);
        mission->Init(data);
    }
}

std::vector<Mission*> MissionManager::GetShownMissions() const {
    std::vector<Mission*> shown;
    for (const engine::Ref<Mission>& ref : m_Missions) {
        Mission* mission = ref.Get();
        // A claimed mission takes up no place. With m_ActiveMissions at 3 and missions 0 and 2 of
        // five claimed, the result is 1, 3 and 4; near the end of the list it can be shorter than
        // 3.
        if (!mission || mission->GetState() == EMissionState::CLAIMED) continue;
        if (static_cast<int>(shown.size()) == m_ActiveMissions) break;
        shown.push_back(mission);
    }
    return shown;
}

Mission* MissionManager::GetMission(int index) const {
    // A valid index can still give nullptr, when the reference stored there no longer resolves.
    if (index < 0 || index >= GetMissionTotalCount()) return nullptr;
    return m_Missions[static_cast<size_t>(index)].Get();
}

int MissionManager::GetMissionIndex(const Mission* mission) const {
    for (size_t i = 0; i < m_Missions.size(); ++i) {
        // The test on `mission` keeps a null argument from matching an empty reference, so null
        // gives -1.
        if (mission && m_Missions[i].Get() == mission) return static_cast<int>(i);
    }
    return -1;
}

void MissionManager::RefreshAvailableMissions() {
    MissionMenu* menu = Port<MissionMenu>::Find();
    if (menu) menu->HidePastille();
    const std::vector<Mission*> shown = GetShownMissions();
    for (Mission* mission : shown) {
        // A mission that is DONE but not yet claimed is left as it is, so the refresh does not
        // take it back to CURRENT.
        if (mission->GetState() != EMissionState::DONE) mission->SetCurrent();
    }
    if (MissionPanel* view = Port<MissionPanel>::Find()) view->Refresh(shown);
    // Goes over the whole list, not just the shown missions, and comes before the mark, which
    // depends on what can be claimed by then.
    for (const engine::Ref<Mission>& mission : m_Missions) {
        if (mission) mission->RefreshState();
    }
    RefreshPastille();
}

void MissionManager::RefreshTitle() {
    MissionPanel* view = Port<MissionPanel>::Find();
    if (!view) return;
    // With 2 of 12 missions claimed this reads "(2/12)".
    view->RefreshMissionDone("<color=#9C9BA2>(" + std::to_string(GetMissionClaimedCount()) + "/" +
                             std::to_string(GetMissionTotalCount()) + ")</color>");
}

void MissionManager::RefreshPastille() {
    MissionMenu* menu = Port<MissionMenu>::Find();
    if (!menu) return;
    bool isAnyDone = false;
    // Looks at the shown missions alone: one further down the list does not raise the mark, even
    // if it could be claimed.
    for (const Mission* mission : GetShownMissions()) isAnyDone = isAnyDone || mission->IsClaimable();
    if (isAnyDone) {
        menu->ShowPastille();
    } else {
        menu->HidePastille();
    }
}

// A done mission keeps its place on the panel until it is claimed, so the mark is all that needs a
// refresh.
void MissionManager::OnMissionDone(const std::string& /*tag*/) {
    RefreshPastille();
}

void MissionManager::OnMissionValidated(const std::string& /*tag*/) {
    RefreshAvailableMissions();
    RefreshTitle();
}

int MissionManager::GetMissionClaimedCount() const {
    int claimed = 0;
    for (const engine::Ref<Mission>& mission : m_Missions) {
        if (mission && mission->GetState() == EMissionState::CLAIMED) ++claimed;
    }
    return claimed;
}

}  // namespace game
