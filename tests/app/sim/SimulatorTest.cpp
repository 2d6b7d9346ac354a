// The simulator over the probe data (tests/data/zones: an open probe that earns nothing, a locked one
// and a stand that pays 14 every 2 s at most) and over the project's own data, on real SQLite saves in
// a folder of the test's own.
#include "app/sim/Simulator.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/SimulatorOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/Time.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"

#include "game/startup/GameServices.h"
#include "support/CommandLineWords.h"
#include "support/TempFolder.h"

namespace {

// The default data folder of Run, and the value that tests compare with to tell the probe data
// from the project's own.
const std::filesystem::path kZoneData = std::filesystem::path(CINEMA_TEST_DIR) / "data" / "zones";

// Each test works in a folder of its own, and the name of the save folder inside it decides who
// plays: two runs on one folder are the same player going on, two folders are two new players. A
// test that compares runs has to give each its own folder.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = testsupport::MakeTempFolder("cinema-sim-test"); }
    // Game services outlive a single run, since Run resets just the application. They are reset
    // here so that the next test does not start with this one's.
    void TearDown() override {
        std::filesystem::remove_all(m_Dir);
        game::ResetGameServices();
    }

    // Plays the cheapest strategy for the given minutes and returns the summary by value, so it
    // stays usable after the application is reset. That reset lets a second run in the same test
    // build its application anew on whatever the first left in the save.
    app::SimulationSummary Run(int64_t minutes, const std::filesystem::path& saveDir,
                               const std::filesystem::path& dataDir = kZoneData, uint32_t seed = 1,
                               std::optional<std::filesystem::path> csv = std::nullopt, bool acceptsBonuses = false) {
        app::SimulatorOptions options;
        options.minutes = minutes;
        options.acceptsBonuses = acceptsBonuses;
        options.seed = seed;
        options.strategy = "cheapest";
        options.csvFile = std::move(csv);
        // Empties the stream so that it holds the progress lines of this run alone; a test reads
        // it from its first character.
        progress.str("");
        app::SimulationSummary summary = app::Simulator(options, dataDir, saveDir, progress).Run();
        engine::Application::Reset();
        return summary;
    }
    // A new player's run on the game's data, the tutorial played first.
    app::SimulationSummary RunTutorial(int64_t minutes, const std::filesystem::path& saveDir) {
        // The seed and the handling of bonuses stay at their defaults here. Unlike Run, this one
        // uses the project's data whatever the test, and adds to the progress stream without
        // emptying it first.
        app::SimulatorOptions options;
        options.minutes = minutes;
        options.strategy = "cheapest";
        options.tutorial = true;
        app::SimulationSummary summary = app::Simulator(options, CINEMA_DATA_DIR, saveDir, progress).Run();
        engine::Application::Reset();
        return summary;
    }
    static std::string Text(const app::SimulationSummary& summary) {
        std::ostringstream out;
        // The false leaves out the speed line, which depends on the machine, so that the texts of
        // two equal runs can be compared.
        summary.Write(out, false);
        return out.str();
    }

    // Reads or writes a save as the game would find it on disk.
    template <class Use>
    static void WithSave(const std::filesystem::path& saveDir, Use use) {
        // The store lives for this call only, so the database is not held open here when the next
        // run uses it. The flush comes after the callback so that values set there are on disk
        // before a run reads them.
        engine::Store store(engine::SqliteStoreBackend::Open(saveDir / "player.db").backend);
        use(store);
        store.Flush();
    }

    std::filesystem::path m_Dir;
    std::ostringstream progress;
};

TEST_F(SimulatorTest, AcceptingBonusesTakesEveryOfferAndPlaysMoreGameTimeThanPlayTime) {
    // Both passes use the same seed, data and length, so the flag alone accounts for a difference.
    // Each has its own save, as the second would otherwise play on from the first.
    for (const bool accepts : {false, true}) {
        SCOPED_TRACE(accepts ? "accept" : "ignore");
        const std::filesystem::path save = m_Dir / (accepts ? "accept" : "ignore");
        const app::SimulationSummary summary =
            Run(20, save, std::filesystem::path(CINEMA_DATA_DIR), 1, std::nullopt, accepts);
        EXPECT_NEAR(summary.playSeconds, 20 * 60.0, 0.05) << "--minutes counts play";
        ASSERT_EQ(summary.offers.size(), 4u) << "one bonus of each kind";
        for (const app::SimulationSummary::Offer& offer : summary.offers) {
            EXPECT_GT(offer.seen, 0) << offer.label;
            EXPECT_EQ(offer.accepted, accepts ? offer.seen : 0) << offer.label;
        }
        // Minutes fix the play time, and a speed-up makes game time run ahead of it: 20 s at 1.75
        // adds 20 × 0.75 = 15 s. A single speed-up would therefore fail the bound of 25 s, while
        // two pass it with 5 s to spare.
        if (accepts) {
            // Two speed-ups of 20 s at 1.75 in the 20 minutes: 30 s of game time more.
            EXPECT_GT(summary.gameSeconds, summary.playSeconds + 25.0) << "the speed-up ran";
            EXPECT_GT(summary.stackPortions, 0);
        } else {
            EXPECT_NEAR(summary.gameSeconds, summary.playSeconds, 0.05);
            EXPECT_EQ(summary.stackPortions, 0);
        }
        EXPECT_NE(Text(summary).find(accepts ? "bonuses accept)" : "bonuses ignore)"), std::string::npos);
        EXPECT_NE(Text(summary).find("Bonus offers:\n"), std::string::npos);
    }
}

TEST_F(SimulatorTest, TheSameSeedGivesTheSameSummary) {
    for (const std::filesystem::path& data : {kZoneData, std::filesystem::path(CINEMA_DATA_DIR)}) {
        SCOPED_TRACE(data);
        // The data folder's name and the suffix together give each of the runs a fresh save. On a
        // shared save the second run would begin with the first one's money and levels, and the
        // texts would differ.
        const app::SimulationSummary first = Run(2, m_Dir / (data.filename().string() + "-a"), data, 7);
        const app::SimulationSummary second = Run(2, m_Dir / (data.filename().string() + "-b"), data, 7);
        EXPECT_EQ(Text(first), Text(second));
        EXPECT_EQ(Text(first).find("\nSpeed:"), std::string::npos) << "the one figure of the machine is left out";
        // Two runs in which nothing happened would also be equal, so the probe data has to show at
        // least one purchase.
        if (data == kZoneData) {
            EXPECT_GT(first.purchases, 0);
        }
    }
}

TEST_F(SimulatorTest, TheSummaryCountsVenuesMoneyAndPurchases) {
    const app::SimulationSummary summary = Run(3, m_Dir / "save");
    // The stand pays its income of 14 a second every 2 s, 90 times in 3 minutes; the multiplier
    // of 2 is the permanent one.
    ASSERT_EQ(summary.venues.size(), 3u);
    // Venues are in a fixed order: the open probe at 0, the locked one at 1, the stand at 2. With
    // one payment every 2 s, the 180 s of the run give 180 / 2 = 90 payments, each from one
    // customer.
    EXPECT_EQ(summary.venues[2].label, "Food&Drinks 0");
    EXPECT_EQ(summary.venues[2].payments, 90);
    EXPECT_EQ(summary.venues[2].customers, 90);
    EXPECT_FALSE(summary.venues[1].isOpen);
    EXPECT_DOUBLE_EQ(summary.multiplier, 2);
    // 14 a second over the last minute is 14 × 60 = 840, which 30 payments bring in at 28 each,
    // two seconds' worth at a time. The same figure is then expected for customers and for the
    // stand, because no other source pays.
    EXPECT_DOUBLE_EQ(summary.earnedLastMinutePerSecond, 14);
    EXPECT_DOUBLE_EQ(summary.customerIncomeLastMinutePerSecond, 14) << "all of it paid by the stand";
    EXPECT_DOUBLE_EQ(summary.venues[2].income, summary.customerIncome) << "the one venue that pays";
    EXPECT_DOUBLE_EQ(summary.venues[2].incomeLastMinutePerSecond, 14);
    // A new player starts with nothing, so the balance has no opening sum to add.
    EXPECT_NEAR(summary.balance, summary.earned - summary.spent, 1e-9);
    EXPECT_GT(summary.purchases, 20);
    // Money arrives in payments 2 s apart, so a player without savings has to wait at least that
    // long at some point.
    EXPECT_GE(summary.longestWaitSeconds, 2.0);
    // Nothing of the locked probe is bought, and the speed track stops at its maximum.
    for (const app::SimulationSummary::Track& track : summary.tracks) {
        SCOPED_TRACE(track.label);
        // The locked probe is picked out by its prefix first, so that its own speed track is not
        // held to the maximum level expected of the open one.
        if (track.label.starts_with("Probe 1")) {
            EXPECT_EQ(track.levelsBought, 0);
        } else if (track.label.ends_with("Probe_Speed")) {
            EXPECT_EQ(track.level, 2);
        }
    }
    // The probe's decor ends at step 3; the game's complaints of later steps reach the designer.
    EXPECT_GT(summary.logErrors, 0);
    EXPECT_EQ(summary.firstLogError, "Not enough content to activate visual level");
    // The first progress line comes after one minute of the three, and the stream starts with it
    // because Run emptied it beforehand.
    EXPECT_TRUE(progress.str().starts_with("sim 1:00 of 3:00  balance ")) << progress.str();
}

TEST_F(SimulatorTest, ASaveIsPlayedOnAsAReturningPlayerAndLeftWithTheRunsEnd) {
    const std::filesystem::path save = m_Dir / "save";
    // Last played a day before the runner's start date, with money in hand.
    WithSave(save, [](engine::Store& store) {
        store.SetString("last_dateTime", "2025-12-31 10:00:00");
        // The money is kept as text under the key "0"; the balance expected after the run starts
        // from this 1000.
        store.SetString("0", "1000");
    });
    const app::SimulationSummary first = Run(1, save);
    // No money came from the day away: the balance is what the minute earned and spent.
    EXPECT_NEAR(first.balance, 1000 + first.earned - first.spent, 1e-6);
    std::string lastDate;
    WithSave(save, [&](engine::Store& store) { lastDate = store.GetString("last_dateTime"); });
    // The save's date lies before the runner's start, so the clock began at 10:00:00 on the start
    // date and not where the save left off. One minute of play brings it to 10:01:00.
    EXPECT_EQ(lastDate, "2026-01-01 10:01:00");

    const app::SimulationSummary second = Run(1, save);
    EXPECT_NEAR(second.balance, first.balance + second.earned - second.spent, 1e-6);
    int levelsBefore = 0;
    for (size_t i = 0; i < first.tracks.size(); ++i) {
        // Tracks come in the same order in both runs, so the index pairs them. The level at the
        // end has to be the level loaded plus what this run bought, which fails if levels are lost
        // or counted twice.
        EXPECT_EQ(second.tracks[i].level, first.tracks[i].level + second.tracks[i].levelsBought);
        levelsBefore += first.tracks[i].level;
    }
    // If the first run had bought nothing, the sums above would hold without showing that levels
    // are kept.
    EXPECT_GT(levelsBefore, 0);
    WithSave(save, [&](engine::Store& store) { lastDate = store.GetString("last_dateTime"); });
    EXPECT_EQ(lastDate, "2026-01-01 10:02:00") << "the clock goes on from the save's own last connection";
}

TEST_F(SimulatorTest, ATutorialRunPlaysTheTutorialFirstAndTellsWhenTheGameTookOver) {
    const std::filesystem::path save = m_Dir / "save";
    const app::SimulationSummary summary = RunTutorial(3, save);
    // A fatal check, because the lines below dereference both values.
    ASSERT_TRUE(summary.tutorialPlaySeconds && summary.tutorialGameSeconds) << Text(summary);
    // Every phrase read, every tap a finger's: about a minute and a half.
    EXPECT_GT(*summary.tutorialPlaySeconds, 60.0);
    EXPECT_LT(*summary.tutorialPlaySeconds, 150.0);
    EXPECT_EQ(summary.tutorialPurchases, 7) << "one place, three cashier levels, three room levels";
    ASSERT_TRUE(summary.farewellSeconds && summary.firstCarAfterFarewellSeconds);
    EXPECT_LT(*summary.firstCarAfterFarewellSeconds - *summary.farewellSeconds, 10.0)
        << "cars were already on their way";
    ASSERT_TRUE(summary.firstPurchaseAfterTutorialSeconds);
    // The purchase is measured against the tutorial's end in game time, not in play time; the two
    // clocks can differ.
    EXPECT_GE(*summary.firstPurchaseAfterTutorialSeconds, *summary.tutorialGameSeconds);
    EXPECT_GT(summary.purchases, summary.tutorialPurchases) << "the strategy played on";
    EXPECT_EQ(summary.logErrors, 0) << summary.firstLogError;
    EXPECT_NE(Text(summary).find("Tutorial: 1:"), std::string::npos) << Text(summary);

    // The save now belongs to a player who has finished the tutorial, so a second tutorial run
    // must throw. Reaching the line after the call is the failure; an exception of another type
    // escapes the handler and fails the test too.
    try {
        RunTutorial(1, save);
        ADD_FAILURE() << "a played save ran the tutorial again";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("has already been played"), std::string::npos) << error.what();
    }
}

TEST_F(SimulatorTest, TheCsvHasARowPerGameMinute) {
    const std::filesystem::path csv = m_Dir / "minutes.csv";
    const app::SimulationSummary summary = Run(3, m_Dir / "save", kZoneData, 1, csv);
    std::ifstream file(csv);
    std::vector<std::string> lines;
    // The file is split into a header and one row for each of the three minutes, four lines in
    // all. A line break at the end of the file adds no empty line, as getline then reads nothing
    // more.
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "game_seconds,balance,income_nominal_per_second,income_earned_per_second,agents,play_seconds,"
              "income_customers_per_second,income_nominal_mean_per_second,prestige_level");
    EXPECT_TRUE(lines[1].starts_with("60,"));
    // The last row is written at 180 s, the end of the run, so its balance is the summary's. It is
    // formatted by the same function, since the comparison is of text. The nominal income next to
    // it is not checked here; the check below starts at the earned income and goes on through
    // agents, play seconds, customers' income, nominal mean and prestige level.
    EXPECT_TRUE(lines[3].starts_with("180," + engine::Culture::FormatGeneral(summary.balance) + ","));
    // The stand's 14 a second are customers' money; no agent, no prestige.
    EXPECT_TRUE(lines[3].ends_with(",14,0,180,14," +
                                   engine::Culture::FormatGeneral(summary.timeline[2].meanNominalPerSecond) + ",0"))
        << lines[3];

    // The inner handler checks that the message names the file, then throws again so that the
    // outer macro still sees the exception and its type. Without the second throw the macro would
    // report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                Run(1, m_Dir / "save", kZoneData, 1, m_Dir / "no-such-folder" / "minutes.csv");
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("no-such-folder/minutes.csv"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

TEST(SimulatorOptionsTest, ReadsTheSimulatorsWordsAndRefusesBadOnes) {
    // Takes the words by value because it puts the command's own name in front of them.
    const auto parse = [](std::vector<std::string> words) {
        words.insert(words.begin(), "sim");
        return testsupport::ParseLine(words);
    };
    const app::CommandLine line =
        parse({"--minutes", "30", "--seed", "9", "--strategy", "none", "--save", "s", "--csv", "m.csv"});
    EXPECT_EQ(line.mode, app::CommandLine::Mode::Sim);
    EXPECT_EQ(line.sim.minutes, 30);
    EXPECT_EQ(line.sim.seed, 9u);
    EXPECT_EQ(line.sim.strategy, "none");
    EXPECT_EQ(line.saveDir, std::filesystem::path("s"));
    EXPECT_EQ(line.sim.csvFile, std::filesystem::path("m.csv"));
    const app::SimulatorOptions defaults = parse({"--minutes", "1"}).sim;
    EXPECT_EQ(defaults.strategy, "cheapest");
    EXPECT_EQ(defaults.seed, 1u);
    EXPECT_FALSE(defaults.prestige);
    EXPECT_FALSE(defaults.acceptsBonuses);
    EXPECT_FALSE(defaults.tutorial);
    EXPECT_TRUE(parse({"--minutes", "1", "--tutorial"}).sim.tutorial);
    EXPECT_TRUE(parse({"--minutes", "1", "--prestige"}).sim.prestige);
    EXPECT_TRUE(parse({"--minutes", "1", "--bonuses", "accept"}).sim.acceptsBonuses);
    // The save folder may also stand before the command, which the helper above cannot express.
    EXPECT_EQ(testsupport::ParseLine({"--save", "a", "sim", "--minutes", "1"}).saveDir, std::filesystem::path("a"));
    // A report needs no length and falls back to its own; the next line shows that a given length
    // wins over it.
    EXPECT_EQ(parse({"--report"}).sim.minutes, app::SimulatorOptions::c_ReportMinutes) << "a report plays 240 minutes";
    EXPECT_EQ(parse({"--report", "--minutes", "60"}).sim.minutes, 60);

    struct Case {
        std::vector<std::string> words;
        const char* reason;
    };
    // Each reason is compared as a whole, so a change of wording in the parser has to be made here
    // too. The cases cover a missing option, bad and out-of-range values, repeats, an unknown word
    // and a clash between two options.
    for (const Case& c :
         {Case{{}, "sim needs --minutes M"},
          Case{{"--minutes", "ten"}, "--minutes needs a whole number of minutes of play, 1 or more, not 'ten'"},
          Case{{"--minutes", "0"}, "--minutes needs a whole number of minutes of play, 1 or more, not '0'"},
          Case{{"--minutes", "1.5"}, "--minutes needs a whole number of minutes of play, 1 or more, not '1.5'"},
          Case{{"--minutes", "1", "--minutes", "2"}, "--minutes is given twice"},
          Case{{"--minutes", "1", "--strategy", "richest"}, "--strategy needs cheapest, greedy or none, not 'richest'"},
          Case{{"--minutes", "1", "--save", ""}, "--save needs a folder, not an empty path"},
          Case{{"--minutes", "1", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
          Case{{"--minutes", "1", "--csv"}, "--csv needs a value"},
          Case{{"--minutes", "1", "--bonuses", "all"}, "--bonuses needs accept or ignore, not 'all'"},
          Case{{"--minutes", "1", "--prestige", "--prestige"}, "--prestige is given twice"},
          Case{{"--minutes", "1", "--fast"}, "sim does not know '--fast'"},
          Case{{"--report", "--csv", "m.csv"}, "--report plays four runs: no --csv"}}) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), "sim");
        EXPECT_EQ(testsupport::RefusalOf(words), c.reason);
    }
    // One folder before the command and one after it count as the same option given twice. The
    // loop above puts the command first, so this case stands on its own.
    EXPECT_EQ(testsupport::RefusalOf({"--save", "a", "sim", "--minutes", "1", "--save", "b"}), "--save is given twice");
}

TEST(SimulatorTimeTest, GameTimeReadsAsMinutesAndSeconds) {
    struct Case {
        double seconds;
        int decimals;
        const char* text;
    };
    // 754.4 s is 12 × 60 + 34.4, so 12:34. 59.996 to two decimals is 60.00, which has to carry
    // into the minutes and not read as 0:60.00. Minutes run on past the hour, 3605.25 s being
    // 60:05.25, and a negative time reads as zero.
    for (const Case c : {Case{0, 0, "0:00"}, Case{754.4, 0, "12:34"}, Case{59.996, 2, "1:00.00"},
                         Case{3600 + 5.25, 2, "60:05.25"}, Case{-1, 0, "0:00"}}) {
        EXPECT_EQ(app::Simulator::FormatGameTime(c.seconds, c.decimals), c.text) << c.seconds;
    }
}

}  // namespace
