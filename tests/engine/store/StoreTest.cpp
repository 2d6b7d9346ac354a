/*
 * Checks a key-value store that keeps changes in memory and hands them to its backend in commits,
 * by counting those commits and reading back what the backend holds. The fixture puts the store
 * over a memory backend and keeps a raw pointer to it, so a test can make commits fail or build a
 * second store from the committed data alone. The first tests drive the store directly, with times
 * they pass to EndOfFrame. The last group installs it as the current store and lets engine frames
 * and application events cause the commits.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStoreBackend.h"
#include "engine/store/Store.h"
#include "support/EngineFixture.h"

namespace {

using engine::MemoryStoreBackend;
using engine::Store;
using engine::StoreKind;
using Keys = std::vector<std::string>;

// A store over memory; `disk` is what a relaunch would find.
class StoreTest : public testsupport::EngineFixture {
protected:
    // The raw pointer is taken before the move, because backend is null afterwards. The store owns
    // the backend, so disk stays usable when the store is handed to Install but dangles once the
    // store is destroyed.
    StoreTest() {
        auto backend = std::make_unique<MemoryStoreBackend>();
        disk = backend.get();
        store = std::make_unique<Store>(std::move(backend));
    }
    // Dropping the installed store first keeps one test's data from showing up in the next through
    // Store::Get().
    void TearDown() override {
        Store::Install(nullptr);
        EngineFixture::TearDown();
    }

    // What the game sees after being killed now and launched again.
    std::unique_ptr<Store> Relaunch() const {
        // Each call builds a new store from the committed data, so pending changes of the running
        // store do not show in it.
        return std::make_unique<Store>(std::make_unique<MemoryStoreBackend>(disk->Committed()));
    }

    MemoryStoreBackend* disk = nullptr;
    std::unique_ptr<Store> store;
};

TEST_F(StoreTest, ReadsGiveTheCallersDefaultForAbsentKeysAndOtherKinds) {
    store->SetInt("coins", 7);
    store->SetFloat("speed", 1.5f);
    store->SetString("name", "Rex");
    // Each row reads one key as all three kinds. There is no conversion: "coins" holds the int 7,
    // so GetFloat gives the default -1 and not 7.
    struct Case {
        const char* key;
        int32_t intValue;
        float floatValue;
        std::string stringValue;
    };
    const Case cases[] = {
        {"coins", 7, -1.0f, "none"},
        {"speed", -1, 1.5f, "none"},
        {"name", -1, -1.0f, "Rex"},
        {"absent", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.intValue);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.floatValue);
        EXPECT_EQ(store->GetString(c.key, "none"), c.stringValue);
    }
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
}

TEST_F(StoreTest, WritingAnotherKindReplacesTheKindInMemoryAndOnDisk) {
    store->SetInt("slot", 1);
    store->SetString("slot", "one");
    EXPECT_EQ(store->KindOf("slot"), StoreKind::String);
    // The default comes back because the string replaced the int; the old 1 is not kept beside it.
    EXPECT_EQ(store->GetInt("slot", -1), -1);
    EXPECT_EQ(store->GetString("slot"), "one");

    store->SetFloat("slot", 2.5f);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->Keys(), Keys{"slot"});
    EXPECT_EQ(Relaunch()->KindOf("slot"), StoreKind::Float);
    EXPECT_EQ(Relaunch()->GetFloat("slot"), 2.5f);
    EXPECT_FALSE(store->KindOf("absent").has_value());
}

TEST_F(StoreTest, KeysAreSortedAndDeletesReachTheDiskAtTheNextCommit) {
    store->SetInt("c", 3);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_EQ(store->Keys(), (Keys{"a", "b", "c"}));
    ASSERT_TRUE(store->Flush());

    store->DeleteKey("b");
    // Deleting a key that was never set is allowed and leaves the others alone.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", -1), -1);
    EXPECT_TRUE(disk->Committed().contains("b")) << "deletes wait for the commit like writes";
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Relaunch()->Keys(), (Keys{"a", "c"}));

    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(disk->Committed().empty());
}

TEST_F(StoreTest, FrameCommitsComeAtMostEveryQuarterSecondAndOnlyWhenSomethingChanged) {
    store->SetInt("coins", 1);
    EXPECT_EQ(disk->CommitCount(), 0) << "writes never touch the disk themselves";
    // This commit at 10.0 starts the quarter second: 10.1 and 10.2 are too early, and 10.25 is
    // just enough, so the bound is inclusive.
    store->EndOfFrame(10.0);
    EXPECT_EQ(disk->CommitCount(), 1) << "nothing committed recently: the first dirty frame commits";

    store->SetInt("coins", 2);
    store->SetInt("gems", 5);
    store->EndOfFrame(10.1);
    store->EndOfFrame(10.2);
    EXPECT_EQ(disk->CommitCount(), 1);
    EXPECT_EQ(Relaunch()->GetInt("coins"), 1);

    store->EndOfFrame(10.25);
    EXPECT_EQ(disk->CommitCount(), 2) << "one commit carries everything of the quarter second";
    EXPECT_EQ(Relaunch()->GetInt("coins"), 2);
    EXPECT_EQ(Relaunch()->GetInt("gems"), 5);

    store->EndOfFrame(11.0);
    // Over a quarter second has passed since 10.25, so only the unchanged value can be what keeps
    // the count at 2.
    store->SetInt("coins", 2);
    store->EndOfFrame(12.0);
    EXPECT_EQ(disk->CommitCount(), 2) << "no change, or the same value again, costs no commit";
}

// The clock lambda captures nothing, so the value it reads has to live outside the test body.
double g_WallSeconds = 0.0;

// Frames of a headless tool pass far faster than the machine's clock: commits wait for both.
TEST_F(StoreTest, WithAWallClockFrameCommitsAlsoWaitForAQuarterSecondOfIt) {
    g_WallSeconds = 100.0;
    store->SpaceCommitsByWallClock([] { return g_WallSeconds; });
    store->SetInt("coins", 1);
    store->EndOfFrame(1.0);
    EXPECT_EQ(disk->CommitCount(), 1);

    store->SetInt("coins", 2);
    g_WallSeconds += 0.1;
    store->EndOfFrame(5.0);
    EXPECT_EQ(disk->CommitCount(), 1) << "seconds of game time, a tenth of a second of the machine's";
    // The machine's clock is now a quarter second past the last commit and game time 4.1 s past
    // it, so both waits are over.
    g_WallSeconds += 0.15;
    store->EndOfFrame(5.1);
    EXPECT_EQ(disk->CommitCount(), 2);

    store->SetInt("coins", 3);
    // Now the other clock holds back: a full second of the machine's time, but only 0.1 s from 5.1
    // to 5.2.
    g_WallSeconds += 1.0;
    store->EndOfFrame(5.2);
    EXPECT_EQ(disk->CommitCount(), 2) << "and real time is still asked for";
    store->EndOfFrame(5.35);
    EXPECT_EQ(disk->CommitCount(), 3);

    store->SetInt("coins", 4);
    EXPECT_TRUE(store->Flush()) << "a flush still commits at once";
    EXPECT_EQ(disk->CommitCount(), 4);
    store->SetInt("coins", 5);
    store->EndOfFrame(99.0);
    EXPECT_EQ(disk->CommitCount(), 4) << "and holds back the next frame commit by the wall clock too";
}

TEST_F(StoreTest, FlushCommitsAtOnceAndHoldsBackTheNextFrameCommit) {
    // With nothing pending a flush succeeds without touching the backend.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(disk->CommitCount(), 0);

    store->SetInt("coins", 1);
    store->EndOfFrame(4.0);
    // Flush takes no time, so the engine's real time is moved to make it count as done at 5.0.
    // Measured from the frame commit at 4.0, the frame at 5.1 would already commit.
    engine::Time::AdvanceRealTime(5.0);
    store->SetInt("coins", 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(disk->CommitCount(), 2);

    store->SetInt("coins", 3);
    store->EndOfFrame(5.1);
    EXPECT_EQ(disk->CommitCount(), 2) << "a flush counts as the last commit";
    store->EndOfFrame(5.25);
    EXPECT_EQ(disk->CommitCount(), 3);
}

TEST_F(StoreTest, DeleteAllAndTheWritesAfterItAreOneCommit) {
    store->SetInt("level", 3);
    store->SetString("name", "Rex");
    ASSERT_TRUE(store->Flush());

    // The delete and the writes after it must land together. Committed apart they would make the
    // count 3, and a kill between them would leave an empty save. "name" is not written again, so
    // it is gone.
    store->DeleteAll();
    store->SetInt("level", 4);
    store->SetInt("prestige", 1);
    store->EndOfFrame(0.1);
    ASSERT_TRUE(store->Flush());

    EXPECT_EQ(disk->CommitCount(), 2);
    EXPECT_EQ(Relaunch()->Keys(), (Keys{"level", "prestige"}));
    EXPECT_EQ(Relaunch()->GetInt("level"), 4);
}

TEST_F(StoreTest, AKilledGameFindsWhatWasCommittedAndNothingAfter) {
    store->SetInt("coins", 10);
    store->EndOfFrame(1.0);
    store->SetInt("coins", 11);
    store->SetString("new", "x");
    store->DeleteKey("coins");
    // Only 0.1 s after the commit at 1.0, so the overwrite, the new key and the delete are all
    // still pending when the game is killed.
    store->EndOfFrame(1.1);

    const std::unique_ptr<Store> relaunched = Relaunch();
    EXPECT_EQ(relaunched->GetInt("coins"), 10);
    EXPECT_FALSE(relaunched->HasKey("new"));
}

TEST_F(StoreTest, AFailedCommitKeepsTheOldSaveWholeAndIsRetriedAtTheCommitPace) {
    store->SetInt("level", 3);
    store->SetString("name", "Rex");
    ASSERT_TRUE(store->Flush());

    disk->SetFailing(true);
    store->DeleteAll();
    store->SetInt("level", 1);
    EXPECT_FALSE(store->Flush());
    // This attempt fails too, and a failed attempt also starts the wait: the retry is held at 1.1
    // and goes through at 1.25.
    store->EndOfFrame(1.0);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(disk->Committed().size(), 2u) << "never an emptied save";

    disk->SetFailing(false);
    store->EndOfFrame(1.1);
    EXPECT_TRUE(store->HasPendingChanges()) << "retries wait like any commit";
    store->EndOfFrame(1.25);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(Relaunch()->Keys(), Keys{"level"});
    EXPECT_EQ(Relaunch()->GetInt("level"), 1);
}

// A browser copies the save on to IndexedDB from this event: it must follow every commit that reached
// the backend, and only those.
TEST_F(StoreTest, CommittedIsRaisedAfterEachCommitThatWentThrough) {
    int raised = 0;
    const engine::EventToken token = Store::Committed().Add([&] {
        ++raised;
        EXPECT_EQ(Relaunch()->GetInt("level"), store->GetInt("level")) << "raised once the backend has it";
    });
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(raised, 0) << "nothing pending, nothing committed";
    store->SetInt("level", 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(raised, 1);
    disk->SetFailing(true);
    store->SetInt("level", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(raised, 1);
    disk->SetFailing(false);
    store->EndOfFrame(10.0);
    EXPECT_EQ(raised, 2);
    // The event is static and outlives the test, while the listener refers to locals, so it must
    // be removed before they go.
    Store::Committed().Remove(token);
}

TEST_F(StoreTest, ChangesThatCannotBeCommittedWhenTheStoreGoesAreLoggedAsLost) {
    store->SetInt("level", 3);
    disk->SetFailing(true);
    engine::LogCapture log;
    // The capture has to exist before the store is destroyed. From here on disk dangles, so only
    // the log is read.
    store.reset();
    EXPECT_EQ(log.CountContaining("the last changes were lost"), 1);
}

TEST_F(StoreTest, GetGivesTheInstalledStoreOrAFreshMemoryStore) {
    Store::Get().SetInt("headless", 1);
    // Without an installed store, repeated calls give the same memory store, so the value is still
    // there.
    EXPECT_EQ(Store::Get().GetInt("headless"), 1);

    // The address is taken before the move to show that Install keeps this very object.
    Store* installed = store.get();
    Store::Install(std::move(store));
    EXPECT_EQ(&Store::Get(), installed);
    EXPECT_FALSE(Store::Get().HasKey("headless"));
    Store::Get().SetInt("installed", 1);

    // The store that follows is empty: it has neither "installed" nor the earlier "headless".
    Store::Install(nullptr);
    EXPECT_TRUE(Store::Get().Keys().empty());
}

// Runs the store as the engine does. After SetUp the store member is null, so tests go through
// Store::Get(), while disk still points into the installed store.
class StoreEngineTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Connected before the store is installed: the hooks must find whichever store is current.
        connection = Store::ConnectToEngine();
        Store::Install(std::move(store));
    }
    void TearDown() override {
        // The hooks go first, so that no engine event reaches them while the fixture is being
        // taken down.
        connection.Disconnect();
        StoreTest::TearDown();
    }

    Store::EngineConnection connection;
};

TEST_F(StoreEngineTest, EndOfFrameCommitsAtTheQuarterSecondPaceOfRealTime) {
    Store::Get().SetInt("coins", 1);
    RunFrames(1);
    EXPECT_EQ(disk->CommitCount(), 1);

    Store::Get().SetInt("coins", 2);
    // 14 frames make about 0.233 s, just short of the quarter second.
    RunFrames(14);
    EXPECT_EQ(disk->CommitCount(), 1);
    RunFrames(1);
    EXPECT_EQ(disk->CommitCount(), 2) << "15 frames of 1/60 s make the quarter second";
}

TEST_F(StoreEngineTest, GoingToTheBackgroundAndQuittingCommitAtOnce) {
    RunFrames(1);
    Store::Get().SetInt("coins", 1);
    engine::Application::SetInBackground(true);
    EXPECT_EQ(disk->CommitCount(), 1);

    Store::Get().SetInt("coins", 2);
    engine::Application::SetInBackground(false);
    EXPECT_EQ(disk->CommitCount(), 1) << "coming back is no reason to commit";
    // No frame has run since the commit on going to the background, so this one shows that
    // quitting does not wait for the pace.
    engine::Application::Quit();
    EXPECT_EQ(disk->CommitCount(), 2);
}

TEST_F(StoreEngineTest, ADisconnectedStoreHearsNothing) {
    connection.Disconnect();
    {
        // Going out of scope disconnects as well.
        Store::EngineConnection temporary = Store::ConnectToEngine();
        EXPECT_TRUE(temporary.IsConnected());
    }
    Store::Get().SetInt("coins", 1);
    // Half a second of frames, more than a connected store would need to commit the change.
    RunFrames(30);
    engine::Application::SetInBackground(true);
    engine::Application::Quit();
    EXPECT_EQ(disk->CommitCount(), 0);
}

}  // namespace
