/*
 * Reads and writes the player's progress, options and dates as keys of the engine's store, with
 * typed defaults for missing ones. Values are not cached here, so a getter sees what the store
 * holds at that moment. Reset and DeleteAll wipe the store and then set m_IsSealedByReset, after
 * which every method that writes to the store leaves it untouched; otherwise objects still running
 * could put old progress back. No method here lifts the seal. Update adds a periodic last-seen
 * date, which the absence calculation combines with the departure date.
 */
#include "game/core/SaveManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"

namespace game {

namespace {

engine::Store& Store() {
    return engine::Store::Get();
}

// The kind is tested first, so a missing key and a value of another kind both give none instead of
// a default that looks stored.
std::optional<int32_t> StoredInt(std::string_view key) {
    if (Store().KindOf(key) != engine::StoreKind::Int) return std::nullopt;
    return Store().GetInt(key);
}

// Flags count as set only when exactly 1.
std::optional<bool> StoredFlag(std::string_view key) {
    const std::optional<int32_t> stored = StoredInt(key);
    if (!stored) return std::nullopt;
    // A stored 0 or 2 gives false, while a missing key gives none.
    return *stored == 1;
}

}  // namespace

// The key is the enum's number as text, so renumbering ECurrency would make saved amounts load
// under another currency.
std::string SaveManager::CurrencyKey(ECurrency currency) {
    return std::to_string(static_cast<int>(currency));
}

// --- Prestige ---

int SaveManager::GetPrestigeLevel() const {
    const int stored = Store().GetInt(c_PrestigeLevelKey, 0);
    // The inner max keeps the upper bound from falling below 0 when there are no prestiges, since
    // clamp needs ordered bounds. With 5 prestiges a stored 7 reads as 4.
    return std::clamp(stored, 0, std::max(0, m_PrestigeCount - 1));
}

void SaveManager::IncrementPrestige() {
    if (m_IsSealedByReset) return;
    const int level = Store().GetInt(c_PrestigeLevelKey, 0);
    // Stops at the last level: with 5 prestiges, 3 becomes 4 and 4 stays.
    if (level + 1 < m_PrestigeCount) Store().SetInt(c_PrestigeLevelKey, level + 1);
}

// Whatever must outlive the wipe is read before DeleteAll and written back after it.
// IncrementPrestige has to come before this call, because the seal makes it do nothing afterwards.
void SaveManager::Reset() {
    if (m_IsSealedByReset) return;
    // The level as stored, not clamped: the caller has already raised it.
    const int level = Store().GetInt(c_PrestigeLevelKey, 0);
    // Read while the keys still exist; after the wipe all three options would read as on, their
    // default.
    const bool isHapticActive = IsHapticActive();
    const bool isSoundActive = IsSoundActive();
    const bool isMusicActive = IsMusicActive();
    Store().DeleteAll();
    Store().SetInt(c_NewPrestigeKey, 1);
    Store().SetInt(c_PrestigeLevelKey, level);
    // A returning player after the reload: no tutorial, no offline earnings for the time before.
    SetLastConnectionDate();
    SetHapticActive(isHapticActive);
    // A player who silenced the game keeps it silent after a prestige.
    SetSoundActive(isSoundActive);
    SetMusicActive(isMusicActive);
    // Set last, because the setters called above return early once it is true.
    m_IsSealedByReset = true;
}

bool SaveManager::DeleteAll() {
    if (m_IsSealedByReset) return false;
    // Holds the failure's text, or nothing on success. A failed backup is logged and does not stop
    // the deletion, so the return value is how a caller learns of it. False also comes back when
    // the save was already sealed and nothing was deleted.
    const std::optional<std::string> failure = Store().KeepBackup();
    if (failure) {
        engine::Log::Warning("SaveManager : no backup of the save before deleting every key: " + *failure);
    } else {
        engine::Log::Info("SaveManager : kept a backup of the save before deleting every key");
    }
    Store().DeleteAll();
    // Goes to the store directly and before the seal, as this class's own Flush does nothing once
    // sealed.
    Store().Flush();
    m_IsSealedByReset = true;
    return !failure;
}

bool SaveManager::HasNewPrestigeMark() const {
    return Store().GetInt(c_NewPrestigeKey, 0) == 1;
}

void SaveManager::ClearNewPrestigeMark() {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_NewPrestigeKey, 0);
}

// --- Upgrades and zones ---

void SaveManager::SaveCurrentLevel(const std::string& upgradeTag, int level) {
    if (m_IsSealedByReset) return;
    Store().SetInt(upgradeTag, level);
    // A bought level is money spent: it must not be lost to a crash.
    Store().Flush();
}

int SaveManager::GetCurrentLevel(const std::string& upgradeTag) const {
    return Store().GetInt(upgradeTag, 0);
}

bool SaveManager::IsUnlock(const std::string& zoneTag) const {
    return Store().GetInt(zoneTag, 0) == 1;
}

void SaveManager::Unlock(const std::string& zoneTag) {
    if (m_IsSealedByReset) return;
    Store().SetInt(zoneTag, 1);
}

// --- Cinema rooms ---

bool SaveManager::HasRoomPurchase(const std::string& roomKey) const {
    // The key's presence alone counts as a purchase, whatever its text; only GetRoomPurchaseDate
    // parses it.
    return Store().HasKey(roomKey);
}

std::optional<engine::DateTime> SaveManager::GetRoomPurchaseDate(const std::string& roomKey) const {
    return engine::DateTime::Parse(Store().GetString(roomKey));
}

void SaveManager::SaveRoomPurchaseDate(const std::string& roomKey, const engine::DateTime& date) {
    if (m_IsSealedByReset) return;
    // Not committed at once, unlike a bought level; a caller that needs it on disk straight away
    // calls Flush.
    Store().SetString(roomKey, date.ToText());
}

void SaveManager::Flush() {
    if (m_IsSealedByReset) return;
    Store().Flush();
}

// --- Missions ---

// Progress is a number; saves written before it was kept as text hold it as text, which still reads.
double SaveManager::GetMissionProgress(const std::string& missionTag) const {
    if (Store().KindOf(missionTag) == engine::StoreKind::Double) return Store().GetDouble(missionTag);
    // Text that does not parse counts as no progress. SaveMissionProgress writes a double, so the
    // next save moves an old text value to the new kind.
    return engine::Culture::ParseDouble(Store().GetString(missionTag, "0")).value_or(0.0);
}

// A gold mission's progress moves with every coin: a number costs no formatting.
void SaveManager::SaveMissionProgress(const std::string& missionTag, double progress) {
    if (m_IsSealedByReset) return;
    Store().SetDouble(missionTag, progress);
}

int SaveManager::GetMissionState(const std::string& missionTag) const {
    // The state has a key derived from the tag, while the progress sits under the tag itself.
    return Store().GetInt(MissionStateKey(missionTag), 0);
}

void SaveManager::SaveMissionState(const std::string& missionTag, int state) {
    if (m_IsSealedByReset) return;
    Store().SetInt(MissionStateKey(missionTag), state);
}

// --- Currency ---

void SaveManager::SaveCurrencyAmount(ECurrency currency, double totalAmount) {
    if (m_IsSealedByReset) return;
    // Amounts are kept as text, and GetCurrencyAmount reads them back through the same Culture
    // helpers. Text that does not parse reads as 0.
    Store().SetString(CurrencyKey(currency), engine::Culture::FormatGeneral(totalAmount));
}

double SaveManager::GetCurrencyAmount(ECurrency currency) const {
    const std::string text = Store().GetString(CurrencyKey(currency), "0");
    return engine::Culture::ParseDouble(text).value_or(0.0);
}

// --- Dates ---

void SaveManager::SetLastConnectionDate() {
    if (m_IsSealedByReset) return;
    Store().SetString(c_LastDateTimeKey, engine::Time::LocalNow().ToText());
}

// Gives none both for a missing key and for text that is not a date, so callers handle the two
// alike.
std::optional<engine::DateTime> SaveManager::StoredDate(std::string_view key) const {
    if (!Store().HasKey(key)) return std::nullopt;
    return engine::DateTime::Parse(Store().GetString(key));
}

engine::DateTime SaveManager::GetLastConnectionDate() const {
    // Without a usable date the answer is the present moment, so a caller that subtracts it from
    // now gets about zero.
    return StoredDate(c_LastDateTimeKey).value_or(engine::Time::LocalNow());
}

bool SaveManager::DidTuto() const {
    // Reset wipes this key and does not write it back, so after a prestige this reads false;
    // AlreadyConnect stays true because Reset stores a new connection date.
    return Store().HasKey(c_DidTutoKey);
}

void SaveManager::SetDidTuto() {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_DidTutoKey, 1);
}

bool SaveManager::AlreadyConnect() const {
    return Store().HasKey(c_LastDateTimeKey);
}

engine::TimeSpan SaveManager::GetDiffTimeSpan() const {
    const std::optional<engine::DateTime> last = StoredDate(c_LastDateTimeKey);
    return last ? engine::Time::LocalNow() - *last : engine::TimeSpan{};
}

void SaveManager::SetLastSeenDate() {
    // Noted even when sealed, so Update still waits a full period between attempts.
    m_LastSeenAtSeconds = engine::Time::RealTimeSinceStartup();
    if (m_IsSealedByReset) return;
    Store().SetString(c_LastSeenDateTimeKey, engine::Time::LocalNow().ToText());
}

// Counts from the later of the two dates, so time played after the last recorded departure is not
// taken for absence. With a departure at 10:00, last seen at 10:20 and now 11:00, the absence is
// 40 minutes.
engine::TimeSpan SaveManager::GetAbsenceTimeSpan() const {
    const std::optional<engine::DateTime> departure = StoredDate(c_LastDateTimeKey);
    const std::optional<engine::DateTime> seen = StoredDate(c_LastSeenDateTimeKey);
    if (!departure && !seen) return {};
    // At least one date exists here, so the last branch can read the last-seen date without a
    // test.
    const engine::DateTime since = departure && seen ? std::max(*departure, *seen) : departure ? *departure : *seen;
    return engine::Time::LocalNow() - since;
}

void SaveManager::Update() {
    // In the background the game is away: its departure date is the one that counts.
    if (engine::Application::IsInBackground()) return;
    // Rides with the store's next commit: a save with nothing to commit costs none for it.
    if (!Store().HasPendingChanges()) return;
    const double now = engine::Time::RealTimeSinceStartup();
    // The first pass has no earlier time and writes at once; later ones wait
    // c_LastSeenPeriodSeconds.
    if (m_LastSeenAtSeconds && now - *m_LastSeenAtSeconds < c_LastSeenPeriodSeconds) return;
    SetLastSeenDate();
}

// --- Options and times ---

bool SaveManager::IsHapticActive() const {
    // On until the player turns it off: a missing key reads as 1, and any stored value other than
    // 1 means off. Sound and music follow the same rule.
    return Store().GetInt(c_HapticKey, 1) == 1;
}

void SaveManager::SetHapticActive(bool active) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_HapticKey, active ? 1 : 0);
}

bool SaveManager::IsSoundActive() const {
    return Store().GetInt(c_SoundKey, 1) == 1;
}

void SaveManager::SetSoundActive(bool active) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_SoundKey, active ? 1 : 0);
}

bool SaveManager::IsMusicActive() const {
    return Store().GetInt(c_MusicKey, 1) == 1;
}

void SaveManager::SetMusicActive(bool active) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_MusicKey, active ? 1 : 0);
}

float SaveManager::GetCurrentTotalTime() const {
    return Store().GetFloat(c_TotalTimeKey, 0.0f);
}

void SaveManager::AddCurrentTotalTime(float additionalTime) {
    if (m_IsSealedByReset) return;
    // Adds to the stored total, so callers pass only the time since their last call.
    // SetCurrentTimerStackBonus replaces its value instead.
    Store().SetFloat(c_TotalTimeKey, GetCurrentTotalTime() + additionalTime);
}

float SaveManager::GetCurrentTimerStackBonus() const {
    return Store().GetFloat(c_StackBonusTimeKey, 0.0f);
}

void SaveManager::SetCurrentTimerStackBonus(float totalSeconds) {
    if (m_IsSealedByReset) return;
    Store().SetFloat(c_StackBonusTimeKey, totalSeconds);
}

// --- Debug options ---

std::optional<int> SaveManager::GetDebugPeopleInCar() const {
    // None means the option was never set, which lets a caller tell that from a stored 0.
    return StoredInt(c_DebugPeopleInCarKey);
}

void SaveManager::SetDebugPeopleInCar(int count) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_DebugPeopleInCarKey, count);
}

std::optional<bool> SaveManager::GetDebugRoomTimerState() const {
    return StoredFlag(c_DebugRoomTimerStateKey);
}

void SaveManager::SetDebugRoomTimerState(bool state) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_DebugRoomTimerStateKey, state ? 1 : 0);
}

std::optional<float> SaveManager::GetDebugTimeScale() const {
    // Only a value stored as a float counts; a missing key or another kind gives none, not a scale
    // of 0.
    if (Store().KindOf(c_DebugTimeScaleKey) != engine::StoreKind::Float) return std::nullopt;
    return Store().GetFloat(c_DebugTimeScaleKey);
}

void SaveManager::SetDebugTimeScale(float timeScale) {
    if (m_IsSealedByReset) return;
    Store().SetFloat(c_DebugTimeScaleKey, timeScale);
}

std::optional<bool> SaveManager::GetDebugRemoveUI() const {
    // Has three outcomes: none when never set, true for a stored 1 and false for any other
    // integer.
    return StoredFlag(c_DebugRemoveUIKey);
}

void SaveManager::SetDebugRemoveUI(bool isRemoved) {
    if (m_IsSealedByReset) return;
    Store().SetInt(c_DebugRemoveUIKey, isRemoved ? 1 : 0);
}

}  // namespace game
