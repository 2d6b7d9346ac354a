/*
 * Runs a real SaveManager in the fixture's scene and checks both what it answers and what it
 * leaves in the store. Save() gives the tests raw access to keys and value kinds, past the
 * manager, and Backend() shows what has been committed. Dates come from the fixture's clock, which
 * starts at 2026-01-15 12:00:00 and moves when a test advances it, so spans can be compared
 * exactly. Bad stored data matters as much as good: the tests write odd values straight into the
 * store and expect a usable answer.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "support/GameFixture.h"

namespace {

using game::ECurrency;
using game::SaveManager;

// Adds a new SaveManager to the scene for each test. m_Save is a plain pointer into that scene, so
// it is good only as long as the object named "save" lives.
class SaveManagerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_Save = &GetScene().CreateObject("save").AddComponent<SaveManager>();
    }
    SaveManager& Manager() { return *m_Save; }

private:
    SaveManager* m_Save = nullptr;
};

TEST_F(SaveManagerTest, AFreshStoreReadsAsANewPlayer) {
    EXPECT_EQ(Manager().GetCurrencyAmount(ECurrency::PrimacyCurrency), 0.0);
    EXPECT_EQ(Manager().GetPrestigeLevel(), 0);
    // An absent key reads as level 0 and as locked, whereas the three options below read as on
    // when absent.
    EXPECT_EQ(Manager().GetCurrentLevel("Parking_Slot_0"), 0);
    EXPECT_FALSE(Manager().IsUnlock("CinemaRoomZone_1"));
    EXPECT_TRUE(Manager().IsHapticActive());
    EXPECT_TRUE(Manager().IsSoundActive());
    EXPECT_TRUE(Manager().IsMusicActive());
    EXPECT_FALSE(Manager().AlreadyConnect());
    // With no date stored, the last connection falls back to the current time, so the span since
    // then is zero and a new player is owed nothing.
    EXPECT_EQ(Manager().GetDiffTimeSpan().TotalSeconds(), 0.0);
    EXPECT_EQ(Manager().GetLastConnectionDate(), engine::Time::LocalNow());
    EXPECT_EQ(Manager().GetCurrentTotalTime(), 0.0f);
    EXPECT_EQ(Manager().GetCurrentTimerStackBonus(), 0.0f);
    EXPECT_TRUE(Save().Keys().empty()) << "reading writes nothing";
}

TEST_F(SaveManagerTest, PrestigeLevelStaysWithinTheLadder) {
    struct Case {
        int stored;
        int read;
    };
    // The raw value goes in past the manager, so the clamp to 0..4 is seen on reading: -3 reads as
    // 0 and 99 as 4, while 2 and 4 pass unchanged.
    for (const Case c : {Case{-3, 0}, Case{2, 2}, Case{4, 4}, Case{99, 4}}) {
        Save().SetInt("prestige_level", c.stored);
        EXPECT_EQ(Manager().GetPrestigeLevel(), c.read) << c.stored;
    }
    Save().SetInt("prestige_level", 3);
    // From 3 the first increment stores 4, and the second leaves the stored value at 4 instead of
    // relying on the clamp when reading.
    Manager().IncrementPrestige();
    EXPECT_EQ(Save().GetInt("prestige_level"), 4);
    Manager().IncrementPrestige();
    EXPECT_EQ(Save().GetInt("prestige_level"), 4) << "the last level cannot be passed";
}

TEST_F(SaveManagerTest, ResetKeepsOnlyTheLevelTheOptionsTheMarkAndTheDate) {
    Save().SetInt("prestige_level", 2);
    Manager().SetHapticActive(false);
    // Off is the opposite of what a missing key reads as, so finding sound still off after the
    // reset proves that the choice was kept and not defaulted.
    Manager().SetSoundActive(false);
    Manager().SetMusicActive(true);
    Manager().SaveCurrencyAmount(ECurrency::PrimacyCurrency, 5000.0);
    Manager().SaveCurrentLevel("Parking_Slot_0", 7);
    Manager().Unlock("CinemaRoomZone_1");
    // Written directly, so the reset must also drop a key that did not come through the manager.
    Save().SetInt("DID_TUTO", 1);
    Manager().AddCurrentTotalTime(42.0f);
    // One hour on, the date left by Reset has to read 13:00:00, the moment of the reset and not
    // the start of the test.
    GetClock().AdvanceSeconds(3600);

    Manager().Reset();

    // The comparison includes the order of the keys: capitals sort before small letters, so
    // last_dateTime and prestige_level come at the end.
    EXPECT_EQ(Save().Keys(), (std::vector<std::string>{"NEW_PRESTIGE", "OPTION_HAPTIC", "OPTION_MUSIC", "OPTION_SOUND",
                                                       "last_dateTime", "prestige_level"}));
    EXPECT_EQ(Save().GetInt("NEW_PRESTIGE"), 1);
    EXPECT_EQ(Save().GetInt("prestige_level"), 2);
    EXPECT_EQ(Save().GetInt("OPTION_HAPTIC"), 0);
    EXPECT_FALSE(Manager().IsSoundActive());
    EXPECT_TRUE(Manager().IsMusicActive());
    EXPECT_EQ(Save().GetString("last_dateTime"), "2026-01-15 13:00:00");
    EXPECT_EQ(Manager().GetCurrencyAmount(ECurrency::PrimacyCurrency), 0.0);
}

TEST_F(SaveManagerTest, AfterTheResetTheOldSceneWritesNothingNotEvenARoomPurchaseOrAFlush) {
    Manager().Reset();
    // Counted after Reset, so that a commit made by the reset itself does not enter the
    // comparison.
    const int commits = Backend().CommitCount();
    Manager().SaveRoomPurchaseDate("CINE_BOUGHT_1", engine::Time::LocalNow());
    // Saving a level normally commits at once, so an unchanged commit count shows that this direct
    // path is closed too, not just the batched one.
    Manager().SaveCurrentLevel("Parking_Slot_0", 7);
    Manager().Flush();
    EXPECT_FALSE(Manager().HasRoomPurchase("CINE_BOUGHT_1"));
    EXPECT_EQ(Manager().GetCurrentLevel("Parking_Slot_0"), 0);
    EXPECT_EQ(Backend().CommitCount(), commits);
}

TEST_F(SaveManagerTest, ARoomPurchaseDateReadsBackAndBadTextReadsAsNone) {
    Manager().SaveRoomPurchaseDate("CINE_BOUGHT_0", engine::Time::LocalNow());
    EXPECT_TRUE(Manager().HasRoomPurchase("CINE_BOUGHT_0"));
    EXPECT_EQ(Manager().GetRoomPurchaseDate("CINE_BOUGHT_0"), engine::Time::LocalNow());
    Save().SetString("CINE_BOUGHT_1", "yesterday");
    // Having a purchase depends on the key being there, not on its text. A caller can therefore
    // see a bought room with no readable date and must handle the empty optional.
    EXPECT_TRUE(Manager().HasRoomPurchase("CINE_BOUGHT_1"));
    EXPECT_EQ(Manager().GetRoomPurchaseDate("CINE_BOUGHT_1"), std::nullopt);
}

TEST_F(SaveManagerTest, AmountsAreStoredAsGeneralNumericText) {
    struct Case {
        double amount;
        const char* text;
        double readBack;
    };
    // Text keeps 15 significant digits, so reading back can lose the tail: 123456789012345678
    // returns as 1.23456789012346e17, and 0.1 + 0.2, which is slightly above 0.3 in binary, is
    // stored as "0.3". At 1e15 the text has already changed to exponent form.
    for (const Case c : {Case{0.0, "0", 0.0}, Case{1234.5, "1234.5", 1234.5}, Case{-20.0, "-20", -20.0},
                         Case{123456789012345678.0, "1.23456789012346E+17", 1.23456789012346e17},
                         Case{1e15, "1E+15", 1e15}, Case{0.1 + 0.2, "0.3", 0.3}}) {
        Manager().SaveCurrencyAmount(ECurrency::PrimacyCurrency, c.amount);
        EXPECT_EQ(Save().GetString("0"), c.text);
        EXPECT_EQ(Manager().GetCurrencyAmount(ECurrency::PrimacyCurrency), c.readBack) << c.text;
    }
}

// Progress moves with every coin, so it is kept as a number; saves that kept it as text still load.
TEST_F(SaveManagerTest, MissionProgressIsANumberAndOldTextProgressStillReads) {
    // The fraction .125 is exact in binary, so the comparison can be exact. A float could not hold
    // this number, as its whole part alone needs 27 bits.
    Manager().SaveMissionProgress("Mission_Gold_3", 123456789.125);
    EXPECT_EQ(Save().KindOf("Mission_Gold_3"), engine::StoreKind::Double);
    EXPECT_EQ(Manager().GetMissionProgress("Mission_Gold_3"), 123456789.125);

    Save().SetString("Mission_Gold_4", "2500.75");
    EXPECT_EQ(Manager().GetMissionProgress("Mission_Gold_4"), 2500.75) << "an older save's text";
    // Unreadable progress gives 0, the same answer as a mission that was never saved.
    Save().SetString("Mission_Gold_4", "lots");
    EXPECT_EQ(Manager().GetMissionProgress("Mission_Gold_4"), 0.0);
    EXPECT_EQ(Manager().GetMissionProgress("Mission_Absent"), 0.0);
}

TEST_F(SaveManagerTest, TextThatDoesNotParseReadsAsAbsent) {
    // The whole text has to be a number: the leading 12 is not salvaged, and the amount reads as
    // 0.
    Save().SetString("0", "12,5 coins");
    EXPECT_EQ(Manager().GetCurrencyAmount(ECurrency::PrimacyCurrency), 0.0);
    Save().SetString("0", " 100");
    EXPECT_EQ(Manager().GetCurrencyAmount(ECurrency::PrimacyCurrency), 100.0) << "surrounding spaces are allowed";

    // The key exists, so the player counts as having connected before, but the unreadable date
    // falls back to now and gives a zero span.
    Save().SetString("last_dateTime", "15/01/2026 11:00");
    EXPECT_TRUE(Manager().AlreadyConnect());
    EXPECT_EQ(Manager().GetLastConnectionDate(), engine::Time::LocalNow());
    EXPECT_EQ(Manager().GetDiffTimeSpan().TotalSeconds(), 0.0);
}

TEST_F(SaveManagerTest, TimeSinceTheLastConnectionFollowsTheClockBothWays) {
    Manager().SetLastConnectionDate();
    GetClock().AdvanceSeconds(90 * 60);
    EXPECT_DOUBLE_EQ(Manager().GetDiffTimeSpan().TotalMinutes(), 90.0);
    // Two hours back from 90 minutes ahead leaves the clock 30 minutes before the stored date. The
    // span is not clamped at zero, so callers have to expect negative values.
    GetClock().AdvanceSeconds(-2 * 3600);
    EXPECT_DOUBLE_EQ(Manager().GetDiffTimeSpan().TotalMinutes(), -30.0) << "a clock set back gives a negative span";
}

TEST_F(SaveManagerTest, AnAbsenceCountsFromTheLaterOfTheDepartureAndTheLastSignOfLife) {
    // A null text means that the key is not written. The absence is now minus the later of the two
    // dates: with 10:00 and 11:59 stored it is 1 minute, while the span since departure stays 120.
    struct Case {
        const char* departure;
        const char* seen;
        double absenceMinutes;
        double sinceDepartureMinutes;  // what the returning player and the boost read
    };
    // Now is 2026-01-15 12:00:00.
    const Case cases[] = {
        {"2026-01-15 10:00:00", nullptr, 120.0, 120.0},                // went to the background, closed since
        {"2026-01-15 10:00:00", "2026-01-15 11:59:00", 1.0, 120.0},    // played on, then crashed
        {"2026-01-15 11:30:00", "2026-01-15 11:00:00", 30.0, 30.0},    // seen, then left
        {nullptr, "2026-01-15 11:00:00", 60.0, 0.0},                   // never left, crashed
        {nullptr, nullptr, 0.0, 0.0},                                  // a new player
        {"2026-01-15 10:00:00", "2026-01-15 13:00:00", -60.0, 120.0},  // the clock went back: pays nothing
        {"2026-01-15 10:00:00", "15/01/2026 11:59", 120.0, 120.0},     // a last-seen text that is no date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.departure ? c.departure : "-") + " / " + (c.seen ? c.seen : "-"));
        // Each row starts from an empty store; otherwise a row with a null text would still find
        // the date of an earlier row.
        Save().DeleteAll();
        if (c.departure) Save().SetString("last_dateTime", c.departure);
        if (c.seen) Save().SetString("last_seen_dateTime", c.seen);
        EXPECT_DOUBLE_EQ(Manager().GetAbsenceTimeSpan().TotalMinutes(), c.absenceMinutes);
        EXPECT_DOUBLE_EQ(Manager().GetDiffTimeSpan().TotalMinutes(), c.sinceDepartureMinutes);
        // Only the departure date marks a returning player, so a first session that crashed leaves
        // a last-seen date and still reads as not connected.
        EXPECT_EQ(Manager().AlreadyConnect(), c.departure != nullptr);
    }
}

TEST_F(SaveManagerTest, TheLastSignOfLifeRidesWithTheCommitsAtMostEveryFewSecondsAndNotInTheBackground) {
    // Frames of a game that earns: something to commit on every one.
    int coins = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Save().SetInt("coins", ++coins);
            RunFrames(1);
        }
    };
    RunFrames(1);
    EXPECT_FALSE(Save().HasKey("last_seen_dateTime")) << "nothing to commit, nothing written";
    play(1);
    EXPECT_EQ(Save().GetString("last_seen_dateTime"), "2026-01-15 12:00:00");
    // Running frames does not move this clock, so the stamp's age is set by these advances alone:
    // 2 s is too soon to renew it, and 2 + 8 s gives the 12:00:10 below.
    GetClock().AdvanceSeconds(2);
    play(60);
    EXPECT_EQ(Save().GetString("last_seen_dateTime"), "2026-01-15 12:00:00") << "not yet five seconds";
    GetClock().AdvanceSeconds(8);
    play(5 * 60);
    EXPECT_EQ(Save().GetString("last_seen_dateTime"), "2026-01-15 12:00:10");
    engine::Application::SetInBackground(true);
    GetClock().AdvanceSeconds(3600);
    // There is something to commit on each of these frames and an hour has passed, so the
    // background flag is what holds the old stamp in place.
    play(10 * 60);
    EXPECT_EQ(Save().GetString("last_seen_dateTime"), "2026-01-15 12:00:10") << "away is away";
}

TEST_F(SaveManagerTest, FlagsCountOnlyWhenExactlyOne) {
    // A stored 0 turns an option off although a missing key reads as on. Other values, such as 2
    // and -1, are not taken as true either.
    for (const int value : {0, 2, -1}) {
        Save().SetInt("OPTION_HAPTIC", value);
        Save().SetInt("OPTION_SOUND", value);
        Save().SetInt("OPTION_MUSIC", value);
        Save().SetInt("Parking_0", value);
        EXPECT_FALSE(Manager().IsHapticActive()) << value;
        EXPECT_FALSE(Manager().IsSoundActive()) << value;
        EXPECT_FALSE(Manager().IsMusicActive()) << value;
        EXPECT_FALSE(Manager().IsUnlock("Parking_0")) << value;
    }
}

TEST_F(SaveManagerTest, ABoughtLevelReachesTheDiskAtOnce) {
    // Compared as a difference, so commits made while the fixture was set up do not matter.
    const int commitsBefore = Backend().CommitCount();
    Manager().SaveCurrentLevel("TicketOffice_Rate_0", 3);
    EXPECT_EQ(Backend().CommitCount(), commitsBefore + 1);
    // Looks at the committed data, not the pending store. std::get also checks the kind: it throws
    // if the level was not kept as a 32-bit integer.
    EXPECT_EQ(std::get<int32_t>(Backend().Committed().at("TicketOffice_Rate_0")), 3);
    Manager().AddCurrentTotalTime(1.0f);
    EXPECT_EQ(Backend().CommitCount(), commitsBefore + 1) << "other writes wait for the batch";
}

}  // namespace
