#include "engine/store/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/store/SaveFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kSchemaVersion = 1;

// Kind numbers as they are written in save files: never renumber.
constexpr int kDiskInt = 0;
constexpr int kDiskFloat = 1;
constexpr int kDiskString = 2;
constexpr int kDiskDouble = 3;

// A float or a double keeps its bits in int_value: a REAL column turns -0 into 0 and cannot hold a
// NaN. Its float_value is only there for people reading the file with other tools.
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
    std::string lastFailure;
};

// Why the file at a path is not a save this game can use.
struct Rejection {
    enum class Kind {
        // Proven broken: not a database, malformed, failing the check, not our table. Moved aside.
        Damaged,
        // The file may be sound; the machine is not (full disk, I/O, memory, permissions, a newer
        // game's save). Never moved: the next start, with the fault gone, must find it.
        Unusable,
        // Another process holds it.
        InUse,
    };
    std::string reason;
    Kind kind = Kind::Damaged;
};

Rejection FromSqlite(sqlite3* db, std::string_view what) {
    const int code = sqlite3_errcode(db) & 0xff;
    Rejection::Kind kind = Rejection::Kind::Unusable;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) kind = Rejection::Kind::Damaged;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) kind = Rejection::Kind::InUse;
    return {std::string(what) + ": " + sqlite3_errmsg(db), kind};
}

// While the file is read and judged, a plain error is SQLite's complaint about its content (an
// unsupported file format in its header, a table or column that is not there); memory and I/O
// codes still say nothing about the file.
Rejection FromContentSqlite(sqlite3* db, std::string_view what) {
    Rejection rejection = FromSqlite(db, what);
    if ((sqlite3_errcode(db) & 0xff) == SQLITE_ERROR) rejection.kind = Rejection::Kind::Damaged;
    return rejection;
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
        sqlite3_bind_int(upsert, 3, portable::BitCast<int32_t>(*value));
        if (!std::isnan(*value)) sqlite3_bind_double(upsert, 4, *value);
    } else if (const double* value = std::get_if<double>(write.value)) {
        sqlite3_bind_int(upsert, 2, kDiskDouble);
        sqlite3_bind_int64(upsert, 3, portable::BitCast<int64_t>(*value));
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
            return portable::BitCast<float>(*bits);
        }
        case kDiskString:
            if (sqlite3_column_type(select, 4) == SQLITE_NULL) return std::nullopt;
            return ColumnText(select, 4);
        case kDiskDouble:
            if (sqlite3_column_type(select, 2) != SQLITE_INTEGER) return std::nullopt;
            return portable::BitCast<double>(sqlite3_column_int64(select, 2));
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
    if (result != SQLITE_DONE) return FromContentSqlite(file.db.get(), "cannot read the values");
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
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FromContentSqlite(db, "cannot read it");
    const std::string answer = ColumnText(check.get(), 0);
    if (answer != "ok") return Rejection{"failed the integrity check: " + answer};
    return std::nullopt;
}

// SQLite opens a file whose header asks for a newer writer (byte 18 above 2) and then refuses every
// write as "readonly": no SQLite ever wrote that, so it is damage, and every commit would fail.
std::optional<Rejection> CheckHeader(const fs::path& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::array<char, 20> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(header.data(), header.size())) return std::nullopt;
    if (std::string_view(header.data(), kMagic.size()) != kMagic) return std::nullopt;
    const int writeVersion = static_cast<unsigned char>(header[18]);
    if (writeVersion <= 2) return std::nullopt;
    return Rejection{"its header names an unknown file format (write version " + std::to_string(writeVersion) + ")"};
}

// An empty file becomes a new save; otherwise it must already be one of ours, in this version.
// `fileBytes` is the size the file had before SQLite touched it.
std::optional<Rejection> CheckSchema(sqlite3* db, uintmax_t fileBytes, bool& isNew) {
    const std::optional<int64_t> version = QueryInt(db, "PRAGMA user_version");
    const std::optional<int64_t> objectCount = QueryInt(db, "SELECT count(*) FROM sqlite_master");
    const std::optional<int64_t> pageCount = QueryInt(db, "PRAGMA page_count");
    if (!version || !objectCount || !pageCount) return FromContentSqlite(db, "cannot read its schema");
    isNew = *version == 0 && *objectCount == 0;
    // SQLite reads a file shorter than its header as an empty database and would write a new one
    // over it: whatever those bytes were, they were not an empty save.
    if (isNew && *pageCount == 0 && fileBytes > 0) {
        return Rejection{"too short to be a database (" + std::to_string(fileBytes) + " bytes)"};
    }
    if (isNew || *version == kSchemaVersion) return std::nullopt;
    return Rejection{"schema version " + std::to_string(*version) + " where this game reads " +
                     std::to_string(kSchemaVersion)};
}

std::optional<Rejection> Configure(sqlite3* db) {
#ifdef __EMSCRIPTEN__
    // In a browser the save lives in the page's memory and reaches IndexedDB as whole files after a
    // commit: a log beside it would be one more file to keep in step, and WAL's shared memory is not
    // there. A rollback journal keeps each commit atomic in the file alone.
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FromSqlite(db, "cannot set the journal mode");
    }
    return std::nullopt;
#else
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
#endif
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

uintmax_t FileBytes(const fs::path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// A path as an SQLite URI reads it: only '%', '?' and '#' are special.
std::string EscapeUriPath(const fs::path& path) {
    std::string escaped;
    for (char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            escaped += '%';
            escaped += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            escaped += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

enum class Access { ReadWrite, ReadOnly };

// Opens the connection; a rejection when even that failed.
std::optional<Rejection> Connect(SaveFile& file, Access access) {
    sqlite3* raw = nullptr;
    int opened = SQLITE_OK;
    if (access == Access::ReadWrite) {
        opened = sqlite3_open_v2(file.path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // Without a log beside it, nothing can be writing the file: reading it as immutable then
        // leaves no -wal or -shm behind. With one, it is read through the log like any reader.
        const bool hasLog = PathExists(WithSuffix(file.path, "-wal"));
        const std::string uri = "file:" + EscapeUriPath(file.path) + (hasLog ? "?mode=ro" : "?immutable=1");
        opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    file.db.reset(raw);
    if (!raw) return Rejection{"out of memory", Rejection::Kind::Unusable};
    if (opened != SQLITE_OK) return FromSqlite(raw, "cannot open");
    sqlite3_extended_result_codes(raw, 1);
    // Until the file is accepted, closing must not checkpoint: a rejected save stays as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::nullopt;
}

OpenAttempt TryOpen(const fs::path& path) {
    SaveFile file;
    file.path = path;
    const uintmax_t fileBytes = FileBytes(path);
    if (auto rejection = Connect(file, Access::ReadWrite)) return Reject(std::move(*rejection));
    sqlite3* db = file.db.get();
    // SQLite quietly falls back to reading a file it may not write; every commit would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Reject({"cannot write it: the file or its folder is read-only", Rejection::Kind::Unusable});
    }

    bool isNew = false;
    if (auto rejection = CheckIntegrity(db)) return Reject(std::move(*rejection));
    if (auto rejection = CheckHeader(path)) return Reject(std::move(*rejection));
    if (auto rejection = CheckSchema(db, fileBytes, isNew)) return Reject(std::move(*rejection));
    if (auto rejection = Configure(db)) return Reject(std::move(*rejection));
    if (isNew && sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Reject(FromSqlite(db, "cannot create the save table"));
    }
    if (!PrepareStatements(file)) return Reject(FromContentSqlite(db, "not the save table this game reads"));

    StoreValues values;
    if (auto rejection = ReadAll(file, values)) return Reject(std::move(*rejection));
    file.loadedAtOpen = std::move(values);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(file), {}};
}

void EnsureFolder(const fs::path& path) {
    const fs::path folder = path.parent_path();
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw StoreOpenError("store: cannot create the folder " + QuotedPath(folder) + " for the save " +
                             QuotedPath(path) + ": " + error.message());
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

// Why the open of `path` failed, as the error the caller sees.
[[noreturn]] void ThrowUnusable(const fs::path& path, const Rejection& rejection) {
    if (rejection.kind == Rejection::Kind::InUse) {
        throw StoreOpenError("store: the save " + QuotedPath(path) + " is in use: " + rejection.reason);
    }
    throw StoreOpenError("store: cannot open the save " + QuotedPath(path) + " (" + rejection.reason +
                         "); it was left as it is");
}

}  // namespace

struct SqliteStoreBackend::Connection {
    SaveFile file;
};

std::unique_ptr<SqliteStoreBackend> SqliteStoreBackend::Over(std::unique_ptr<Connection> connection) {
    return std::unique_ptr<SqliteStoreBackend>(new SqliteStoreBackend(std::move(connection)));
}

SqliteStoreBackend::OpenResult SqliteStoreBackend::Open(const fs::path& path, const SaveRestore::Settings& restore) {
    EnsureFolder(path);
    // Before anything reads the save: a restore stopped half way is finished or redone first.
    SaveRestore::Outcome recovered = SaveRestore::FinishInterrupted(path, restore);
    const bool existed = PathExists(path);
    std::error_code error;
    if (existed && !fs::is_regular_file(path, error)) {
        throw StoreOpenError("store: the save " + QuotedPath(path) + " is not a file");
    }
    // A rejected attempt has closed its connection by now, so the file can be moved.
    OpenAttempt attempt = TryOpen(path);
    if (attempt.file) {
        return {Over(std::make_unique<Connection>(Connection{std::move(*attempt.file)})),
                recovered.movedAsideTo ? recovered.movedAsideTo->string() : std::optional<std::string>(),
                std::move(recovered.restoredFrom)};
    }
    if (!existed) {
        throw StoreOpenError("store: cannot create the save " + QuotedPath(path) + ": " + attempt.rejection.reason);
    }
    if (attempt.rejection.kind != Rejection::Kind::Damaged) ThrowUnusable(path, attempt.rejection);

    std::optional<SaveBackups::Backup> restored =
        restore.backups ? SaveRestore::NewestGood(*restore.backups) : std::nullopt;
    const fs::path movedTo = restored ? *SaveRestore::PutInPlace(*restored, path, ".corrupt", restore)
                                      : SaveRestore::MoveAside(path, ".corrupt");
    if (restored) {
        Log::Warning("store: the save " + QuotedPath(path) + " is damaged (" + attempt.rejection.reason +
                     "); moved it to " + QuotedPath(movedTo) + " and started from the backup of " +
                     restored->date.ToText() + " (" + QuotedPath(restored->file) + ")");
    } else {
        Log::Warning("store: the save " + QuotedPath(path) + " is damaged (" + attempt.rejection.reason +
                     "); moved it to " + QuotedPath(movedTo) + " and started a fresh save" +
                     (restore.backups ? " (no good backup in " + QuotedPath(restore.backups->Folder()) + ")" : ""));
    }

    OpenAttempt fresh = TryOpen(path);
    if (!fresh.file) {
        throw StoreOpenError("store: cannot create the save " + QuotedPath(path) + ": " + fresh.rejection.reason);
    }
    return {Over(std::make_unique<Connection>(Connection{std::move(*fresh.file)})), movedTo.string(),
            std::move(restored)};
}

std::unique_ptr<SqliteStoreBackend> SqliteStoreBackend::OpenExisting(const fs::path& path) {
    if (!PathExists(path)) throw StoreOpenError("store: there is no save " + QuotedPath(path));
    OpenAttempt attempt = TryOpen(path);
    if (!attempt.file) ThrowUnusable(path, attempt.rejection);
    return Over(std::make_unique<Connection>(Connection{std::move(*attempt.file)}));
}

SqliteStoreBackend::Inspection SqliteStoreBackend::Inspect(const fs::path& path) {
    using State = Inspection::State;
    Inspection inspection;
    std::error_code error;
    if (!fs::exists(path, error)) {
        inspection.state = error ? State::Unusable : State::Missing;
        inspection.reason = error ? error.message() : "";
        return inspection;
    }
    if (!fs::is_regular_file(path, error)) return {State::Unusable, "not a file", {}};

    SaveFile file;
    file.path = path;
    const auto judged = [&inspection](const Rejection& rejection) {
        inspection.state = rejection.kind == Rejection::Kind::Damaged ? State::Damaged : State::Unusable;
        inspection.reason = rejection.reason;
        return inspection;
    };
    const uintmax_t fileBytes = FileBytes(path);
    if (auto rejection = Connect(file, Access::ReadOnly)) return judged(*rejection);
    sqlite3* db = file.db.get();
    bool isNew = false;
    if (auto rejection = CheckIntegrity(db)) return judged(*rejection);
    if (auto rejection = CheckHeader(path)) return judged(*rejection);
    if (auto rejection = CheckSchema(db, fileBytes, isNew)) return judged(*rejection);
    if (isNew) {
        // An empty database: what a save is before its first launch ends, holding nothing.
        inspection.state = State::Good;
        return inspection;
    }
    file.selectAll = Prepare(db, "SELECT key, kind, int_value, float_value, text_value FROM entries");
    if (!file.selectAll) return judged(FromContentSqlite(db, "not the save table this game reads"));
    if (auto rejection = ReadAll(file, inspection.values)) return judged(*rejection);
    inspection.state = State::Good;
    return inspection;
}

std::string_view SqliteStoreBackend::StateName(Inspection::State state) {
    switch (state) {
        case Inspection::State::Missing:
            return "missing";
        case Inspection::State::Good:
            return "good";
        case Inspection::State::Damaged:
            return "damaged";
        case Inspection::State::Unusable:
            return "unusable";
    }
    return "?";
}

SqliteStoreBackend::SqliteStoreBackend(std::unique_ptr<Connection> connection) : m_Connection(std::move(connection)) {}

SqliteStoreBackend::~SqliteStoreBackend() = default;

std::optional<std::string> SqliteStoreBackend::KeepBackup() {
    if (!m_Backups) return StoreBackend::KeepBackup();
    return m_Backups->Keep(*this);
}

const fs::path& SqliteStoreBackend::Path() const {
    return m_Connection->file.path;
}

StoreValues SqliteStoreBackend::LoadAll() {
    SaveFile& file = m_Connection->file;
    // Read once at open already, to judge the file.
    if (file.loadedAtOpen) return *std::exchange(file.loadedAtOpen, std::nullopt);
    StoreValues values;
    if (auto rejection = ReadAll(file, values)) {
        throw std::runtime_error("store: cannot read the save " + QuotedPath(file.path) + ": " + rejection->reason);
    }
    return values;
}

bool SqliteStoreBackend::Commit(const StoreBatch& batch) {
    SaveFile& file = m_Connection->file;
    const char* failedStep = Apply(file, batch);
    if (!failedStep) {
        if (file.failedCommitsInARow > 0) {
            Log::Info("store: saving to " + QuotedPath(file.path) + " works again after " +
                      std::to_string(file.failedCommitsInARow) + " failed commits");
        }
        file.failedCommitsInARow = 0;
        file.lastFailure.clear();
        return true;
    }
    // Read before the rollback replaces it.
    const std::string message = sqlite3_errmsg(file.db.get());
    if (!sqlite3_get_autocommit(file.db.get())) Run(file.rollback.get());
    file.lastFailure = "cannot save to " + QuotedPath(file.path) + " (" + message + ", at " + failedStep + ")";
    // A full disk fails every retry; one line per run of failures keeps the log readable.
    if (file.failedCommitsInARow++ == 0) {
        Log::Error("store: " + file.lastFailure + "; progress is not being saved, retrying");
    }
    return false;
}

std::string SqliteStoreBackend::FailureReason() const {
    const std::string& failure = m_Connection->file.lastFailure;
    return failure.empty() ? "cannot save to " + QuotedPath(m_Connection->file.path) : failure;
}

std::optional<std::string> SqliteStoreBackend::WriteCopy(const fs::path& destination) const {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(destination.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabasePtr copy(raw);
    if (!raw) return "out of memory";
    const auto failure = [&](std::string_view what) {
        return std::string(what) + " " + QuotedPath(destination) + ": " + sqlite3_errmsg(copy.get());
    };
    if (opened != SQLITE_OK) return failure("cannot open");
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", m_Connection->file.db.get(), "main");
    if (!backup) return failure("cannot start the copy to");
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) return failure("cannot copy the save to");
    // The copied header still says WAL; a copy at rest is one file, readable without a log.
    StatementPtr journal = Prepare(copy.get(), "PRAGMA journal_mode=DELETE");
    if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW || ColumnText(journal.get(), 0) != "delete") {
        return failure("cannot finish the copy");
    }
    journal.reset();
    if (sqlite3_close(copy.release()) != SQLITE_OK) return "cannot close the copy " + QuotedPath(destination);
    return std::nullopt;
}

}  // namespace engine
