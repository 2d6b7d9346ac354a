#include "engine/store/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kSchemaVersion = 1;

// Kind numbers as they are written in save files: never renumber.
constexpr int kDiskInt = 0;
constexpr int kDiskFloat = 1;
constexpr int kDiskString = 2;

// A float keeps its bits in int_value: a REAL column turns -0 into 0 and cannot hold a NaN. Its
// float_value is only there for people reading the file with other tools.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries ("
    "    key TEXT PRIMARY KEY NOT NULL,"
    "    kind INTEGER NOT NULL,"
    "    int_value INTEGER,"
    "    float_value REAL,"
    "    text_value TEXT"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The schema above writes its version as a literal; it must be the one the reader expects.
static_assert(kSchemaVersion == 1, "kCreateSchema's user_version and kSchemaVersion go together");

// SQLite keeps these next to a database; a save moved aside takes them along, with the same suffixes
// so that the moved copy still opens with its unmerged changes.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct SaveFile {
    fs::path path;
    // Before the statements, so that they are finalized before the database closes.
    DatabasePtr db;
    StatementPtr begin;
    StatementPtr commit;
    StatementPtr rollback;
    StatementPtr deleteAll;
    StatementPtr deleteOne;
    StatementPtr upsert;
    StatementPtr selectAll;
    std::optional<StoreValues> loadedAtOpen;
    int failedCommitsInARow = 0;
};

// Why the file at a path is not a save this game can use.
struct Rejection {
    std::string reason;
    // Another process holds it: not broken, so it must not be moved.
    bool isInUse = false;
};

Rejection FromSqlite(sqlite3* db, std::string_view what) {
    const int code = sqlite3_errcode(db) & 0xff;
    return {std::string(what) + ": " + sqlite3_errmsg(db), code == SQLITE_BUSY || code == SQLITE_LOCKED};
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

StatementPtr Prepare(sqlite3* db, std::string_view sql, unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &statement, nullptr);
    return StatementPtr(statement);
}

// Runs a statement that returns no rows and readies it for the next run.
bool Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindWrite(sqlite3_stmt* upsert, const StoreWrite& write) {
    BindText(upsert, 1, write.key);
    if (const int32_t* value = std::get_if<int32_t>(write.value)) {
        sqlite3_bind_int(upsert, 2, kDiskInt);
        sqlite3_bind_int(upsert, 3, *value);
    } else if (const float* value = std::get_if<float>(write.value)) {
        sqlite3_bind_int(upsert, 2, kDiskFloat);
        sqlite3_bind_int(upsert, 3, std::bit_cast<int32_t>(*value));
        if (!std::isnan(*value)) sqlite3_bind_double(upsert, 4, *value);
    } else {
        sqlite3_bind_int(upsert, 2, kDiskString);
        BindText(upsert, 5, std::get<std::string>(*write.value));
    }
}

std::optional<int32_t> ColumnInt32(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const int64_t value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<StoreValue> ReadValue(sqlite3_stmt* select) {
    switch (sqlite3_column_int(select, 1)) {
        case kDiskInt:
            return ColumnInt32(select, 2);
        case kDiskFloat: {
            const std::optional<int32_t> bits = ColumnInt32(select, 2);
            if (!bits) return std::nullopt;
            return std::bit_cast<float>(*bits);
        }
        case kDiskString:
            if (sqlite3_column_type(select, 4) == SQLITE_NULL) return std::nullopt;
            return ColumnText(select, 4);
    }
    return std::nullopt;
}

std::optional<Rejection> ReadAll(SaveFile& file, StoreValues& values) {
    sqlite3_stmt* select = file.selectAll.get();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        std::optional<StoreValue> value = ReadValue(select);
        if (!value) {
            sqlite3_reset(select);
            return Rejection{"unreadable value under key '" + key + "'"};
        }
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_reset(select);
    if (result != SQLITE_DONE) return FromSqlite(file.db.get(), "cannot read the values");
    return std::nullopt;
}

std::optional<int64_t> QueryInt(sqlite3* db, std::string_view sql) {
    StatementPtr query = Prepare(db, sql);
    if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(query.get(), 0);
}

std::optional<Rejection> CheckIntegrity(sqlite3* db) {
    // On a file that is not a database this is where SQLite first reads it, and fails.
    StatementPtr check = Prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FromSqlite(db, "not a readable database");
    const std::string answer = ColumnText(check.get(), 0);
    if (answer != "ok") return Rejection{"failed the integrity check: " + answer};
    return std::nullopt;
}

// An empty file becomes a new save; otherwise it must already be one of ours, in this version.
std::optional<Rejection> CheckSchema(sqlite3* db, bool& isNew) {
    const std::optional<int64_t> version = QueryInt(db, "PRAGMA user_version");
    const std::optional<int64_t> objectCount = QueryInt(db, "SELECT count(*) FROM sqlite_master");
    if (!version || !objectCount) return FromSqlite(db, "cannot read its schema");
    isNew = *version == 0 && *objectCount == 0;
    if (isNew || *version == kSchemaVersion) return std::nullopt;
    return Rejection{"schema version " + std::to_string(*version) + " where this game reads " +
                     std::to_string(kSchemaVersion)};
}

std::optional<Rejection> Configure(sqlite3* db) {
    StatementPtr walMode = Prepare(db, "PRAGMA journal_mode=WAL");
    if (!walMode || sqlite3_step(walMode.get()) != SQLITE_ROW) return FromSqlite(db, "cannot switch to WAL");
    if (ColumnText(walMode.get(), 0) != "wal") {
        Log::Warning("store: SQLite refused WAL mode; saves will be slower");
    }
    // In WAL mode NORMAL can lose the last commits on power loss, never the file's consistency.
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FromSqlite(db, "cannot set synchronous mode");
    }
    return std::nullopt;
}

// Prepared once for the life of the save: a commit only binds and steps.
bool PrepareStatements(SaveFile& file) {
    sqlite3* db = file.db.get();
    const auto prepare = [db](std::string_view sql) { return Prepare(db, sql, SQLITE_PREPARE_PERSISTENT); };
    file.begin = prepare("BEGIN IMMEDIATE");
    file.commit = prepare("COMMIT");
    file.rollback = prepare("ROLLBACK");
    file.deleteAll = prepare("DELETE FROM entries");
    file.deleteOne = prepare("DELETE FROM entries WHERE key = ?1");
    file.upsert = prepare(
        "INSERT OR REPLACE INTO entries (key, kind, int_value, float_value, text_value) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    file.selectAll = prepare("SELECT key, kind, int_value, float_value, text_value FROM entries");
    return file.begin && file.commit && file.rollback && file.deleteAll && file.deleteOne && file.upsert &&
           file.selectAll;
}

struct OpenAttempt {
    std::optional<SaveFile> file;
    Rejection rejection;
};

OpenAttempt Reject(Rejection rejection) {
    return {std::nullopt, std::move(rejection)};
}

OpenAttempt TryOpen(const fs::path& path) {
    SaveFile file;
    file.path = path;
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    file.db.reset(raw);
    if (!raw) return Reject({"out of memory"});
    sqlite3* db = raw;
    if (opened != SQLITE_OK) return Reject(FromSqlite(db, "cannot open"));
    sqlite3_extended_result_codes(db, 1);
    // Until the file is accepted, closing must not checkpoint: a rejected save stays as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool isNew = false;
    if (auto rejection = CheckIntegrity(db)) return Reject(std::move(*rejection));
    if (auto rejection = CheckSchema(db, isNew)) return Reject(std::move(*rejection));
    if (auto rejection = Configure(db)) return Reject(std::move(*rejection));
    if (isNew && sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Reject(FromSqlite(db, "cannot create the save table"));
    }
    if (!PrepareStatements(file)) return Reject(FromSqlite(db, "not the save table this game reads"));

    StoreValues values;
    if (auto rejection = ReadAll(file, values)) return Reject(std::move(*rejection));
    file.loadedAtOpen = std::move(values);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(file), {}};
}

// "yyyyMMdd-HHmmss" of the local clock, to tell moved-aside saves apart.
std::string Stamp() {
    std::string stamp;
    for (char c : Time::LocalNow().ToText()) {
        if (c == ' ') stamp += '-';
        if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
    }
    return stamp;
}

bool IsFreeName(const fs::path& target) {
    if (Exists(target)) return false;
    for (std::string_view suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(target, suffix))) return false;
    }
    return true;
}

fs::path MoveAside(const fs::path& path) {
    const std::string base = path.native() + ".corrupt-" + Stamp();
    fs::path target = base;
    for (int counter = 2; !IsFreeName(target); ++counter) target = base + "-" + std::to_string(counter);

    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        throw StoreOpenError("store: cannot move the unreadable save " + Quoted(path) + " to " + Quoted(target) + ": " +
                             error.message());
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(path, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), error);
        // A stale -wal left beside a new save would be replayed into it.
        if (error) {
            throw StoreOpenError("store: cannot move " + Quoted(companion) + " away from the save " + Quoted(path) +
                                 ": " + error.message());
        }
    }
    return target;
}

void EnsureFolder(const fs::path& path) {
    const fs::path folder = path.parent_path();
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw StoreOpenError("store: cannot create the folder " + Quoted(folder) + " for the save " + Quoted(path) +
                             ": " + error.message());
    }
}

// The step that failed, or nullptr once the whole batch is committed.
const char* Apply(SaveFile& file, const StoreBatch& batch) {
    if (!Run(file.begin.get())) return "begin";
    if (batch.isDeleteAll && !Run(file.deleteAll.get())) return "delete all";
    for (std::string_view key : batch.deletedKeys) {
        BindText(file.deleteOne.get(), 1, key);
        if (!Run(file.deleteOne.get())) return "delete";
    }
    for (const StoreWrite& write : batch.writes) {
        BindWrite(file.upsert.get(), write);
        if (!Run(file.upsert.get())) return "write";
    }
    if (!Run(file.commit.get())) return "commit";
    return nullptr;
}

}  // namespace

struct SqliteStoreBackend::Connection {
    SaveFile file;
};

SqliteStoreBackend::OpenResult SqliteStoreBackend::Open(const fs::path& path) {
    EnsureFolder(path);
    const bool existed = Exists(path);
    std::error_code error;
    if (existed && !fs::is_regular_file(path, error)) {
        throw StoreOpenError("store: the save " + Quoted(path) + " is not a file");
    }
    const auto backendOver = [](SaveFile&& file) {
        auto connection = std::make_unique<Connection>(Connection{std::move(file)});
        return std::unique_ptr<SqliteStoreBackend>(new SqliteStoreBackend(std::move(connection)));
    };
    // A rejected attempt has closed its connection by now, so the file can be moved.
    OpenAttempt attempt = TryOpen(path);
    if (attempt.file) return {backendOver(std::move(*attempt.file)), std::nullopt};
    if (!existed) {
        throw StoreOpenError("store: cannot create the save " + Quoted(path) + ": " + attempt.rejection.reason);
    }
    if (attempt.rejection.isInUse) {
        throw StoreOpenError("store: the save " + Quoted(path) + " is in use: " + attempt.rejection.reason);
    }
    const fs::path movedTo = MoveAside(path);
    Log::Warning("store: the save " + Quoted(path) + " is unreadable (" + attempt.rejection.reason + "); moved it to " +
                 Quoted(movedTo) + " and started a fresh save");

    OpenAttempt fresh = TryOpen(path);
    if (!fresh.file) {
        throw StoreOpenError("store: cannot create the save " + Quoted(path) + ": " + fresh.rejection.reason);
    }
    return {backendOver(std::move(*fresh.file)), movedTo.string()};
}

SqliteStoreBackend::SqliteStoreBackend(std::unique_ptr<Connection> connection) : m_Connection(std::move(connection)) {}

SqliteStoreBackend::~SqliteStoreBackend() = default;

const fs::path& SqliteStoreBackend::Path() const {
    return m_Connection->file.path;
}

StoreValues SqliteStoreBackend::LoadAll() {
    SaveFile& file = m_Connection->file;
    // Read once at open already, to judge the file.
    if (file.loadedAtOpen) return *std::exchange(file.loadedAtOpen, std::nullopt);
    StoreValues values;
    if (auto rejection = ReadAll(file, values)) {
        throw std::runtime_error("store: cannot read the save " + Quoted(file.path) + ": " + rejection->reason);
    }
    return values;
}

bool SqliteStoreBackend::Commit(const StoreBatch& batch) {
    SaveFile& file = m_Connection->file;
    const char* failedStep = Apply(file, batch);
    if (!failedStep) {
        if (file.failedCommitsInARow > 0) {
            Log::Info("store: saving to " + Quoted(file.path) + " works again after " +
                      std::to_string(file.failedCommitsInARow) + " failed commits");
        }
        file.failedCommitsInARow = 0;
        return true;
    }
    // Read before the rollback replaces it.
    const std::string message = sqlite3_errmsg(file.db.get());
    if (!sqlite3_get_autocommit(file.db.get())) Run(file.rollback.get());
    // A full disk fails every retry; one line per run of failures keeps the log readable.
    if (file.failedCommitsInARow++ == 0) {
        Log::Error("store: commit to " + Quoted(file.path) + " failed at " + failedStep + " (" + message +
                   "); the changes stay pending and are retried");
    }
    return false;
}

}  // namespace engine
