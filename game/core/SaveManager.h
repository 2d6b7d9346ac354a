// Every value the game keeps between launches lives in the engine's save store under the keys
// below. SaveManager wraps the core ones (prestige level, balance, dates, times, options, upgrade
// levels, zone unlocks) and the prestige reset; nothing is cached, every query reads the store.
//
// Key table (kind, default when absent):
//   "prestige_level"            int            0      prestige level reached, 0-based
//   "NEW_PRESTIGE"              int flag       0      1 right after a prestige reset
//   "last_dateTime"             string date    now    last trip to the background (or reset)
//   "last_seen_dateTime"        string date    absent the game last seen running (kept current)
//   "0"                         string double  "0"    balance of PrimacyCurrency (its value in decimal)
//   "TOTAL_TIME"                float seconds  0      stored part of the total time played
//   "CURRENT_TIME_STACK_BONUS"  float seconds  0      remaining time of the stackable bonus
//   "OPTION_HAPTIC"             int flag       1      haptic feedback on
//   "OPTION_SOUND"              int flag       1      sound effects on (kept through a prestige)
//   "OPTION_MUSIC"              int flag       1      music on (kept through a prestige)
//   <upgrade tag>_<zone id>     int            0      level bought on one track of one zone
//   <zone tag>_<zone id>        int flag       0      the zone is unlocked
//   "DID_TUTO"                  int            absent the tutorial was started (presence only)
//   "CINE_BOUGHT_"<zone id>     string date    now    when a cinema room was bought (presence: bought)
//   <mission tag>               string double  "0"    progress of a mission
//   "STATE : "<mission tag>     int            0      state of a mission
//   "DEBUG_PEOPLE_IN_CAR"       int            5      debug: passengers per car
//   "DEBUG_ROOM_TIMER_STATE"    int flag       0      debug: cinema room timers off
//   "DEBUG_TIMESCALE"           float          1      debug: game speed
//   "DEBUG_REMOVE_UI"           int flag       0      debug: interface hidden
// Flags count as set only when exactly 1. Amounts are the culture's general numeric text and dates
// its date text (engine/core/Culture.h, DateTime.h); text that does not parse reads as absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/core/ECurrency.h"
#include "game/core/SingletonMB.h"

namespace game {

class SaveManager : public SingletonMB<SaveManager> {
    ENGINE_COMPONENT(SaveManager)
public:
    static constexpr std::string_view c_PrestigeLevelKey = "prestige_level";
    static constexpr std::string_view c_NewPrestigeKey = "NEW_PRESTIGE";
    static constexpr std::string_view c_LastDateTimeKey = "last_dateTime";
    static constexpr std::string_view c_LastSeenDateTimeKey = "last_seen_dateTime";
    // How often, at most, the moment the game was last seen running is written while it runs, in
    // real seconds, with the store's commits: a crash or a kill then counts as an absence from about
    // its last commit.
    static constexpr double c_LastSeenPeriodSeconds = 5.0;
    static constexpr std::string_view c_DidTutoKey = "DID_TUTO";
    static constexpr std::string_view c_TotalTimeKey = "TOTAL_TIME";
    static constexpr std::string_view c_StackBonusTimeKey = "CURRENT_TIME_STACK_BONUS";
    static constexpr std::string_view c_HapticKey = "OPTION_HAPTIC";
    static constexpr std::string_view c_SoundKey = "OPTION_SOUND";
    static constexpr std::string_view c_MusicKey = "OPTION_MUSIC";
    static constexpr std::string_view c_DebugPeopleInCarKey = "DEBUG_PEOPLE_IN_CAR";
    static constexpr std::string_view c_DebugRoomTimerStateKey = "DEBUG_ROOM_TIMER_STATE";
    static constexpr std::string_view c_DebugTimeScaleKey = "DEBUG_TIMESCALE";
    static constexpr std::string_view c_DebugRemoveUIKey = "DEBUG_REMOVE_UI";

    // At least the first level; the highest level stored is one less than the count.
    static constexpr engine::Range<int32_t> c_PrestigeCountRange{1, 1000};

    void Reflect(engine::Reflector& r) override { r.Field("m_PrestigeCount", m_PrestigeCount, c_PrestigeCountRange); }
    // Keeps the last-seen moment current while the game runs in the foreground, on frames the
    // store commits anyway.
    void Update() override;

    // --- Prestige ---
    int GetPrestigeLevel() const;
    void IncrementPrestige();
    // The prestige reset: everything goes but the level, the player's options (haptics, sound,
    // music), the new-prestige mark and the connection date. The scene reloads after it, at the end of
    // the frame; until then this save manager writes nothing more, so the old scene cannot put its
    // state back into the reset save.
    void Reset();
    bool IsSealedByReset() const { return m_IsSealedByReset; }
    // "NEW_PRESTIGE" is set (exactly 1): the first start after a prestige.
    bool HasNewPrestigeMark() const;
    void ClearNewPrestigeMark();
    // The debug console's reset: every key goes, options and prestige level too, so the next start
    // is a new player's. A backup of the save is kept first (`cinema save restore 1` undoes it), and
    // the manager is sealed as by Reset until the scene reloads. False when no backup could be kept:
    // the reset still happens, a warning says so.
    bool DeleteAll();

    // --- Upgrades and zones (the caller builds the key: tag + "_" + zone id) ---
    void SaveCurrentLevel(const std::string& upgradeTag, int level);
    int GetCurrentLevel(const std::string& upgradeTag) const;
    bool IsUnlock(const std::string& zoneTag) const;
    void Unlock(const std::string& zoneTag);

    // --- Missions (keyed by the mission's tag) ---
    double GetMissionProgress(const std::string& missionTag) const;
    void SaveMissionProgress(const std::string& missionTag, double progress);
    int GetMissionState(const std::string& missionTag) const;
    void SaveMissionState(const std::string& missionTag, int state);
    static std::string MissionStateKey(const std::string& missionTag) { return "STATE : " + missionTag; }

    // --- Cinema rooms (keyed by the room's purchase key) ---
    bool HasRoomPurchase(const std::string& roomKey) const;
    // When the room was bought; none when the stored text does not read as a date.
    std::optional<engine::DateTime> GetRoomPurchaseDate(const std::string& roomKey) const;
    void SaveRoomPurchaseDate(const std::string& roomKey, const engine::DateTime& date);

    // Commits what is pending at once: money taken (a reward) must survive a crash. Nothing once
    // sealed by a prestige's reset.
    void Flush();

    // --- Currency ---
    void SaveCurrencyAmount(ECurrency currency, double totalAmount);
    double GetCurrencyAmount(ECurrency currency) const;

    // --- Dates ---
    void SetLastConnectionDate();
    engine::DateTime GetLastConnectionDate() const;
    bool AlreadyConnect() const;
    // Now minus the last connection date: zero when none is stored, negative if the clock went back.
    engine::TimeSpan GetDiffTimeSpan() const;
    // The moment the game was last seen running: now, written at once (the launch, a return).
    void SetLastSeenDate();
    // How long the game was really closed: now minus the later of the last connection date and the
    // last-seen moment, so a game that crashed or was killed, never going to the background, is
    // away only from its last sign of life. Zero when neither is stored, negative if the clock went
    // back. The connection date alone still marks a returning player and the boost's absence.
    engine::TimeSpan GetAbsenceTimeSpan() const;

    // --- Tutorial ---
    // "DID_TUTO" is stored, whatever its value: the tutorial was started once.
    bool DidTuto() const;
    void SetDidTuto();

    // --- Options and times ---
    bool IsHapticActive() const;
    void SetHapticActive(bool active);
    // The settings' sound and music toggles; the sound service reads them as it plays.
    bool IsSoundActive() const;
    void SetSoundActive(bool active);
    bool IsMusicActive() const;
    void SetMusicActive(bool active);
    float GetCurrentTotalTime() const;
    void AddCurrentTotalTime(float additionalTime);
    float GetCurrentTimerStackBonus() const;
    void SetCurrentTimerStackBonus(float totalSeconds);

    // --- Debug options (none when the key is absent or holds another kind) ---
    std::optional<int> GetDebugPeopleInCar() const;
    void SetDebugPeopleInCar(int count);
    std::optional<bool> GetDebugRoomTimerState() const;
    void SetDebugRoomTimerState(bool state);
    std::optional<float> GetDebugTimeScale() const;
    void SetDebugTimeScale(float timeScale);
    std::optional<bool> GetDebugRemoveUI() const;
    void SetDebugRemoveUI(bool isRemoved);

    int GetPrestigeCount() const { return m_PrestigeCount; }

    // The store key of a currency's balance: its enumeration value in decimal.
    static std::string CurrencyKey(ECurrency currency);

private:
    // The stored date under `key`, when there is one that reads as a date.
    std::optional<engine::DateTime> StoredDate(std::string_view key) const;

    // Must not exceed the number of prestige records.
    int m_PrestigeCount = 5;
    bool m_IsSealedByReset = false;
    // Real time of the last write of the last-seen moment; none before the first.
    std::optional<double> m_LastSeenAtSeconds;
};

}  // namespace game
