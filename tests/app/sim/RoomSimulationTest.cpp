// The simulator with the cinema wing, on the project's own data: the cheapest player buys a room
// through its button when it is the cheapest purchase and opens it once built, the summary dates
// both, and the authored room balance holds its targets over the first hour.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/sim/Simulator.h"
#include "app/sim/SimulatorOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include "game/startup/GameServices.h"
#include "support/Sanitizer.h"
#include "support/TempFolder.h"

namespace {

using testsupport::kIsSanitized;

class RoomSimulationTest : public ::testing::Test {
protected:
    void SetUp() override { m_Dir = testsupport::MakeTempFolder("cinema-sim-rooms"); }
    void TearDown() override {
        std::filesystem::remove_all(m_Dir);
        game::ResetGameServices();
    }

    app::SimulationSummary Run(int64_t minutes, const std::filesystem::path& dataDir, const std::string& saveName,
                               uint32_t seed = 1) {
        app::SimulatorOptions options;
        options.minutes = minutes;
        options.seed = seed;
        options.strategy = "cheapest";
        std::ostringstream progress;
        app::SimulationSummary summary = app::Simulator(options, dataDir, m_Dir / saveName, progress).Run();
        engine::Application::Reset();
        return summary;
    }

    // The project's data with room 1 sold for 1, less than any level, and built in `minutes`.
    std::filesystem::path DataWithCheapRoom(int minutes) {
        const std::filesystem::path data = m_Dir / "data";
        std::filesystem::copy(CINEMA_DATA_DIR, data, std::filesystem::copy_options::recursive);
        std::ofstream(data / "records" / "rooms" / "room_1.json")
            << R"({"type": "RoomZoneData", "m_Tag": "CinemaRoomZone", "m_UpgradesData": "upgrades/cinema_room", )"
            << R"("m_SellPrice": 1, "m_ConstructionTime": )" << minutes << R"(, "m_WaitingTime": 10})";
        return data;
    }

    static std::string Text(const app::SimulationSummary& summary) {
        std::ostringstream out;
        summary.Write(out, false);
        return out.str();
    }

    std::filesystem::path m_Dir;
};

TEST_F(RoomSimulationTest, TheCheapestRoomIsBoughtAtOnceAndOpenedWhenBuiltEvenInALaterRun) {
    const std::filesystem::path data = DataWithCheapRoom(2);

    const app::SimulationSummary buying = Run(1, data, "save");
    ASSERT_EQ(buying.rooms.size(), 4u) << "four rooms exist before the first prestige";
    const app::SimulationSummary::Room& bought = buying.rooms[1];
    ASSERT_TRUE(bought.boughtSeconds.has_value());
    // The player starts with nothing; the first coin buys the room, cheaper than any level.
    EXPECT_LT(*bought.boughtSeconds, 30.0);
    EXPECT_FALSE(bought.isOpen) << "it is still being built";
    EXPECT_FALSE(bought.openedSeconds.has_value());
    EXPECT_TRUE(buying.rooms[0].isOpen && buying.rooms[0].wasOpenBefore);
    EXPECT_FALSE(buying.rooms[2].boughtSeconds.has_value()) << "only the next room in line is for sale";
    EXPECT_EQ(buying.GetRoomsOpen(), 1);

    // The construction's second minute passes in the next run, which finds the room bought.
    const app::SimulationSummary opening = Run(2, data, "save");
    const app::SimulationSummary::Room& opened = opening.rooms[1];
    EXPECT_TRUE(opened.wasBoughtBefore);
    EXPECT_FALSE(opened.wasOpenBefore);
    ASSERT_TRUE(opened.openedSeconds.has_value());
    // Built two minutes after the purchase (its date kept to the second), which is a minute later in
    // this run; the tap comes at once and opens it after the site's 0.35 s effect.
    const double builtSeconds = *bought.boughtSeconds + 60.0;
    EXPECT_GE(*opened.openedSeconds, builtSeconds - 1.0 + 0.35);
    EXPECT_LT(*opened.openedSeconds, builtSeconds + 0.35 + 0.1);
    EXPECT_TRUE(opened.isOpen);
    EXPECT_EQ(opening.GetRoomsOpen(), 2);
    const std::string text = Text(opening);
    EXPECT_NE(text.find("Rooms open: 2 of 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Room 1"), std::string::npos) << text;
}

// The targets of docs/balance.md for the cheapest player over the first hour, on seed 1.
TEST_F(RoomSimulationTest, TheCheapestPlayerOpensTheFourRoomsOfLevelZeroWithinAnHour) {
    if (kIsSanitized) {
        GTEST_SKIP() << "an hour of the game takes minutes in the sanitizer's debug build; the normal build runs it";
    }
    const app::SimulationSummary summary = Run(60, CINEMA_DATA_DIR, "hour");
    ASSERT_EQ(summary.rooms.size(), 4u);
    const std::optional<double> second = summary.GetRoomOpenedSeconds(1);
    ASSERT_TRUE(second.has_value()) << Text(summary);
    EXPECT_LE(*second, 8.5 * 60.0) << Text(summary);
    EXPECT_EQ(summary.GetRoomsOpen(), 4) << Text(summary);
    EXPECT_LE(summary.longestWaitSeconds, 180.0) << Text(summary);
    EXPECT_EQ(summary.logErrors, 0) << summary.firstLogError;
}

}  // namespace
