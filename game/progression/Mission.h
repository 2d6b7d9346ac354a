// A mission in play: one per mission record, created by the mission manager. It restores its
// progress and state from the save, counts progress from the game's events (the kinds below say
// which), saves at every change and pays its reward when the player claims it. The panel entry that
// shows it listens to OnProgress.
//   MissionUpgrade     the level of one upgrade track
//   MissionAgentReach  customers reaching or passing a venue's places
//   MissionGold        money earned (every positive addition to the balance)
//   MissionUnlock      a cinema room opened or a prestige level reached
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ECurrency.h"
#include "game/progression/MissionData.h"

namespace game {

class CurrencyManager;
class Node;
class NodeAgent;
class Upgrade;
class Zone;
class ZoneManager;

class Mission : public engine::Component {
public:
    engine::Event<Mission&> OnProgress;

    Mission() = default;

    // Takes the record, restores progress and state from the save, checks whether it is done and
    // saves. The kinds then subscribe to their events.
    virtual void Init(const MissionData& missionData);
    virtual std::string GetDescription() const { return m_MissionData.GetDescription(); }

    void Fetch();
    void Save() const;
    // Progress counts unless the mission is done or claimed, or waits to be shown before counting.
    bool CanUpdateProgression() const;
    // DONE once the goal is reached (claimed missions stay claimed), then tells the panel entry.
    void RefreshState();
    // Pays the reward of a DONE mission, once: a mission not done, or already claimed, pays nothing
    // and stays as it is. True when it paid.
    bool Claim();
    void SetCurrent();
    void CheckProgressionAndSave();

    float GetPercentage() const;
    std::string GetCurrentObjective() const;
    bool IsClaimable() const { return m_MissionState == EMissionState::DONE; }
    const MissionData& GetData() const { return m_MissionData; }
    EMissionState GetState() const { return m_MissionState; }
    double GetProgress() const { return m_CurrentObjective; }
    // The save key of its progress; its state's is SaveManager::MissionStateKey of it.
    const std::string& GetTag() const { return m_Tag; }

    // The venue of an upgrade or customer mission (or the room of a room unlock mission): the zone
    // at that index among the zones of its kind, when it is of the expected type; else nullptr.
    static Zone* FindZone(const ZoneManager& zones, EMissionLocation location, int id);

protected:
    // Adds to the progress, if it may count, and saves.
    void AddProgress(double amount);
    // Sets the progress, if it may count, and saves.
    void SetProgress(double value);

    EMissionState m_MissionState = EMissionState::NONE;
    MissionData m_MissionData;
    double m_CurrentObjective = 0.0;

private:
    std::string m_Tag;
};

class MissionUpgrade : public Mission {
    ENGINE_COMPONENT(MissionUpgrade)
public:
    MissionUpgrade() = default;

    // Progress is the track's level: it may be done at once. A mission whose track is missing keeps
    // its saved progress and never moves.
    void Init(const MissionData& missionData) override;
    void OnDestroy() override;
    void OnUpgrade(int totalLevel);
    // The zone the record names, if it is of the expected kind, and the tag of its track.
    static std::pair<Zone*, std::string> GetUpgradeByMission(const MissionData& data);

private:
    Upgrade* GetUpgrade() const;

    engine::Ref<Zone> m_Zone;  // owns the track
    std::string m_UpgradeTag;
    engine::EventToken m_UpgradeToken = 0;
};

class MissionAgentReach : public Mission {
    ENGINE_COMPONENT(MissionAgentReach)
public:
    MissionAgentReach() = default;

    // Counts customers at the venue's places: cars reaching the parking places (VIP cars aside),
    // customers passing the ticket office's or a stand's sale spots, viewers reaching a room's seats.
    void Init(const MissionData& missionData) override;
    void OnDestroy() override;
    void OnReach(const NodeAgent& agent);

private:
    std::vector<std::pair<engine::Ref<Node>, engine::EventToken>> m_NodeTokens;
};

class MissionGold : public Mission {
    ENGINE_COMPONENT(MissionGold)
public:
    MissionGold() = default;

    // Counts every positive addition to the balance: income, offline earnings, gifts, rewards.
    void Init(const MissionData& missionData) override;
    void OnDestroy() override;
    void OnChangeGoldAmount(ECurrency currency, double amount);
    std::string GetDescription() const override { return Mission::GetDescription() + " <sprite=1>"; }

private:
    engine::Ref<CurrencyManager> m_Currency;  // whose additions it counts
    engine::EventToken m_CurrencyToken = 0;
};

class MissionUnlock : public Mission {
    ENGINE_COMPONENT(MissionUnlock)
public:
    MissionUnlock() = default;

    // Done by one event: its room opening or a prestige. An event that already happened (the room
    // is open, the level reached) counts at once, which is how a prestige mission completes: the
    // count made during the purchase goes with the reset.
    void Init(const MissionData& missionData) override;
    void OnDestroy() override;
    void OnUnlock();

private:
    engine::Ref<engine::Component> m_Source;  // the room or the prestige manager it listens to
    engine::EventToken m_UnlockToken = 0;
};

}  // namespace game
