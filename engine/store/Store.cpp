#include "engine/store/Store.h"

#include <cassert>
#include <chrono>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStoreBackend.h"

namespace engine {

namespace {

struct StoreState {
    std::unique_ptr<Store> installed;
    std::unique_ptr<Store> fallback;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Real time is a sum of frame steps; without the slack a commit could slip a frame on rounding.
constexpr double kIntervalSlackSeconds = 1e-9;

template <class T>
const T* Find(const StoreValues& values, std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

// Floats compare by bits: -0 and 0 are different saves, and a NaN equals itself.
bool IsSame(const StoreValue& stored, int32_t value) {
    const int32_t* held = std::get_if<int32_t>(&stored);
    return held && *held == value;
}
bool IsSame(const StoreValue& stored, float value) {
    const float* held = std::get_if<float>(&stored);
    return held && portable::BitCast<uint32_t>(*held) == portable::BitCast<uint32_t>(value);
}
bool IsSame(const StoreValue& stored, double value) {
    const double* held = std::get_if<double>(&stored);
    return held && portable::BitCast<uint64_t>(*held) == portable::BitCast<uint64_t>(value);
}
bool IsSame(const StoreValue& stored, std::string_view value) {
    const std::string* held = std::get_if<std::string>(&stored);
    return held && *held == value;
}

StoreValue ToValue(int32_t value) {
    return value;
}
StoreValue ToValue(float value) {
    return value;
}
StoreValue ToValue(double value) {
    return value;
}
StoreValue ToValue(std::string_view value) {
    return std::string(value);
}

}  // namespace

Store::Store(std::unique_ptr<StoreBackend> backend) : m_Backend(std::move(backend)) {
    assert(m_Backend && "a store needs a backend");
    m_Values = m_Backend->LoadAll();
}

Store::~Store() {
    // No clock here: a store may die at exit, after the engine clock's own state.
    if (!HasPendingChanges() || Commit(m_LastCommitSeconds.value_or(0.0))) return;
    Log::Error("store: the last changes were lost: " + m_Backend->FailureReason());
}

Store& Store::Get() {
    StoreState& state = State();
    if (state.installed) return *state.installed;
    if (!state.fallback) state.fallback = std::make_unique<Store>(std::make_unique<MemoryStoreBackend>());
    return *state.fallback;
}

void Store::Install(std::unique_ptr<Store> store) {
    StoreState& state = State();
    // The old store makes its last commit after Get() already answers with the new one.
    std::unique_ptr<Store> old = std::exchange(state.installed, std::move(store));
    state.fallback.reset();
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Find<int32_t>(m_Values, key);
    return value ? *value : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(m_Values, key);
    return value ? *value : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(m_Values, key);
    return value ? *value : std::string(defaultValue);
}

double Store::GetDouble(std::string_view key, double defaultValue) const {
    const double* value = Find<double>(m_Values, key);
    return value ? *value : defaultValue;
}

void Store::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}
void Store::SetDouble(std::string_view key, double value) {
    Set(key, value);
}

template <class T>
void Store::Set(std::string_view key, T value) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        m_Values.emplace(std::string(key), ToValue(value));
    } else {
        // Saving an unchanged value (a balance saved on every frame) costs no commit.
        if (IsSame(it->second, value)) return;
        it->second = ToValue(value);
    }
    if (!m_PendingKeys.contains(key)) m_PendingKeys.emplace(key);
}

bool Store::HasKey(std::string_view key) const {
    return m_Values.contains(key);
}

std::optional<StoreKind> Store::KindOf(std::string_view key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return engine::KindOf(it->second);
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& [key, value] : m_Values) keys.push_back(key);
    return keys;
}

void Store::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return;
    m_Values.erase(it);
    if (!m_PendingKeys.contains(key)) m_PendingKeys.emplace(key);
}

void Store::DeleteAll() {
    if (m_Values.empty() && !HasPendingChanges()) return;
    m_Values.clear();
    // The reset and every write after it travel in one batch: a crash can lose them together, but
    // never leaves an emptied save without the values written after the reset.
    m_PendingKeys.clear();
    m_IsDeleteAllPending = true;
}

bool Store::HasPendingChanges() const {
    return m_IsDeleteAllPending || !m_PendingKeys.empty();
}

namespace {

// Negative when the clock was reset under us (tests, a new session): treat as long ago.
bool IsTooSoon(const std::optional<double>& lastSeconds, double nowSeconds) {
    if (!lastSeconds) return false;
    const double elapsed = nowSeconds - *lastSeconds;
    return elapsed >= 0.0 && elapsed < Store::kCommitIntervalSeconds - kIntervalSlackSeconds;
}

}  // namespace

void Store::EndOfFrame(double realNowSeconds) {
    if (!HasPendingChanges() || IsTooSoon(m_LastCommitSeconds, realNowSeconds)) return;
    if (m_WallClock && IsTooSoon(m_LastCommitWallSeconds, m_WallClock())) return;
    Commit(realNowSeconds);
}

double Store::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<std::string> Store::KeepBackup() {
    if (!Flush()) return "the save could not be written: " + FailureReason();
    return m_Backend->KeepBackup();
}

bool Store::Flush() {
    if (!HasPendingChanges()) return true;
    // The engine clock, as in the frame hook, so a flush also holds back the next frame commit.
    return Commit(Time::RealTimeSinceStartup());
}

bool Store::Commit(double realNowSeconds) {
    // Stamped even on failure: a failing disk is retried at the commit pace, not on every frame.
    m_LastCommitSeconds = realNowSeconds;
    if (m_WallClock) m_LastCommitWallSeconds = m_WallClock();
    StoreBatch batch;
    batch.isDeleteAll = m_IsDeleteAllPending;
    for (const std::string& key : m_PendingKeys) {
        auto it = m_Values.find(key);
        if (it != m_Values.end()) {
            batch.writes.push_back({it->first, &it->second});
        } else if (!batch.isDeleteAll) {
            batch.deletedKeys.push_back(key);
        }
    }
    if (!m_Backend->Commit(batch)) return false;
    m_PendingKeys.clear();
    m_IsDeleteAllPending = false;
    Committed().Raise();
    return true;
}

Event<>& Store::Committed() {
    // Never destroyed: the installed store commits once more when it dies at exit, maybe after this.
    static Event<>* const committed = new Event<>();
    return *committed;
}

Store::EngineConnection Store::ConnectToEngine() {
    EngineConnection connection;
    connection.m_IsConnected = true;
    // Handlers look the store up each time, so installing another store needs no reconnection.
    connection.m_EndOfFrameToken =
        SceneManager::OnEndOfFrame().Add([] { Store::Get().EndOfFrame(Time::RealTimeSinceStartup()); });
    connection.m_BackgroundToken = Application::OnAfterBackground().Add([](bool isGoingToBackground) {
        // The system may kill a backgrounded app without another word.
        if (isGoingToBackground) Store::Get().Flush();
    });
    connection.m_QuitToken = Application::OnAfterQuit().Add([] { Store::Get().Flush(); });
    return connection;
}

Store::EngineConnection& Store::EngineConnection::operator=(EngineConnection&& other) noexcept {
    if (this == &other) return *this;
    Disconnect();
    m_IsConnected = std::exchange(other.m_IsConnected, false);
    m_EndOfFrameToken = other.m_EndOfFrameToken;
    m_BackgroundToken = other.m_BackgroundToken;
    m_QuitToken = other.m_QuitToken;
    return *this;
}

void Store::EngineConnection::Disconnect() {
    if (!m_IsConnected) return;
    m_IsConnected = false;
    SceneManager::OnEndOfFrame().Remove(m_EndOfFrameToken);
    Application::OnAfterBackground().Remove(m_BackgroundToken);
    Application::OnAfterQuit().Remove(m_QuitToken);
}

}  // namespace engine
