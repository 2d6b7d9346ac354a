// Runs the missions: one mission per authored record, in list order; the first m_ActiveMissions
// unclaimed ones are shown in the mission panel, and the missions button carries a mark while one of
// them can be claimed. Started with the side systems, once per scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Record.h"
#include "game/core/SingletonMB.h"
#include "game/progression/MissionDatas.h"

namespace engine {
class SceneFile;
}

namespace game {

class Mission;

class MissionManager : public SingletonMB<MissionManager> {
    ENGINE_COMPONENT(MissionManager)
public:
    static constexpr engine::Range<int32_t> c_ActiveMissionsRange{1, 10};

    MissionManager() = default;

    void Reflect(engine::Reflector& r) override {
        r.Field("m_ActiveMissions", m_ActiveMissions, c_ActiveMissionsRange);
        r.Field("m_MissionDatas", m_MissionDatas);
    }

    // Refuses a scene whose missions name a venue, room or prestige level it does not have: throws
    // engine::DataError naming the scene file and the mission record. The boot calls it.
    static void CheckScene(const engine::SceneFile& scene);

    // Creates the missions, shows the first ones, the title and the missions button.
    void Init();
    bool IsInitialised() const { return m_IsInitialised; }

    void CreateMissions();
    // Shows the first unclaimed missions (marking them CURRENT), refreshes every mission and the mark.
    void RefreshAvailableMissions();
    // "MISSIONS (claimed/total)" on the panel.
    void RefreshTitle();
    // The mark shows while a shown mission can be claimed.
    void RefreshPastille();
    void OnMissionDone(const std::string& tag);
    // A mission was claimed: the next one moves in and the title counts it.
    void OnMissionValidated(const std::string& tag);

    int GetActiveMissions() const { return m_ActiveMissions; }
    int GetMissionClaimedCount() const;
    int GetMissionTotalCount() const { return static_cast<int>(m_Missions.size()); }
    // The missions on the panel: the first m_ActiveMissions unclaimed, in list order.
    std::vector<Mission*> GetShownMissions() const;
    // Mission `index` in list order, or nullptr.
    Mission* GetMission(int index) const;
    // The index of `mission` in list order, or -1.
    int GetMissionIndex(const Mission* mission) const;

private:
    int32_t m_ActiveMissions = 3;
    engine::RecordRef<MissionDatas> m_MissionDatas;
    std::vector<engine::Ref<Mission>> m_Missions;
    bool m_IsInitialised = false;
};

}  // namespace game
