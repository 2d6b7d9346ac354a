/*
 * Tests the key-value store kept in an SQLite file, through Store and its backend and, where the
 * file itself matters, through a raw connection or plain byte writes. The usual path is to write
 * values, let the store go, and open the file again to see what was kept. Failures to open fall
 * into two groups: a file with unusable contents is moved aside and a fresh save starts, while
 * trouble with the machine, the path or another user of the file throws StoreOpenError and leaves
 * the file in place. A kill and a full disk are staged in child processes.
 */
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"
#include "support/EngineFixture.h"
#include "support/FaultInjection.h"

namespace {

namespace fs = std::filesystem;

using engine::SqliteStoreBackend;
using engine::Store;
using engine::StoreKind;
using Keys = std::vector<std::string>;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save as other programs see it: to inspect it, or to break it the ways the world can.
class RawDatabase {
public:
    // sqlite3_open makes the file if there is none, which is how the case with another program's
    // database gets its file.
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &m_Db); }
    ~RawDatabase() { sqlite3_close(m_Db); }
    // The object owns the handle; a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(m_Db);
    }
    // Gives the first column of the first row as text, so numbers are compared as "2" or "3". An
    // answer without a row and a NULL have texts of their own, to tell them from an empty string.
    std::string Query(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr);
        std::string answer = "<no row>";
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into answer before
            // sqlite3_finalize frees it.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text ? text : "<null>";
        }
        sqlite3_finalize(statement);
        return answer;
    }

private:
    sqlite3* m_Db = nullptr;
};

class SqliteStoreBackendTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards
        // holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The profile folder does not exist yet: opening makes it.
        savePath = folder / "profiles" / "player.save";
    }
    void TearDown() override {
        // The installed store is cleared before the folder with the saves is deleted.
        Store::Install(nullptr);
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }

    std::unique_ptr<Store> OpenStore() { return OpenStore(savePath); }
    std::unique_ptr<Store> OpenStore(const fs::path& path) {
        SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(path);
        // gtest evaluates the streamed part only when the check fails, so the optional is not
        // dereferenced while it is empty.
        EXPECT_FALSE(opened.movedAsideTo.has_value()) << *opened.movedAsideTo;
        return std::make_unique<Store>(std::move(opened.backend));
    }

    // Where the fixture's local clock (2026-01-15 12:00:00) sends an unreadable save.
    fs::path MovedAsidePath(const std::string& counter = "") const {
        // The counter is the "-2" added when the plain name is already taken in the same second.
        return WithSuffix(savePath, ".corrupt-20260115-120000" + counter);
    }

    fs::path folder;
    fs::path savePath;
};

TEST_F(SqliteStoreBackendTest, CommittedValuesSurviveAReopenInAVersionedWalFile) {
    {
        std::unique_ptr<Store> store = OpenStore();
        store->SetInt("coins", 120);
        store->SetFloat("speed", 1.5f);
        store->SetString("name", "Rex");
        store->SetInt("gone", 1);
        // Committed as a number and later set as text: the reopened store must show one entry of
        // the new kind, not the old one or both.
        store->SetInt("slot", 1);
        ASSERT_TRUE(store->Flush());
        // Already committed by the flush, so the deletion itself has to reach the file.
        store->DeleteKey("gone");
        store->SetString("slot", "now text");
        // No flush: a store that goes away commits what is pending.
    }
    std::unique_ptr<Store> store = OpenStore();
    EXPECT_EQ(store->Keys(), (Keys{"coins", "name", "slot", "speed"}));
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
    EXPECT_EQ(store->GetString("name"), "Rex");
    EXPECT_EQ(store->KindOf("slot"), StoreKind::String);
    EXPECT_EQ(store->GetString("slot"), "now text");

    RawDatabase raw(savePath);
    // WAL mode is recorded in the file, so another connection sees it too.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    // The schema version. The broken saves further down set it to 0 and 2, and both are refused.
    EXPECT_EQ(raw.Query("PRAGMA user_version"), "1");
}

TEST_F(SqliteStoreBackendTest, NumbersComeBackBitForBit) {
    const std::vector<float> floats = {
        0.0f,
        -0.0f,
        0.1f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0xffc12345u),  // a negative NaN with a payload
    };
    // The ends of the int32 range, next to which the case int_out_of_range below puts a value that
    // no longer fits.
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const std::vector<double> doubles = {
        -0.0,
        0.1,
        123456789.12345678,  // more digits than the 15 a text of the culture keeps
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::infinity(),
        std::bit_cast<double>(0xfff8000000012345ull),  // a negative NaN with a payload
    };
    {
        std::unique_ptr<Store> store = OpenStore();
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < doubles.size(); ++i) store->SetDouble("d" + std::to_string(i), doubles[i]);
    }
    {
        std::unique_ptr<Store> store = OpenStore();
        for (size_t i = 0; i < floats.size(); ++i) {
            // Compared as bits, because a NaN is not equal to itself and -0 equals 0. The fallback
            // 42 is in none of the lists, so a lost key fails too.
            EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 42.0f)),
                      std::bit_cast<uint32_t>(floats[i]))
                << "float " << i;
        }
        for (size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
        }
        for (size_t i = 0; i < doubles.size(); ++i) {
            // A double has a kind of its own; kept as a float it would lose digits.
            EXPECT_EQ(store->KindOf("d" + std::to_string(i)), StoreKind::Double);
            EXPECT_EQ(std::bit_cast<uint64_t>(store->GetDouble("d" + std::to_string(i), 42.0)),
                      std::bit_cast<uint64_t>(doubles[i]))
                << "double " << i;
        }

        // f0 holds +0, and == calls the two zeros equal. A store that skipped equal values that
        // way would drop this change.
        store->SetFloat("f0", -0.0f);
        EXPECT_TRUE(store->HasPendingChanges()) << "-0 is another value than 0";
    }
    // The store of the scope above committed -0 when it went away, so a new one must read the sign
    // back.
    EXPECT_TRUE(std::signbit(OpenStore()->GetFloat("f0")));
}

TEST_F(SqliteStoreBackendTest, KeysAndTextKeepEveryByte) {
    // Keys and texts that go wrong when handled carelessly: quotes break SQL put together from
    // strings, and a zero byte ends a C string. The text with the zero is built with its length of
    // 3 for that reason; without it the literal would stop after "a".
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"with space", " padded text "},
        {"café", "crème brûlée"},
        {"映画館", "チケット"},
        {"🎬 ticket", "🍿"},
        {"", "empty key"},
        {"quote'\"; DROP TABLE entries; --", "still here"},
        {"nul", std::string("a\0b", 3)},
        {"empty", ""},
        {"long", std::string(100000, 'x')},
    };
    {
        std::unique_ptr<Store> store = OpenStore();
        for (const auto& [key, text] : entries) store->SetString(key, text);
    }
    std::unique_ptr<Store> store = OpenStore();
    // Equal counts show that no two keys were merged, the empty key included.
    EXPECT_EQ(store->Keys().size(), entries.size());
    for (const auto& [key, text] : entries) {
        EXPECT_EQ(store->KindOf(key), StoreKind::String) << key;
        // The fallback "absent" tells a stored empty text from a key that was lost.
        EXPECT_EQ(store->GetString(key, "absent"), text) << key;
    }
}

TEST_F(SqliteStoreBackendTest, AKilledProcessLeavesWhatItFlushedAndNothingAfter) {
    // Forked before any store is open, since an SQLite connection must not be carried over a fork.
    // The child opens its own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Store store(std::move(SqliteStoreBackend::Open(savePath).backend));
        store.SetInt("coins", 50);
        store.SetString("name", "Rex");
        // _exit ends the child without running the test program's own clean-up a second time; code
        // 2 says that the flush failed.
        if (!store.Flush()) _exit(2);
        store.SetInt("coins", 51);
        store.SetInt("unflushed", 1);
        // A frame of 0.1 s passes with changes pending, and the checks below expect that it did
        // not commit them.
        store.EndOfFrame(0.1);
        // Killed mid-game: no destructor, no close, no checkpoint.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other end, such as exit code 2 or 3, means the child was not killed at the intended
    // point, and the checks after it would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    EXPECT_TRUE(fs::exists(WithSuffix(savePath, "-wal"))) << "the commit should still be in the log only";

    // This open reads the commit back from the log: 50 was flushed, while 51 existed only in the
    // killed process.
    std::unique_ptr<Store> store = OpenStore();
    EXPECT_EQ(store->GetInt("coins"), 50);
    EXPECT_EQ(store->GetString("name"), "Rex");
    EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(SqliteStoreBackendTest, AFailedCommitRollsBackLogsOnceAndIsRetried) {
    std::unique_ptr<Store> store = OpenStore();
    store->SetInt("level", 3);
    store->SetString("name", "Rex");
    ASSERT_TRUE(store->Flush());

    RawDatabase raw(savePath);
    // Fails the batch at its last write, after the reset already ran inside the transaction.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    // From here the batch is a reset and two writes. The write of "level" may succeed before
    // "poison" is refused, so only a rollback of the whole batch keeps the old rows.
    store->DeleteAll();
    store->SetInt("level", 1);
    store->SetInt("poison", 1);

    engine::LogCapture log;
    EXPECT_FALSE(store->Flush());
    // The second try fails the same way but must not add a line to the log.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.CountContaining("disk says no"), 1) << "one line per run of failures";
    EXPECT_TRUE(log.Contains(savePath.string()));
    EXPECT_TRUE(log.Contains("progress is not being saved"));
    EXPECT_TRUE(store->HasPendingChanges());
    // The two rows of the first flush are both back, and level is 3 again, not 1.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM entries"), "2");
    EXPECT_EQ(raw.Query("SELECT int_value FROM entries WHERE key = 'level'"), "3");

    raw.Exec("DROP TRIGGER refuse");
    // The pending batch is tried again as it was, without being set anew.
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(log.Contains("works again"));
    store.reset();
    // "name" is gone, so the reset was retried together with the two writes.
    EXPECT_EQ(OpenStore()->Keys(), (Keys{"level", "poison"}));
}

struct BrokenSave {
    const char* name;
    // Called with the path of a save that does not exist yet, in a folder that does; it leaves the
    // broken files there.
    std::function<void(const fs::path&)> breakSave;
};

// gtest finds this overload by argument lookup and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const BrokenSave& broken, std::ostream* out) {
    *out << broken.name;
}

class SqliteBrokenSaveTest : public SqliteStoreBackendTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(SqliteBrokenSaveTest, IsMovedAsideWithItsCompanionsAndAFreshSaveStarts) {
    fs::create_directories(savePath.parent_path());
    GetParam().breakSave(savePath);
    // Everything is read before Open, which moves the files away from these names.
    const std::string brokenBytes = ReadFile(savePath);
    const bool hadWal = fs::exists(WithSuffix(savePath, "-wal"));
    const std::string walBytes = ReadFile(WithSuffix(savePath, "-wal"));
    const bool hadShm = fs::exists(WithSuffix(savePath, "-shm"));

    engine::LogCapture log;
    SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::Open(savePath);

    ASSERT_EQ(opened.movedAsideTo, MovedAsidePath().string());
    EXPECT_EQ(ReadFile(MovedAsidePath()), brokenBytes) << "moved, never rewritten";
    if (hadWal) {
        EXPECT_EQ(ReadFile(WithSuffix(MovedAsidePath(), "-wal")), walBytes);
        // The fresh save may have a log of its own, but not the old one, which belongs to other
        // contents.
        EXPECT_NE(ReadFile(WithSuffix(savePath, "-wal")), walBytes) << "an old log beside a fresh save";
    }
    // Only its presence is checked: the -shm file is an index that SQLite rebuilds, so its bytes
    // may change.
    EXPECT_TRUE(!hadShm || fs::exists(WithSuffix(MovedAsidePath(), "-shm")));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The closing quote matters: the path put aside begins with the same text, and without the
    // quote it would match here as well.
    EXPECT_NE(log.Lines()[0].find(savePath.string() + "'"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(MovedAsidePath().string()), std::string::npos) << log.Lines()[0];

    Store store(std::move(opened.backend));
    EXPECT_TRUE(store.Keys().empty());
    // The fresh save has to take commits, not merely open.
    store.SetInt("coins", 1);
    EXPECT_TRUE(store.Flush());
}

// Writes a real save, then lets `tamper` change it behind the game's back.
std::function<void(const fs::path&)> TamperedSave(std::string tamper) {
    return [tamper](const fs::path& path) {
        {
            Store store(std::move(SqliteStoreBackend::Open(path).backend));
            // 300 texts of 100 bytes are at least 30000 bytes, so the save spans several pages and
            // the damage at byte 12388 below falls inside it.
            for (int i = 0; i < 300; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
        }
        // The store is closed by now, and the temporary connection closes at the end of this
        // statement, so Open later meets a save at rest.
        RawDatabase(path).Exec(tamper);
    };
}

// 5000000000 is beyond the int32 maximum of 2147483647, so that row has a known kind but no valid
// value. The function at the end names the runs after their cases, which is why the names keep to
// letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteBrokenSaveTest,
    ::testing::Values(
        BrokenSave{"garbage_with_stray_companions",
                   [](const fs::path& path) {
                       std::string garbage;
                       // 500 times 11 characters are 5500 bytes, far more than SQLite's 100-byte
                       // header, so this is not just another file that is too short.
                       for (int i = 0; i < 500; ++i) garbage += "not a save ";
                       WriteFile(path, garbage);
                       WriteFile(WithSuffix(path, "-wal"), "stray log");
                       WriteFile(WithSuffix(path, "-shm"), "stray index");
                   }},
        BrokenSave{"damaged_page",
                   [](const fs::path& path) {
                       // Leaving WAL mode puts all content into the one file, so the bytes changed
                       // next are the ones SQLite will read.
                       TamperedSave("PRAGMA journal_mode=DELETE")(path);
                       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                       // Byte 3 * 4096 + 100 = 12388 lies in the fourth page, given SQLite's
                       // default page size of 4096. The header in the first page stays whole, so
                       // only a check of the contents can find the damage.
                       file.seekp(3 * 4096 + 100);
                       file << std::string(2000, '\xab');
                   }},
        BrokenSave{"another_programs_database",
                   [](const fs::path& path) { RawDatabase(path).Exec("CREATE TABLE notes (text TEXT)"); }},
        BrokenSave{"one_byte", [](const fs::path& path) { WriteFile(path, "x"); }},
        BrokenSave{"newer_schema_version", TamperedSave("PRAGMA user_version = 2")},
        BrokenSave{"older_schema_version", TamperedSave("PRAGMA user_version = 0")},
        BrokenSave{"header_asking_for_a_newer_writer",
                   [](const fs::path& path) {
                       TamperedSave("PRAGMA journal_mode=DELETE")(path);
                       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                       // SQLite would open it and refuse every commit as read-only.
                       file.seekp(18);
                       // Byte 18 of the header is the write version: 1 stands for a rollback
                       // journal, 2 for WAL, and 3 is one more than SQLite knows.
                       file << '\x03';
                   }},
        BrokenSave{"unsupported_format_in_header",
                   [](const fs::path& path) {
                       TamperedSave("PRAGMA journal_mode=DELETE")(path);
                       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                       // The schema format number: SQLite knows 1 to 4.
                       file.seekp(47);
                       // The number takes four bytes from offset 44, highest first, so byte 47 is
                       // the lowest and the value becomes 5.
                       file << '\x05';
                   }},
        BrokenSave{"missing_table", TamperedSave("DROP TABLE entries")},
        BrokenSave{"unknown_kind", TamperedSave("UPDATE entries SET kind = 7 WHERE key = 'key 3'")},
        BrokenSave{"int_out_of_range",
                   TamperedSave("UPDATE entries SET kind = 0, int_value = 5000000000 WHERE key = 'key 3'")}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.name); });

using testsupport::ExitCodeInChild;
using testsupport::LimitFileSize;

// Searches all levels below the folder and gives an empty path if nothing was put aside.
fs::path FindMovedAside(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return entry.path();
    }
    return {};
}

// The file may be sound; the machine is not. The next start, with the fault gone, must find it.
TEST_F(SqliteStoreBackendTest, ASaveThatCannotBeUsedIsAnErrorAndEveryFileStays) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakMachine;
        // In a child process whose file writes are limited; otherwise in this one.
        std::optional<rlim_t> fileSizeLimit;
    };
    // A folder under the log's name keeps SQLite from opening a log there. The limit of 16384
    // bytes is less than the 30000 bytes of text in the save, which stands for a disk without
    // room.
    const Case cases[] = {
        {"log is a folder", [](const fs::path& path) { fs::create_directory(WithSuffix(path, "-wal")); }, {}},
        {"disk full at start", [](const fs::path&) {}, 16 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is also its folder, and the last loop of the test finds the saves again
        // by these names.
        const fs::path path = folder / c.name / "player.save";
        fs::create_directories(path.parent_path());
        {
            Store store(std::move(SqliteStoreBackend::Open(path).backend));
            for (int i = 0; i < 300; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
        }
        c.breakMachine(path);
        const std::string bytes = ReadFile(path);

        // Returns a code instead of using EXPECT, because it may run in a child process, from
        // which only the exit code comes back.
        const auto open = [&path] {
            try {
                SqliteStoreBackend::Open(path);
            } catch (const engine::StoreOpenError& error) {
                const std::string message = error.what();
                return message.find("'" + path.string() + "'") != std::string::npos ? 0 : 3;
            }
            return 1;
        };
        if (c.fileSizeLimit) {
            EXPECT_EQ(ExitCodeInChild([&] {
                          // Set inside the child, so this process can still write its files
                          // afterwards.
                          LimitFileSize(*c.fileSizeLimit);
                          return open();
                      }),
                      0)
                << "0 refused naming the path, 1 opened, 3 refused without the path";
        } else {
            EXPECT_EQ(open(), 0) << "0 refused naming the path, 1 opened, 3 refused without the path";
        }
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(FindMovedAside(folder), fs::path());
    }
    // With the disk free again, nothing was lost.
    fs::remove(WithSuffix(folder / "log is a folder" / "player.save", "-wal"));
    // All 300 keys must be back in both saves, and OpenStore also checks that neither was moved
    // aside.
    for (const char* name : {"log is a folder", "disk full at start"}) {
        EXPECT_EQ(OpenStore(folder / name / "player.save")->Keys().size(), 300u) << name;
    }
}

TEST_F(SqliteStoreBackendTest, ASecondBrokenSaveInTheSameSecondGetsACounter) {
    fs::create_directories(savePath.parent_path());
    // The two saves differ in their byte, so the last check can tell that the first one was not
    // overwritten.
    WriteFile(savePath, std::string(4096, '\x01'));
    ASSERT_EQ(SqliteStoreBackend::Open(savePath).movedAsideTo, MovedAsidePath().string());
    WriteFile(savePath, std::string(4096, '\x02'));
    // The fixture's clock has not moved, so the plain name is the same again and already taken.
    // The result of the first open is gone by now, and its connection with it.
    ASSERT_EQ(SqliteStoreBackend::Open(savePath).movedAsideTo, MovedAsidePath("-2").string());
    EXPECT_EQ(ReadFile(MovedAsidePath()), std::string(4096, '\x01'));
}

TEST_F(SqliteStoreBackendTest, ASaveInUseByAnotherProcessIsLeftAlone) {
    // The temporary store commits the value as it goes away at the end of this line, which leaves
    // a sound save.
    OpenStore()->SetInt("coins", 1);
    RawDatabase other(savePath);
    other.Exec("PRAGMA locking_mode = EXCLUSIVE");
    // The lock is held until "other" is closed at the end of the test, so it is in force while
    // Open tries.
    other.Exec("BEGIN EXCLUSIVE");

    // A locked save says nothing about its contents, so it must not be treated like a damaged one
    // and moved aside.
    EXPECT_THROW(SqliteStoreBackend::Open(savePath), engine::StoreOpenError);
    EXPECT_FALSE(fs::exists(MovedAsidePath()));
}

TEST_F(SqliteStoreBackendTest, OpeningWhereNoSaveCanBeMadeThrowsNamingThePath) {
    fs::create_directories(savePath.parent_path());
    struct Case {
        const char* name;
        fs::path path;
    };
    // An ordinary file where the path needs a folder, so the save's folder cannot be made.
    WriteFile(folder / "a file", "");
    fs::create_directories(folder / "a folder");
    const Case cases[] = {
        {"folder is a file", folder / "a file" / "player.save"},
        {"save is a folder", folder / "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SqliteStoreBackend::Open(c.path);
            ADD_FAILURE() << "opened";
        } catch (const engine::StoreOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(fs::is_directory(folder / "a folder")) << "never moved aside";
}

TEST_F(SqliteStoreBackendTest, AReadOnlyFolderThrowsNamingThePath) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
    fs::create_directories(savePath.parent_path());
    // Reading and entering stay allowed; what is missing is the right to create a file in the
    // folder.
    fs::permissions(savePath.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(
        {
            try {
                SqliteStoreBackend::Open(savePath);
            } catch (const engine::StoreOpenError& error) {
                EXPECT_NE(std::string(error.what()).find(savePath.string()), std::string::npos);
                // Thrown on after the message is checked, so that EXPECT_THROW still sees the
                // exception and its type.
                throw;
            }
        },
        engine::StoreOpenError);
    // Given back before TearDown, since nothing inside a folder can be deleted without the right
    // to write to it.
    fs::permissions(savePath.parent_path(), fs::perms::owner_all);
}

}  // namespace
