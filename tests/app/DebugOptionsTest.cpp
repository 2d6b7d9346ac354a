// The debug console's options played on the game's own scene over the real SQLite save: what each
// option changes, what survives a restart (the scene's debug manager re-applies the saved options),
// what is refused, the reset that gives a new player and can be undone from its backup, and the
// keyboard shortcuts where the console may open.
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/HeadlessGame.h"
#include "app/SaveTool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/SqliteStoreBackend.h"
#include "engine/store/Store.h"
#include "engine/ui/DebugConsole.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAnchor.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/interface/DebugOptions.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/MenuBonusView.h"
#include "game/interface/MenuStackBonusView.h"
#include "game/progression/Bonus.h"
#include "game/progression/BonusManager.h"
#include "game/progression/TutorialManager.h"
#include "game/startup/GameServices.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/ParkingZone.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::DebugOptions;
using game::NodeAnchor;

// Each test plays a whole game without a window on a save folder of its own. Nothing moves by
// itself: frames pass only where a test or helper runs them, so an effect is looked at after the
// frames it needs.
class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { m_Save = testsupport::MakeTempFolder("cinema-debug-save"); }
    // The game is closed before its folder is deleted, because it works on the save inside. The
    // console's flag and the game's services outlive the game object and are put back for the next
    // test.
    void TearDown() override {
        m_Game.reset();
        fs::remove_all(m_Save);
        engine::DebugConsole::SetAllowed(false);
        game::ResetGameServices();
    }

    // A returning player's launch (the tutorial behind them), on `store` values written first.
    void Launch(engine::StoreValues saved = {}) {
        // A fixed seed makes the random draws repeat from launch to launch; the time scale test
        // compares two launches and depends on it.
        engine::Random::Seed(1);
        m_Game = std::make_unique<app::HeadlessGame>(app::BootSettings{CINEMA_DATA_DIR, m_Save});
        engine::Store& store = engine::Store::Get();
        // Without this key the save counts as a new player's. It is dated by the game's own clock,
        // so no time away has built up.
        if (!store.HasKey("last_dateTime")) store.SetString("last_dateTime", m_Game->GetClock().Now().ToText());
        // Written once the game has opened the store but before Launch, so that the scene finds
        // them at its start. They come after the date above, so a test can replace it. Each value
        // holds one type, so one of the three branches writes it.
        for (const auto& [key, value] : saved) {
            if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
            if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
            if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
        }
        m_Game->Launch();
        Play(2);
    }
    // Writes no values and sets no seed, so the options found afterwards come from the save alone.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Relaunch() {
        ASSERT_FALSE(m_Game->Quit());
        m_Game->Reopen();
        m_Game->Launch();
        Play(2);
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) m_Game->RunFrame();
    }

    static DebugOptions& Options() { return DebugOptions::Current(); }
    static engine::Store& Store() { return engine::Store::Get(); }
    static double Balance() {
        return game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency);
    }

    // Every anchor a car can stop on: the places' and the overflow lot's.
    static std::vector<NodeAnchor*> Anchors() {
        std::vector<NodeAnchor*> anchors;
        // The places come in the parking zone's order and the overflow lot last, so front() is the
        // first place, which the tests check by its authored table.
        const game::ParkingZone* parking = engine::SceneManager::GetScene().FindFirst<game::ParkingZone>();
        for (const auto& slot : parking->GetParkingSlots())
            anchors.push_back(dynamic_cast<NodeAnchor*>(slot.Get()->m_NodeAnchor.Get()));
        anchors.push_back(parking->m_UndergroundParkingSlot.Get());
        return anchors;
    }
    // Each anchor's table as "count:weight ..." lines.
    static std::vector<std::string> Tables() {
        // The first place gives "3:1 4:1 ": three or four people with equal weight. The space
        // after the last entry is part of the text, and the expected strings carry it too.
        std::vector<std::string> tables;
        for (const NodeAnchor* anchor : Anchors()) {
            std::string table;
            for (const NodeAnchor::Count& count : anchor->m_Counts)
                table += std::to_string(count.m_Count) + ":" + std::to_string(count.m_Weight) + " ";
            tables.push_back(table);
        }
        return tables;
    }

    // Frames until a car stops on an anchor; its passengers, counted the frame after (none is back yet).
    int PassengersOfTheNextCar() {
        // Listens on every anchor at once, runs frames until the first car arrives, then asks that
        // car's anchor how many passengers are pending. Gives -1 when no car came in time or the
        // car is gone by the frame after.
        std::vector<std::pair<NodeAnchor*, engine::Ref<game::NodeAgent>>> arrivals;
        std::vector<std::pair<NodeAnchor*, engine::EventToken>> listening;
        for (NodeAnchor* anchor : Anchors()) {
            // Other agents may reach an anchor too, so the tag picks out the cars. The anchor is
            // captured by value because the loop variable ends with each turn; arrivals is
            // captured by reference and lives until the function returns.
            listening.emplace_back(anchor, anchor->onNodeReached.Add([anchor, &arrivals](game::NodeAgent& agent) {
                if (agent.GetSceneObject().GetTag() == "Car") arrivals.emplace_back(anchor, &agent);
            }));
        }
        // At most 3600 frames, a minute of play at 60 frames a second, so a game without cars
        // fails the test instead of hanging it.
        for (int frame = 0; frame < 60 * 60 && arrivals.empty(); ++frame) m_Game->RunFrame();
        // The listeners refer to the local arrivals, so they must be removed before this function
        // returns; a later car would otherwise write to a vector that no longer exists.
        for (const auto& [anchor, token] : listening) anchor->onNodeReached.Remove(token);
        if (arrivals.empty()) return -1;
        m_Game->RunFrame();
        const game::NodeAgent* car = arrivals.front().second.Get();
        return car ? arrivals.front().first->GetPendingPassengerCount(*car) : -1;
    }

    fs::path m_Save;
    std::unique_ptr<app::HeadlessGame> m_Game;
};

TEST_F(DebugOptionsTest, TwoPeoplePerCarFillEveryPlaceAndSurviveARestart) {
    Launch();
    const std::vector<std::string> authored = Tables();
    EXPECT_EQ(authored.front(), "3:1 4:1 ");
    EXPECT_EQ(Options().GetAmountOfPeopleByCar(), 3) << "the first place's first entry";

    Options().SetAmountOfPeopleByCar(2);
    // One entry replaces each table whatever its authored length, so every draw gives 2. The
    // expected vector repeats "2:1 " once per anchor, the overflow lot included.
    EXPECT_EQ(Tables(), std::vector<std::string>(authored.size(), "2:1 "));
    EXPECT_EQ(Store().GetInt("DEBUG_PEOPLE_IN_CAR"), 2);
    EXPECT_EQ(PassengersOfTheNextCar(), 2);

    Relaunch();
    EXPECT_EQ(Options().GetAmountOfPeopleByCar(), 2);
    EXPECT_EQ(Tables(), std::vector<std::string>(authored.size(), "2:1 "));
    EXPECT_EQ(PassengersOfTheNextCar(), 2);
}

TEST_F(DebugOptionsTest, ValuesTheGameCannotRunWithAreRefusedAndLeaveTheOptionAsItWas) {
    Launch();
    const std::vector<std::string> authored = Tables();
    engine::LogCapture log;
    // 0 and 101 lie just outside the accepted range of 1 to 100. Each refusal logs its own line,
    // hence the count of three.
    for (const int people : {0, -3, 101}) Options().SetAmountOfPeopleByCar(people);
    EXPECT_EQ(log.CountContaining("DebugManager : a car brings 1 to 100 people, not "), 3);
    EXPECT_EQ(Tables(), authored);
    EXPECT_FALSE(Store().HasKey("DEBUG_PEOPLE_IN_CAR"));

    // NaN needs its own case: every ordering comparison with it is false, so a check for less than
    // 0 alone would let it through.
    for (const float scale : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
        Options().SetSpeedTimeScale(scale);
    EXPECT_EQ(log.CountContaining("DebugOptions : the time scale must be a finite number of 0 or more"), 3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Store().HasKey("DEBUG_TIMESCALE"));

    // 0 is the lowest accepted value, the edge next to the refused -1.
    Options().SetSpeedTimeScale(0.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "0 stops the game's time, which is allowed";
}

TEST_F(DebugOptionsTest, SavedValuesOutOfRangeAreNotAppliedAtStart) {
    // The capture starts before Launch because the refusals are logged while the saved options are
    // applied at the start.
    engine::LogCapture log;
    // Put straight into the store, past the setters that would have refused them, as a damaged or
    // hand-edited save would hold them.
    Launch({{"DEBUG_PEOPLE_IN_CAR", int32_t{0}}, {"DEBUG_TIMESCALE", -2.0f}});
    EXPECT_EQ(Tables().front(), "3:1 4:1 ");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("DebugManager : a car brings 1 to 100 people, not 0"));
    EXPECT_TRUE(log.Contains("DebugManager : the saved time scale -2 is not a finite number of 0 or more"));
}

TEST_F(DebugOptionsTest, TimeScaleThreeSpeedsTheGameButTheBonusTimersKeepRealSeconds) {
    // The first car's drive to its place at the normal speed, then on a fresh save at three times.
    Launch();
    ASSERT_GE(PassengersOfTheNextCar(), 1);
    // Game time at which the car parked. At the normal scale it serves as the reference for the
    // faster run below.
    const double parkedAtOne = engine::Time::TimeSinceStart();
    // The second run needs the same starting point: the game is closed before its save is deleted,
    // and the folder is made again empty. Launch then sets the same seed.
    m_Game.reset();
    fs::remove_all(m_Save);
    fs::create_directories(m_Save);

    Launch();
    Options().SetSpeedTimeScale(3.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("DEBUG_TIMESCALE"), 3.0f);
    // Launch has already run frames at normal speed, so only the game time and the frames from
    // here on are counted as played at three times.
    const double startedAt = engine::Time::TimeSinceStart();
    const int64_t framesBefore = engine::Time::FrameCount();
    ASSERT_GE(PassengersOfTheNextCar(), 1);
    // The same road and the same draws: the car parks at the same game time, in a third of the frames.
    EXPECT_NEAR(engine::Time::TimeSinceStart(), parkedAtOne, 0.2);
    // At 60 frames a second and scale 3 each frame adds 3 / 60 = 0.05 s of game time, so 12 s
    // would take 240 frames instead of 720. The tolerance of 0.2 s is four such frames.
    const double frames = static_cast<double>(engine::Time::FrameCount() - framesBefore);
    EXPECT_NEAR(frames * 3.0 / 60.0, parkedAtOne - startedAt, 0.2);

    // The speed-up bonus offers itself after its hidden time of play: real seconds, whatever the speed.
    const game::Bonus* speedUp = game::BonusManager::Instance()->FindBonus("SpeedUp");
    ASSERT_TRUE(speedUp);
    const double hidden = speedUp->GetBonusData()->m_HiddenTimerInSeconds;
    while (engine::Time::RealTimeSinceStartup() < hidden - 1.0) m_Game->RunFrame();
    // One second before the hidden time is up, in real seconds. A timer running on game time would
    // have offered the bonus after about a third of the wait, and this check would catch it.
    EXPECT_NE(speedUp->GetState(), game::Bonus::EState::WAITING);
    while (engine::Time::RealTimeSinceStartup() < hidden + 2.0) m_Game->RunFrame();
    EXPECT_EQ(speedUp->GetState(), game::Bonus::EState::WAITING);

    Relaunch();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.0f) << "re-applied at start";
}

TEST_F(DebugOptionsTest, RemovingTheInterfaceHidesTheMenusUntilItIsPutBack) {
    Launch();
    // Half a second of frames lets the menus settle; the same wait follows each change below.
    Play(30);
    // Looks the views up at each call instead of keeping pointers, so it can be used again after
    // Relaunch.
    const auto menusShown = [] {
        return std::vector<bool>{game::MainMenuView::Instance()->IsVisible(),
                                 game::MenuBonusView::Instance()->IsVisible(),
                                 game::MenuStackBonusView::Instance()->IsVisible()};
    };
    // Shown to be visible first; otherwise the hidden state below would prove nothing.
    ASSERT_EQ(menusShown(), std::vector<bool>({true, true, true}));

    Options().SetRemoveUI(true);
    Play(30);
    EXPECT_EQ(menusShown(), std::vector<bool>({false, false, false}));
    EXPECT_TRUE(Options().GetRemoveUI());
    EXPECT_EQ(Store().GetInt("DEBUG_REMOVE_UI"), 1);

    Relaunch();
    Play(30);
    EXPECT_EQ(menusShown(), std::vector<bool>({false, false, false})) << "re-applied at start";

    Options().SetRemoveUI(false);
    Play(30);
    EXPECT_EQ(menusShown(), std::vector<bool>({true, true, true})) << "the stackable entry included";
    EXPECT_FALSE(Options().GetRemoveUI());
}

TEST_F(DebugOptionsTest, NoTimerEndsEveryRoomsConstructionAndSurvivesARestart) {
    Launch();
    EXPECT_FALSE(Options().GetNoTimer());
    Options().SetNoTimer(true);
    std::vector<game::CinemaRoomZone*> rooms;
    engine::SceneManager::GetScene().FindAll(rooms);
    // Without a room the loop below would pass having checked nothing.
    ASSERT_FALSE(rooms.empty());
    for (const game::CinemaRoomZone* room : rooms) EXPECT_TRUE(room->m_DebugRemoveTimerConstruction);
    EXPECT_EQ(Store().GetInt("DEBUG_ROOM_TIMER_STATE"), 1);

    Relaunch();
    EXPECT_TRUE(Options().GetNoTimer());
}

TEST_F(DebugOptionsTest, ResetGivesANewPlayerAndItsBackupUndoesIt) {
    // A player with progress: a prestige level, the tutorial done and a parking slot raised, each
    // of which the reset must clear and the backup must still hold.
    Launch({{"prestige_level", int32_t{1}}, {"DID_TUTO", int32_t{1}}, {"Parking_Slot_0", int32_t{3}}});
    Options().AddGold();
    // The balance starts at zero, so one call leaves exactly the amount it adds.
    EXPECT_DOUBLE_EQ(Balance(), DebugOptions::c_GoldAmount);
    Options().SetSpeedTimeScale(3.0f);
    // Starting the game may already have made backups, so the reset's own is counted as one more
    // than these.
    const size_t backupsBefore = app::GameBoot::BackupsOf(m_Save).List().size();

    Options().Reset();
    Play(1);
    for (const char* key : {"prestige_level", "Parking_Slot_0", "last_dateTime", "DEBUG_TIMESCALE"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_FALSE(game::SaveManager::Instance()->AlreadyConnect());
    EXPECT_TRUE(game::TutorialManager::Instance()->IsInTuto()) << "the next start is a new player's";
    EXPECT_EQ(Balance(), 0.0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(game::SaveManager::Instance()->GetPrestigeLevel(), 0);

    // The newest backup holds the save as it was just before, and `cinema save restore 1` puts it back.
    const std::vector<engine::SaveBackups::Backup> backups = app::GameBoot::BackupsOf(m_Save).List();
    ASSERT_EQ(backups.size(), backupsBefore + 1);
    // Inspect reads the backup file itself, apart from the running store. The list has the newest
    // first, and the balance is kept as text under "0".
    const auto before = engine::SqliteStoreBackend::Inspect(backups.front().file);
    EXPECT_EQ(std::get<std::string>(before.values.at("0")), "100000000");
    EXPECT_EQ(std::get<int32_t>(before.values.at("prestige_level")), 1);
    // The restore replaces the save file, so the game must have let go of it first.
    m_Game.reset();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunSaveRestore(m_Save, 1, out, err), 0) << err.str();
    const auto restored = engine::SqliteStoreBackend::Inspect(m_Save / app::GameBoot::c_SaveFileName);
    EXPECT_EQ(std::get<std::string>(restored.values.at("0")), "100000000");
    EXPECT_EQ(std::get<int32_t>(restored.values.at("Parking_Slot_0")), 3);
}

TEST_F(DebugOptionsTest, TheKeyboardShortcutsAnswerOnlyWhereTheConsoleMayOpen) {
    Launch();
    // The key goes down before the frame that is to see it and NewFrame follows, so a press counts
    // for one frame. No key-up is sent.
    const auto press = [this](engine::Key key) {
        engine::Input::KeyDown(key);
        m_Game->RunFrame();
        engine::Input::NewFrame();
    };
    engine::LogCapture log;
    press(engine::Key::Up);
    press(engine::Key::F);
    EXPECT_EQ(Balance(), 0.0) << "a release build without --debug";
    EXPECT_FALSE(log.Contains("Total Earnings : "));

    engine::DebugConsole::SetAllowed(true);
    press(engine::Key::Up);
    EXPECT_DOUBLE_EQ(Balance(), 10'000'000.0);
    press(engine::Key::Down);
    // Down takes off 100,000: 10,000,000 becomes 9,900,000.
    EXPECT_DOUBLE_EQ(Balance(), 9'900'000.0);
    press(engine::Key::F);
    // The capture has run since before the first F, so a count of one also shows that the earlier
    // press logged nothing.
    EXPECT_EQ(log.CountContaining("Total Earnings : "), 1);
}

}  // namespace
