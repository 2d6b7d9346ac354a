// The missions played on the game's own scene (a copy of data/ whose mission list each test writes),
// over the real SQLite save in a temporary folder: what shows, what counts, what a claim pays, what
// survives a relaunch and a prestige, and which lists the boot refuses.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "app/sim/MissionPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"
#include "game/economy/UpgradePurchase.h"
#include "game/economy/Zone.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MenuMissionView.h"
#include "game/interface/MissionUIComponent.h"
#include "game/interface/MissionView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/startup/GameServices.h"
#include "game/venues/ParkingZone.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::EMissionState;

// A gold mission no test reaches: it holds a place on the panel. Each goal its own, as tags must be.
std::string FarGold(int n) {
    // The number is glued to an exponent, so FarGold(4) gives the field "m_ObjectiveCount": 4e15.
    // The result is a run of JSON members without braces, ready for WriteMissions to wrap. Use a
    // different n for each far mission of one list: the goal is part of a mission's tag, and a
    // list with two equal tags is refused at boot.
    return R"("m_BaseResource": "GOLD", "m_ObjectiveCount": )" + std::to_string(n) + "e15";
}

// The data copy is shared by a whole suite, while the save folder belongs to one test. A test
// writes its list with WriteMissions before Boot or Launch, because the boot is what reads and
// checks the records.
class MissionPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // MissionListRefusedTest inherits this set-up, so it runs once more for that suite. Suites
        // run one after another and the first copy is removed by then, so the shared path can
        // simply be assigned again.
        s_Data = testsupport::MakeTempFolder("cinema-missions-data");
        fs::copy(CINEMA_DATA_DIR, s_Data, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(s_Data); }

    void SetUp() override { m_Save = testsupport::MakeTempFolder("cinema-missions-save"); }
    void TearDown() override {
        // The game goes first because it has the SQLite save open in the folder removed next.
        m_Game.reset();
        fs::remove_all(m_Save);
        fs::remove_all(s_Data / "records" / "test_missions");
        // The locale and the game services are static state that outlives the fixture. One test
        // switches to French, and without this step the tests after it would inherit that.
        engine::DeviceInfo::SetLocale("");
        game::ResetGameServices();
    }

    // The mission list, one record per entry: the fields of each, as JSON members. Each record is
    // named by its letter ("a", "b", ...) and rewards 10 coins unless it says otherwise.
    static void WriteMissions(const std::vector<std::string>& records) {
        const fs::path folder = s_Data / "records" / "test_missions";
        // Clears what an earlier list left behind, so that the folder holds just the records of
        // this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string list;
        for (size_t i = 0; i < records.size(); ++i) {
            // Index 0 becomes "a", index 1 "b", and so on, which gives usable file names for up to
            // 26 records. The refused lists depend on this: they expect the error to name
            // "test_missions/b", the second entry.
            const std::string name(1, static_cast<char>('a' + i));
            std::string fields = records[i];
            // The keys are looked for as plain text, and a default is added after a comma. The
            // fields passed in must therefore be non-empty and must not end in a comma, or the
            // record is not valid JSON.
            if (fields.find("m_Description") == std::string::npos) fields += R"(, "m_Description": "Mission_Gold")";
            if (fields.find("m_AmountReward") == std::string::npos) fields += R"(, "m_AmountReward": 10)";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, well before a boot reads it.
            std::ofstream(folder / (name + ".json")) << R"({"type": "MissionData", )" << fields << "}";
            // The first entry gets no comma in front. Two records give "test_missions/a",
            // "test_missions/b", in the order in which the missions are to be played.
            list += (list.empty() ? "\"" : ", \"") + std::string("test_missions/") + name + "\"";
        }
        std::ofstream(s_Data / "records" / "missions.json")
            << R"({"type": "MissionDatas", "m_Missions": [)" << list << "]}";
    }

    // Boots on the copy; the save can be written before Launch.
    void Boot() {
        // A list that fails the checks makes this constructor throw engine::DataError. m_Game then
        // stays null, so TearDown still works.
        m_Game = std::make_unique<app::HeadlessGame>(app::BootSettings{s_Data, m_Save});
        engine::Input::SetScreenSize(540, 960);
    }
    // A returning player's launch, up to the started missions.
    void Launch() {
        // A test that needs stored values calls Boot itself, writes them, then calls Launch, which
        // keeps the game already made. Other tests call Launch alone.
        if (!m_Game) Boot();
        engine::Store& store = engine::Store::Get();
        // The stored date is what marks the player as a returning one. It is taken from the game's
        // own clock, not the machine's, and a value already in the save is left alone.
        if (!store.HasKey("last_dateTime")) store.SetString("last_dateTime", m_Game->GetClock().Now().ToText());
        m_Game->Launch();
        PlayUntilMissionsStart();
    }
    void Relaunch() {
        // The same HeadlessGame object is closed and opened again on the same save folder, so what
        // the tests see afterwards has been through the save. Copy values out before calling this
        // and fetch missions again through Get afterwards.
        ASSERT_FALSE(m_Game->Quit());
        m_Game->Reopen();
        m_Game->Launch();
        PlayUntilMissionsStart();
    }
    // Frames until the side systems have started, tapping through a welcome speech.
    void PlayUntilMissionsStart() {
        // The limit of 3600 frames turns a start that never comes into a failed assertion below
        // instead of an endless loop.
        for (int frame = 0; frame < 3600 && !Manager().IsInitialised(); ++frame) {
            const game::SpeechView* speech = game::SpeechView::Instance();
            // The speech is tapped only once it has reached its END action. The press and the
            // release both happen before the next frame runs.
            if (speech && speech->GetCurrentSpeechAction() == game::ESpeechAction::END) {
                speech->GetTapArea()->Press();
                speech->GetTapArea()->Release(true);
            }
            m_Game->RunFrame();
        }
        // A fatal assertion leaves this helper but not the test that called it, so further
        // failures may follow this one in the output. The first is the one to read.
        ASSERT_TRUE(Manager().IsInitialised());
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) m_Game->RunFrame();
    }

    // The helpers ask for the current instance on each call instead of keeping a reference, so
    // they go on working after a relaunch or a prestige reload.
    static game::MissionManager& Manager() { return *game::MissionManager::Instance(); }
    static game::Mission& Get(int index) { return *Manager().GetMission(index); }
    static EMissionState State(int index) { return Get(index).GetState(); }
    // Turns the missions on the panel into their positions in the written list, in panel order, so
    // a test can compare them with plain numbers such as {0, 2, 3}.
    static std::vector<int> Shown() {
        std::vector<int> indices;
        for (const game::Mission* mission : Manager().GetShownMissions())
            indices.push_back(Manager().GetMissionIndex(mission));
        return indices;
    }
    static game::CurrencyManager& Currency() { return *game::CurrencyManager::Instance(); }
    static double Balance() { return Currency().GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    static void Earn(double amount) { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, amount); }
    // The claim button of the panel entry that shows mission `index`, as a finger taps it.
    static void TapClaim(int index) {
        // Goes through the panel's button and not Mission::Claim, so the wiring from the interface
        // to the mission is tested too. The assertions stop the helper before it uses a null entry
        // or taps a button that is not ready.
        game::MissionUIComponent* entry = game::MissionView::Instance()->FindEntry(&Get(index));
        ASSERT_TRUE(entry) << "mission " << index << " is not on the panel";
        ASSERT_TRUE(entry->IsClaimInteractable()) << "mission " << index << " is not done";
        entry->GetClaimButton()->Press();
        entry->GetClaimButton()->Release(true);
    }
    static bool IsMarkShown() { return game::MenuMissionView::Instance()->IsPastilleShown(); }

    static inline fs::path s_Data;
    fs::path m_Save;
    std::unique_ptr<app::HeadlessGame> m_Game;
};

TEST_F(MissionPlayTest, TheFirstThreeUnclaimedAreShownAndClaimingOneBringsTheNext) {
    // Four missions for three places: 0, 1 and 2 are shown and 3 has to wait. Only mission 1 has a
    // goal within reach, so it alone can free a place.
    WriteMissions({FarGold(1), R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 100, "m_AmountReward": 250)",
                   FarGold(2), FarGold(3)});
    Launch();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(State(0), EMissionState::CURRENT);
    EXPECT_EQ(State(2), EMissionState::CURRENT);
    EXPECT_EQ(State(3), EMissionState::NONE);
    EXPECT_EQ(game::MissionView::Instance()->GetTitle(), "MISSIONS <color=#9C9BA2>(0/4)</color>");
    EXPECT_FALSE(IsMarkShown());

    // No frame runs between this earning and the checks below. The state, the mark, the bar and
    // the button must all have changed by the time the call returns.
    Earn(100);
    EXPECT_EQ(State(1), EMissionState::DONE);
    EXPECT_TRUE(IsMarkShown()) << "a shown mission can be claimed";
    const game::MissionUIComponent* entry = game::MissionView::Instance()->FindEntry(&Get(1));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->IsClaimInteractable());
    EXPECT_FLOAT_EQ(entry->GetFill(), 1.0f);
    EXPECT_EQ(entry->GetRewardText(), "<sprite=0> 250");

    // Taken right before the claim, with no frame in between, so no income from customers can blur
    // the exact comparison with before + 250.
    const double before = Balance();
    TapClaim(1);
    EXPECT_EQ(State(1), EMissionState::CLAIMED);
    EXPECT_DOUBLE_EQ(Balance(), before + 250) << "the reward is paid as it is, with no multiplier";
    // Mission 2 moves up into the freed place and mission 3 joins at the end, while mission 0
    // stays where it was.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(State(3), EMissionState::CURRENT);
    EXPECT_EQ(game::MissionView::Instance()->GetTitle(), "MISSIONS <color=#9C9BA2>(1/4)</color>");
    EXPECT_FALSE(IsMarkShown());

    // Claim is called directly here, because TapClaim would stop at its own assertions. Both
    // refusals must return false and leave the balance as the first claim left it.
    EXPECT_FALSE(Get(1).Claim()) << "a claimed mission pays once";
    EXPECT_FALSE(Get(0).Claim()) << "a mission not done pays nothing";
    EXPECT_DOUBLE_EQ(Balance(), before + 250);
    EXPECT_EQ(State(0), EMissionState::CURRENT);
}

TEST_F(MissionPlayTest, GoldCountsEveryEarningAndNoSpending) {
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 1000)"});
    Launch();
    // The test measures from this value because it need not be 0. It has to be below 600, or the
    // first earning of 400 would already complete the goal of 1000 and the 700 after it would not
    // count.
    const double start = Get(0).GetProgress();  // what the first frames earned
    Earn(400);
    Currency().RemoveCurrency(game::ECurrency::PrimacyCurrency, 300);
    // 400 earned and 300 spent must give 400, not the net 100.
    EXPECT_DOUBLE_EQ(Get(0).GetProgress(), start + 400);
    // 400 + 700 = 1100 goes past the goal of 1000. The overshoot is kept, not cut back to the
    // goal, and the 50 earned once the mission is done add nothing.
    Earn(700);
    EXPECT_DOUBLE_EQ(Get(0).GetProgress(), start + 1100);
    EXPECT_EQ(State(0), EMissionState::DONE);
    Earn(50);
    EXPECT_DOUBLE_EQ(Get(0).GetProgress(), start + 1100) << "a done mission stops counting";
}

// A gold mission moves with every coin: the entry of a panel nobody sees keeps its bar and its
// button right but formats no text until the panel shows.
TEST_F(MissionPlayTest, AnEntryOfTheHiddenPanelFormatsItsProgressOnlyOnceSeen) {
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 1000)"});
    Launch();
    game::MissionView& panel = *game::MissionView::Instance();
    game::MissionUIComponent* entry = panel.FindEntry(&Get(0));
    ASSERT_TRUE(entry);
    // Kept as a copy, so that the comparison after the earning is against the old text and not
    // against the label itself.
    const std::string written = entry->m_CurrentValue->GetText();
    Earn(400);
    EXPECT_EQ(entry->m_CurrentValue->GetText(), written) << "hidden: nothing formatted";
    EXPECT_EQ(entry->GetCurrentValueText(), Get(0).GetCurrentObjective()) << "but it says what it would show";

    // Showing the panel must bring the text up to date by itself, since the 400 coins came in
    // while it was hidden and nothing is earned between here and the check.
    panel.Show();
    EXPECT_EQ(entry->m_CurrentValue->GetText(), Get(0).GetCurrentObjective());
    Earn(100);
    EXPECT_EQ(entry->m_CurrentValue->GetText(), Get(0).GetCurrentObjective()) << "seen: at once";

    panel.Hide();
    Earn(10);
    EXPECT_EQ(entry->m_CurrentValue->GetText(), Get(0).GetCurrentObjective()) << "still fading out";
    // Sixty frames let the fade end. Until then the panel still counts as seen, which is why the
    // 10 coins above had to reach the label.
    Play(60);
    const std::string faded = entry->m_CurrentValue->GetText();
    // The earnings add up to 400 + 100 + 10 + 600 = 1110, past the goal of 1000. The mission is
    // thus completed while hidden, and the button and the full bar must show it although the text
    // stays as it was.
    Earn(600);
    EXPECT_EQ(entry->m_CurrentValue->GetText(), faded);
    EXPECT_TRUE(entry->IsClaimInteractable()) << "the button follows the mission, seen or not";
    EXPECT_FLOAT_EQ(entry->GetFill(), 1.0f);
}

TEST_F(MissionPlayTest, CustomersCountSinceLaunchOrOnlyOnceShownAndParkingLeavesVipCarsOut) {
    // Mission 0 needs a single coin and serves to free a place later. Missions 3 and 4 watch the
    // same office and differ in their start condition. Mission 5 names no condition and is not
    // among the shown ones in this test, yet it counts.
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 1)", FarGold(4), FarGold(5),
                   R"("m_BaseResource": "AGENT_REACH", "m_StartCondition": "SINCE_SHOWN", "m_Location": "TICKET_OFFICE",
                      "m_ObjectiveCount": 1000000)",
                   R"("m_BaseResource": "AGENT_REACH", "m_StartCondition": "SINCE_FIRST_LAUNCH",
                      "m_Location": "TICKET_OFFICE", "m_ObjectiveCount": 2)",
                   R"("m_BaseResource": "AGENT_REACH", "m_Location": "PARKING", "m_ObjectiveCount": 1000000)"});
    // Booted by hand so that the stored levels are in place before Launch.
    Boot();
    // Twelve places, and the stands' five counters each, so customers keep coming to the office.
    engine::Store::Get().SetInt("Parking_Slot_0", 10);
    engine::Store::Get().SetInt("Food&Drinks_SaleSpots_0", 4);
    engine::Store::Get().SetInt("Food&Drinks_SaleSpots_1", 4);
    Launch();
    // Long enough for at least two customers to reach the office. That completes mission 4, while
    // mission 3 sees the same customers and must stay at 0.
    Play(90 * 60);
    EXPECT_EQ(Get(3).GetProgress(), 0) << "not shown yet: its customers do not count";
    EXPECT_EQ(State(4), EMissionState::DONE) << "counted before it was shown";
    // The last mission on the panel is number 2, which proves that mission 4 was completed without
    // having been shown.
    EXPECT_EQ(Manager().GetMissionIndex(Manager().GetShownMissions().back()), 2);

    // Frees the place that mission 3 takes, which starts its count.
    TapClaim(0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    Play(60 * 60);
    EXPECT_GT(Get(3).GetProgress(), 0) << "shown: it counts from now on";

    // Cars at the parking places: a VIP car (agent type 1) is left out.
    auto& parking = *static_cast<game::ParkingZone*>(game::ZoneManager::Instance()->GetZoneByTag("Parking", 0));
    // The test raises the place's event itself instead of waiting for a car to drive there. No
    // frame runs between the readings, so the count must rise by exactly 1.
    game::Node& place = *parking.GetAllSlotsNode().front().Get();
    engine::SceneObject& cars = game::MissionManager::Instance()->GetScene()->CreateObject("Test cars");
    game::NodeAgent& car = cars.CreateChild("Car").AddComponent<game::NodeAgent>();
    game::NodeAgent& vip = cars.CreateChild("VIP").AddComponent<game::NodeAgent>();
    vip.m_AgentType = 1;
    // Real cars may have parked during the frames played above, so the checks compare with this
    // count and not with 0.
    const double counted = Get(5).GetProgress();
    place.onNodeReached.Raise(vip);
    EXPECT_EQ(Get(5).GetProgress(), counted);
    place.onNodeReached.Raise(car);
    EXPECT_EQ(Get(5).GetProgress(), counted + 1);
}

TEST_F(MissionPlayTest, AnUpgradeMissionFollowsTheTracksLevelAndCanBeDoneAtStart) {
    // The first goal equals the stored level of 5, so that mission is complete without a purchase.
    // The second starts below its goal and is reached by buying.
    WriteMissions({R"("m_BaseResource": "UPGRADE", "m_Location": "PARKING", "m_UpgradeType": "SLOT",
                      "m_ObjectiveCount": 5, "m_Description": "Mission_Parking_Slot_03")",
                   R"("m_BaseResource": "UPGRADE", "m_Location": "TICKET_OFFICE", "m_UpgradeType": "PRICE",
                      "m_ObjectiveCount": 2, "m_Description": "Mission_TicketOffice_Price_01")"});
    Boot();
    engine::Store::Get().SetInt("Parking_Slot_0", 5);
    Launch();
    EXPECT_EQ(State(0), EMissionState::DONE);
    EXPECT_EQ(Get(0).GetProgress(), 5);

    game::Zone& office = *game::ZoneManager::Instance()->GetZoneByTag("TicketOffice", 0);
    // Enough coins for both purchases below, so a refusal from TryBuy cannot come from an empty
    // purse.
    Earn(1e6);
    const game::Upgrade& price = *office.GetUpgrade("TicketOffice_Price");
    ASSERT_EQ(game::UpgradePurchase::TryBuy(office, price), game::EPurchaseCheck::OK);
    EXPECT_EQ(Get(1).GetProgress(), 1) << "the level, not a count of purchases";
    // The second purchase brings the level to 2, which is the goal, and the mission is done at
    // once, without a frame in between.
    ASSERT_EQ(game::UpgradePurchase::TryBuy(office, price), game::EPurchaseCheck::OK);
    EXPECT_EQ(State(1), EMissionState::DONE);
}

TEST_F(MissionPlayTest, ProgressAndStatesSurviveARelaunch) {
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 10)", FarGold(6), FarGold(7), FarGold(8)});
    Launch();
    // Reaches the goal of 10 exactly. The claim then brings mission 3 onto the panel, so the save
    // has to carry a claimed mission, a late arrival and running progress.
    Earn(10);
    TapClaim(0);
    Earn(1234);
    const double progress = Get(1).GetProgress();
    Relaunch();
    EXPECT_EQ(State(0), EMissionState::CLAIMED);
    EXPECT_EQ(State(3), EMissionState::CURRENT);
    // A range and not an equality, because the frames of the new launch can earn a few coins of
    // their own. The limit of 100 is far below the 1234 earned before, so counting those again
    // would show.
    EXPECT_GE(Get(1).GetProgress(), progress);
    EXPECT_LT(Get(1).GetProgress(), progress + 100) << "restored, not counted again";
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game::MissionView::Instance()->GetTitle(), "MISSIONS <color=#9C9BA2>(1/4)</color>");
}

TEST_F(MissionPlayTest, APrestigeMissionIsDoneAtTheFirstStartAfterThePurchase) {
    WriteMissions({R"("m_BaseResource": "UNLOCK", "m_UnlockLocation": "PRESTIGE", "m_LocationID": 2,
                      "m_Description": "Mission_Unlock_Prestige")",
                   FarGold(9)});
    Boot();
    // One level below the one the mission asks for: for a prestige mission, m_LocationID holds the
    // level to reach.
    engine::Store::Get().SetInt("prestige_level", 1);
    Launch();
    EXPECT_EQ(State(0), EMissionState::CURRENT);
    EXPECT_EQ(Get(0).GetProgress(), 0);

    Earn(game::PrestigeManager::Instance()->GetPrestigeData(2)->m_Price);
    game::PrestigeManager::Instance()->OnBuy();
    // Without these frames the old manager would still report itself as started, and the wait
    // below would end at once on the state from before the reload.
    Play(2);  // the reload comes at the end of the frame
    PlayUntilMissionsStart();
    ASSERT_EQ(game::SaveManager::Instance()->GetPrestigeLevel(), 2);
    EXPECT_EQ(State(0), EMissionState::DONE);
    EXPECT_EQ(Get(0).GetProgress(), 1) << "the purchase's own count went with the reset";
    EXPECT_EQ(State(1), EMissionState::CURRENT) << "every other mission starts again";
}

TEST_F(MissionPlayTest, AWaitingRoomMissionWhoseRoomIsOpenIsDoneAtTheNextStartNotAtOnce) {
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 1)", FarGold(10), FarGold(11),
                   R"("m_BaseResource": "UNLOCK", "m_StartCondition": "SINCE_SHOWN", "m_UnlockLocation": "ROOM",
                      "m_LocationID": 1, "m_Description": "Mission_Unlock_Room")"});
    Boot();
    // The room is open in the save from the beginning, but its mission is fourth in the list and
    // is not shown when the start's check runs.
    engine::Store::Get().SetInt("CinemaRoomZone_1", 1);
    Launch();
    // Makes sure the stored value really opened the room. Otherwise the mission would stay CURRENT
    // below for the wrong reason.
    ASSERT_TRUE(game::ZoneManager::Instance()->GetZoneByTag("CinemaRoomZone", 1)->IsUnlock());
    EXPECT_EQ(State(3), EMissionState::NONE);
    Earn(1);
    TapClaim(0);
    EXPECT_EQ(State(3), EMissionState::CURRENT) << "shown after the start's check";
    // By now the mission is on the panel, so the check at this start finds the room open and
    // completes it.
    Relaunch();
    EXPECT_EQ(State(3), EMissionState::DONE);
}

TEST_F(MissionPlayTest, TextsAreTranslatedColouredAndUpperCasedOutsideTheirTags) {
    // Covers a shortened number (250000 as 250K), a grouped one (5000 as 5 000), a room and a
    // prestige name. Room ids count from 0 while names count from 1, so id 0 reads ROOM 1.
    WriteMissions({R"("m_BaseResource": "UPGRADE", "m_Location": "PARKING", "m_ObjectiveCount": 250000,
                      "m_Description": "Mission_Parking_Frequency_02")",
                   R"("m_BaseResource": "UPGRADE", "m_Location": "ROOM", "m_UpgradeType": "SLOT", "m_LocationID": 0,
                      "m_ObjectiveCount": 16, "m_Description": "Mission_IncreaseSeats")",
                   R"("m_BaseResource": "UNLOCK", "m_UnlockLocation": "PRESTIGE", "m_LocationID": 1,
                      "m_Description": "Mission_Unlock_Prestige")",
                   R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 5000)"});
    Launch();
    EXPECT_EQ(Get(0).GetDescription(), "SPEED UP PARKING PAYMENTS TO LEVEL <b><color=#62A807>250K</color></b>");
    EXPECT_EQ(
        Get(1).GetDescription(),
        "ADD SEATS TO <b><color=#0584B7>ROOM 1</color></color> </b> UP TO LEVEL <b><color=#DA5656>16</color></b>");
    EXPECT_EQ(Get(2).GetDescription(), "REACH THE PRESTIGE <b><color=#0584B7>DOWNTOWN MULTIPLEX</color></color> </b>");
    EXPECT_EQ(Get(3).GetDescription(), "EARN <b><color=#D48700>5 000</color></b> <sprite=1>");
    // The tenth room (the scene has eight) is named by "Room_Name_010".
    game::MissionData tenthRoom;
    // The data is filled in by hand and belongs to no list, so the boot does not check it against
    // the scene. That allows a room the scene lacks: id 9 must read ROOM 10.
    tenthRoom.m_LocationID = 9;
    tenthRoom.m_ObjectiveCount = 50;
    tenthRoom.m_Description = "Mission_Reach_Room";
    EXPECT_EQ(tenthRoom.GetDescription(),
              "SEAT <b><color=#D48700>50</color></b> VIEWERS IN <b><color=#0584B7>ROOM 10</color></color> </b>");

    engine::DeviceInfo::SetLocale("fr_FR.UTF-8");
    // The missions are the same objects as before, so their descriptions have to follow the newly
    // chosen language and not a text kept from launch. Accented letters must come out as capitals
    // too.
    game::Localization::instance()->ChooseLanguage();
    EXPECT_EQ(Get(0).GetDescription(),
              "ACCÉLÈRE LES PAIEMENTS DU PARKING AU NIVEAU <b><color=#62A807>250K</color></b>");
    EXPECT_EQ(Get(1).GetDescription(),
              "AJOUTE DES SIÈGES À LA <b><color=#0584B7>SALLE 1</color></color> </b> "
              "JUSQU'AU NIVEAU <b><color=#DA5656>16</color></b>");
}

TEST_F(MissionPlayTest, TheSimulatorsPlayerClaimsThroughTheButtonAndWaitsWithoutAllocating) {
    WriteMissions({R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 100, "m_AmountReward": 7)", FarGold(12)});
    Launch();
    app::MissionPlayer player(true, engine::Time::RealTimeSinceStartup());
    {
        // The inner block limits the counter's life to the quiet frame, apart from the claim
        // further down, which is free to allocate.
        testsupport::AllocationCounter allocations;
        player.OnFrame();
        EXPECT_EQ(allocations.Count(), 0) << "nothing to claim: a quiet frame";
    }
    Earn(100);
    player.OnFrame();
    ASSERT_EQ(player.GetClaims().size(), 1u);
    EXPECT_EQ(player.GetClaims()[0].index, 0);
    EXPECT_EQ(player.GetClaims()[0].reward, 7);
    EXPECT_EQ(State(0), EMissionState::CLAIMED);
    // One more frame after the claim must not record it a second time.
    player.OnFrame();
    EXPECT_EQ(player.GetClaims().size(), 1u);
}

// --- Lists the boot refuses ---

struct RefusedList {
    const char* what;
    // The faulty record comes second and a valid one first, because the test expects the error to
    // name "test_missions/b".
    std::vector<std::string> records;
    const char* reason;  // a part of the error
};

// Adds the parameter to the fixture above, so these cases write and boot their lists in the same
// way as the tests that play them.
class MissionListRefusedTest : public MissionPlayTest, public ::testing::WithParamInterface<RefusedList> {};

TEST_P(MissionListRefusedTest, TheBootNamesTheRecord) {
    WriteMissions(GetParam().records);
    // The exception is caught by hand because its message is checked as well. FAIL covers a boot
    // that accepts the list, and an exception of another type passes this handler and fails the
    // test in GoogleTest.
    try {
        Boot();
        FAIL() << "the list was accepted";
    } catch (const engine::DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("test_missions/b"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// Names no upgrade type. The duplicate adds "SLOT", yet both records get the same tag, since the
// tag holds the location, id and goal but not the type.
const std::string kParkingPrice5 = R"("m_BaseResource": "UPGRADE", "m_Location": "PARKING", "m_ObjectiveCount": 5)";

// The cases are named Case0, Case1 and so on, because GoogleTest allows only letters, digits and
// underscores in these names and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, MissionListRefusedTest,
    ::testing::Values(
        RefusedList{"two tracks of one venue share a tag",
                    {kParkingPrice5, kParkingPrice5 + R"(, "m_UpgradeType": "SLOT")"},
                    "has the tag UPGRADE_SINCE_FIRST_LAUNCH_PARKING_ROOM_0_5"},
        RefusedList{"a goal of 0", {FarGold(13), R"("m_BaseResource": "GOLD", "m_ObjectiveCount": 0)"}, "above 0"},
        RefusedList{"a food stand the scene lacks",
                    {FarGold(14), R"("m_BaseResource": "AGENT_REACH", "m_Location": "SNACK", "m_LocationID": 5)"},
                    "no SNACK venue at index 5"},
        RefusedList{
            "a room the scene lacks",
            {FarGold(15), R"("m_BaseResource": "UNLOCK", "m_LocationID": 12, "m_Description": "Mission_Unlock_Room")"},
            "no ROOM venue at index 12"},
        RefusedList{"a prestige level the ladder lacks",
                    {FarGold(16), R"("m_BaseResource": "UNLOCK", "m_UnlockLocation": "PRESTIGE", "m_LocationID": 9)"},
                    "prestige level 9 does not exist"}),
    [](const ::testing::TestParamInfo<RefusedList>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
