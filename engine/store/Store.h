// The save store: every value the game keeps between launches, as a flat map from keys to an int, a
// float or a string. Game code reaches the one installed store through Store::Get(); reads and writes
// are memory only, and changes reach the backend in batches (see EndOfFrame and Flush).
//
// Reading a key that is absent or holds another kind gives the caller's default; writing a key of
// another kind replaces its kind. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/StoreBackend.h"
#include "engine/store/StoreValue.h"

namespace engine {

class Store {
public:
    // Frame commits are at least this far apart in real time, so a value saved on every coin costs
    // at most four transactions a second.
    static constexpr double kCommitIntervalSeconds = 0.25;

    // Reads everything the backend holds; the backend is required.
    explicit Store(std::unique_ptr<StoreBackend> backend);
    // Commits what is still pending, so replacing or dropping a store never loses changes without a
    // word: a commit that fails here is logged as lost. Call Flush first to learn of it.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // --- The one store ---
    // The installed store. Before anything is installed (headless tools, tests that do not care) this
    // is a store over memory: values live until the next Install and never reach a disk. Do not keep
    // the reference across an Install.
    static Store& Get();
    // Replaces the installed store (the old one commits and goes); nullptr goes back to a fresh
    // in-memory store.
    static void Install(std::unique_ptr<Store> store);

    // --- Values ---
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetDouble(std::string_view key, double value);

    bool HasKey(std::string_view key) const;
    std::optional<StoreKind> KindOf(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // --- Committing ---
    bool HasPendingChanges() const;
    // Commits if something changed and kCommitIntervalSeconds of real time passed since the last
    // commit (a store that never committed commits at its first dirty frame), and as much of the
    // wall clock too when one is set.
    void EndOfFrame(double realNowSeconds);
    // Headless tools run frames far faster than real time: there frame commits are also spaced by
    // the machine's own clock (seconds), or a value saved on every coin would cost hundreds of
    // transactions a second. nullptr: real time alone, as on a device.
    using WallClock = double (*)();
    void SpaceCommitsByWallClock(WallClock wallClock) { m_WallClock = wallClock; }
    // The machine's steady clock in seconds, for SpaceCommitsByWallClock.
    static double SteadySeconds();
    // Commits now if anything is pending. False when the backend failed; the changes stay pending.
    bool Flush();
    // Why the last failed commit failed (the backend's words, naming the save).
    std::string FailureReason() const { return m_Backend->FailureReason(); }
    // Commits what is pending, then has the backend keep a copy of the save as its newest backup:
    // before something that cannot be undone in the game (deleting every key). The reason when no
    // copy was kept.
    std::optional<std::string> KeepBackup();
    // Raised after every commit that went through, whichever store made it: a platform whose files
    // are not yet safe once written (a browser's, copied to IndexedDB) copies them on from here.
    static Event<>& Committed();

    // --- Engine hooks ---
    // While connected, the installed store (whichever it is at the time) commits at the end of frames,
    // when the application goes to the background and when it quits.
    class EngineConnection {
    public:
        EngineConnection() = default;
        ~EngineConnection() { Disconnect(); }
        EngineConnection(EngineConnection&& other) noexcept { *this = std::move(other); }
        EngineConnection& operator=(EngineConnection&& other) noexcept;
        EngineConnection(const EngineConnection&) = delete;
        EngineConnection& operator=(const EngineConnection&) = delete;

        bool IsConnected() const { return m_IsConnected; }
        void Disconnect();

    private:
        friend class Store;

        bool m_IsConnected = false;
        EventToken m_EndOfFrameToken = 0;
        EventToken m_BackgroundToken = 0;
        EventToken m_QuitToken = 0;
    };
    [[nodiscard]] static EngineConnection ConnectToEngine();

private:
    template <class T>
    void Set(std::string_view key, T value);
    bool Commit(double realNowSeconds);

    std::unique_ptr<StoreBackend> m_Backend;
    StoreValues m_Values;
    // Keys whose committed state may differ from memory: a commit writes or deletes each of them.
    std::set<std::string, std::less<>> m_PendingKeys;
    bool m_IsDeleteAllPending = false;
    std::optional<double> m_LastCommitSeconds;
    WallClock m_WallClock = nullptr;
    std::optional<double> m_LastCommitWallSeconds;  // kept while a wall clock is set
};

}  // namespace engine
