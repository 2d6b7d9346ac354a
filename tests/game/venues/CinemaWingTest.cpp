// The cinema wing as authored in scene 1: its rooms at each prestige level, their buttons, purchase
// and construction on real time, the opening, the choice of room, the corridor and the payment of a
// viewer getting up. The scene runs over a memory store with the fixture's movable local clock.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"
#include "game/agents/AgentManager.h"
#include "game/agents/NodeAgent.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SoundService.h"
#include "game/economy/ZoneManager.h"
#include "game/interface/MainCamera.h"
#include "game/interface/MainMenuView.h"
#include "game/services/AnalyticsLog.h"
#include "game/startup/GameComponents.h"
#include "game/venues/CinemaRoomZone.h"
#include "game/venues/CinemaZoneGroup.h"
#include "game/widgets/CoinAnimation.h"
#include "support/GameFixture.h"

namespace {

using game::CinemaRoomZone;
using Tag = game::Constants::CinemaRoom::Tag;

// Save keys have to be written before LoadWing, because the zones read them while they initialise
// in its first frame. Wing(), Room() and the other accessors look the managers up in the loaded
// scene and dereference the result, so they can be used from the loading on and not before. Room
// ids run from 0 to 7 in the scene as authored.
class CinemaWingTest : public testsupport::GameFixture {
protected:
    // Scene 1 as authored, started by a player past the tutorial: its first frame initialises the
    // zones, so the wing is built. `beforeStart` may change the scene first.
    void LoadWing(int prestigeLevel = 0, const std::function<void()>& beforeStart = {}) {
        Save().SetInt("prestige_level", prestigeLevel);
        Save().SetInt("DID_TUTO", 1);
        engine::LoadSceneFile(std::filesystem::path(CINEMA_DATA_DIR) / "scenes" / "1.json", GetScene(),
                              m_Libraries.templates);
        // The scene's objects exist here but no frame has run, so a test can still change what the
        // zones will initialise from.
        if (beforeStart) beforeStart();
        RunFrames(1);
        ASSERT_TRUE(game::ZoneManager::Instance()->IsInitialised());
    }

    game::CinemaZoneGroup& Wing() const {
        return dynamic_cast<game::CinemaZoneGroup&>(*game::ZoneManager::Instance()->m_CinemaZoneGroup);
    }
    CinemaRoomZone& Room(int id) const { return *Wing().GetRoom(id); }
    game::CinemaUnlockButton& Button(int id) const { return *Room(id).GetUnlockButton(); }
    game::CurrencyManager& Currency() const { return *game::CurrencyManager::Instance(); }
    double Balance() const { return Currency().GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    void AddMoney(double amount) { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, amount); }

    // A finger on the room's button: press and release over it, as the event system delivers them.
    void Tap(int id) {
        engine::Button& button = *Button(id).GetButton()->GetSceneObject().GetComponent<engine::Button>();
        ASSERT_TRUE(Button(id).IsShown());
        // A disabled button swallows the tap without failing the test, so callers have to check
        // its effect.
        if (!button.IsInteractable()) return;
        button.Press();
        button.Release(true);
    }
    // One second of real time on the frames and on the local clock together.
    void RunRealSecond() {
        // The clock is moved first, so the 60 frames that follow see the new date. Frames alone do
        // not change the date a construction is measured against.
        GetClock().AdvanceSeconds(1.0);
        RunFrames(60);
    }

    // A customer coming from the snack stands to the wing's entry, where the choice sends it on.
    game::NodeAgent& Customer(const std::string& name) {
        // One node is shared by the customers of a test: it is made at the first call, two units
        // before the choice node, and its single link leads there.
        if (!m_Stands) {
            engine::SceneObject& stands = GetScene().CreateObject("Stands");
            stands.SetPosition(Wing().GetChoiceNode()->GetPosition() - glm::vec3(0.0f, 0.0f, 2.0f));
            m_Stands = &stands.AddComponent<game::Node>();
            m_Stands->m_Nexts.emplace_back(Wing().GetChoiceNode());
        }
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetPosition(m_Stands->GetPosition());
        auto& agent = object.AddComponent<game::NodeAgent>();
        agent.m_Speed = 6.0f;
        agent.Play(*m_Stands);
        return agent;
    }

    // The analytics lines of `eventName`.
    static std::vector<std::string> Lines(const std::string& eventName) {
        std::vector<std::string> lines;
        for (const std::string& line : game::AnalyticsLog::CapturedLines()) {
            // The closing quote is part of the search, so a name that merely begins with eventName
            // is not counted.
            if (line.find("\"event\":\"" + eventName + "\"") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
    // Points into the scene and is not reset by SetUp, so a test that rebuilds the scene must not
    // carry customers over from one pass to the next.
    game::Node* m_Stands = nullptr;
};

// --- Rooms per prestige level ---

TEST_F(CinemaWingTest, AtLevelZeroFourRoomsExistRoomZeroIsOpenAndOnlyRoomOneOffersItsButton) {
    LoadWing(0);
    ASSERT_EQ(Wing().GetRooms().size(), 8u) << "the scene holds the rooms of the highest level";
    // A level gives its number plus four rooms: 4 at level 0, up to the whole 8 at level 4.
    EXPECT_EQ(Wing().GetTotalRoomCount(), 4);
    EXPECT_EQ(Wing().GetCurrentTotalRooms(), 4);
    EXPECT_TRUE(Room(0).IsUnlock());
    EXPECT_EQ(Save().GetInt("CinemaRoomZone_0"), 1) << "opened at every start, which saves its key";
    EXPECT_FALSE(Button(0).IsShown());
    EXPECT_TRUE(Button(1).IsShown());
    EXPECT_FALSE(Button(1).IsInteractable()) << "the player cannot pay for it yet";
    EXPECT_EQ(Button(1).GetLabel(), "<sprite=0>7 000");
    // The price is formatted once, not at every coin; a label that showed other text gets it back.
    Button(1).RefreshUnlockLabel("00:00:01");
    AddMoney(1);
    EXPECT_EQ(Button(1).GetLabel(), "<sprite=0>7 000");
    EXPECT_FALSE(Button(2).IsShown());
    EXPECT_FALSE(Button(3).IsShown());
    for (int i = 4; i < 8; ++i) {
        EXPECT_FALSE(Room(i).IsFocusable()) << i;
        EXPECT_FALSE(Room(i).m_Content->IsActiveSelf()) << i;
    }
    EXPECT_EQ(Room(0).GetTheater()->GetEntryNode()->GetCapacity(), 4) << "the seat track's first seats";
    EXPECT_TRUE(Room(1).GetTheater()->GetEntryNode()->m_Locked);
    // The wall stands behind the last room of the level, so it is shown at room 3 and not at room
    // 2.
    EXPECT_TRUE(Room(3).m_WallBehind->IsActiveSelf());
    EXPECT_FALSE(Room(2).m_WallBehind->IsActiveSelf());

    // The camera goes as deep as the deepest existing room, not the hidden ones behind it.
    const float deepest = Room(3).GetSceneObject().GetPosition().z;
    // Depth grows with z. Without this check the two below could pass in a wing whose hidden rooms
    // lie no deeper.
    EXPECT_GT(Room(7).GetSceneObject().GetPosition().z, deepest);
    EXPECT_FLOAT_EQ(Wing().GetMaxDepth(), deepest);
    EXPECT_FLOAT_EQ(game::MainCamera::Instance()->GetZoneBounds().y, deepest);
    EXPECT_FALSE(game::MainMenuView::Instance()->IsPastillePrestigeShown());
}

TEST_F(CinemaWingTest, OpeningTheLevelsLastRoomShowsThePrestigeBadgeUnlessNoPrestigeIsLeft) {
    struct Case {
        int level;
        bool badge;
    };
    for (const Case c : {Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE("prestige level " + std::to_string(c.level));
        // gtest has set the fixture up once already; each pass starts with another SetUp and ends
        // with its own TearDown, and the SetUp after the loop leaves gtest something to tear down.
        SetUp();
        const int rooms = c.level + 4;
        // Marks rooms 1 to rooms - 2 as open, which leaves the last one closed: at level 2 there
        // are 6 rooms, keys 1 to 4 are saved and room 5 remains. Room 0 needs no key.
        for (int i = 1; i < rooms - 1; ++i) Save().SetInt("CinemaRoomZone_" + std::to_string(i), 1);
        LoadWing(c.level);
        EXPECT_EQ(Wing().GetTotalRoomCount(), rooms);
        EXPECT_TRUE(Room(rooms - 2).IsUnlock());
        EXPECT_TRUE(Button(rooms - 1).IsShown()) << "the last room of the level offers its button";
        EXPECT_FALSE(game::MainMenuView::Instance()->IsPastillePrestigeShown());
        // At level 4 the 8 rooms are the whole wing, so there is no room behind the last to look
        // at.
        if (rooms < 8) {
            EXPECT_FALSE(Room(rooms).IsFocusable());
        }

        engine::LogCapture log;
        game::ZoneManager::Instance()->UnlockRoom(rooms - 1);
        EXPECT_TRUE(Room(rooms - 1).IsUnlock());
        EXPECT_FALSE(Button(rooms - 1).IsShown());
        EXPECT_EQ(log.Contains("SHOW PASTILLE"), c.badge);
        EXPECT_EQ(game::MainMenuView::Instance()->IsPastillePrestigeShown(), c.badge);
        TearDown();
    }
    SetUp();
}

TEST_F(CinemaWingTest, APrestigeLevelWithMoreRoomsThanTheSceneHoldsUsesTheRoomsPresent) {
    engine::LogCapture log;
    // Level 2 asks for 6 rooms; the list is cut to 5 before the first frame, so the smaller number
    // wins and room 4 counts as the last.
    LoadWing(2, [this] { Wing().m_Zones.resize(5); });
    EXPECT_EQ(Wing().GetTotalRoomCount(), 5);
    EXPECT_TRUE(log.Contains("6 rooms at this prestige level, but the wing holds 5"));
    EXPECT_TRUE(Button(1).IsShown());
    game::ZoneManager::Instance()->UnlockRoom(4);
    EXPECT_TRUE(game::MainMenuView::Instance()->IsPastillePrestigeShown()) << "the rooms present are all open";
}

TEST_F(CinemaWingTest, SavedOpenRoomsReopenAndTheDefaultChoiceEndsOnTheHighest) {
    Save().SetInt("CinemaRoomZone_1", 1);
    Save().SetInt("CinemaRoomZone_2", 1);
    // The seat track starts at 4 seats, as room 0 shows at level zero; the saved 3 brings this
    // room to the 7 checked below.
    Save().SetInt("CinemaRoom_Seats_2", 3);
    LoadWing(0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Room(i).IsUnlock()) << i;
    // Customers who find no room take this choice, so it has to point at the way out of the
    // highest open room.
    EXPECT_EQ(Wing().GetChoiceNode()->m_DefaultChoice.m_Target.Get(), Room(2).m_DefaultExit.Get());
    EXPECT_FALSE(Button(2).IsShown());
    EXPECT_TRUE(Button(3).IsShown());
    EXPECT_EQ(Room(2).GetTheater()->GetEntryNode()->GetCapacity(), 7) << "its saved seats are open again";
    EXPECT_FALSE(Room(2).GetTheater()->GetEntryNode()->m_Locked);
    EXPECT_EQ(Wing().GetChoiceNode()->m_Choices.size(), 4u) << "one choice per existing room";
}

TEST_F(CinemaWingTest, EachRoomsExitLeadsToTheNextRoomFirstThenToItsOwnWayOut) {
    LoadWing(1);
    for (int i = 0; i + 1 < Wing().GetTotalRoomCount(); ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        const std::vector<engine::Ref<game::Node>>& nexts = Room(i).m_NodeExit->m_Nexts;
        ASSERT_EQ(nexts.size(), 2u);
        EXPECT_EQ(nexts[0].Get(), Room(i + 1).m_NodeStart.Get());
        EXPECT_EQ(nexts[1].Get(), Room(i).m_DefaultExit.Get());
    }
    EXPECT_EQ(Room(4).m_NodeExit->m_Nexts.size(), 2u) << "the last room's exit keeps its authored links";
    for (int i = 0; i < Wing().GetTotalRoomCount(); ++i) {
        EXPECT_EQ(Room(i).GetTheater()->m_ExitNodes[0]->m_TeleportDestination.Get(), Wing().m_TPNode.Get())
            << "room " << i << " sends its viewers to the wing's arrival";
    }
}

// --- Customers ---

TEST_F(CinemaWingTest, AViewerGettingUpPaysTheQualityPriceOnceTwoUnitsAboveItsSeat) {
    // No cars: the balance then moves by the room's payment alone.
    LoadWing(0, [] { game::AgentManager::Instance()->PauseGenerators(); });
    std::vector<glm::vec3> payments;
    for (game::Node* seat : Room(0).GetAllSpotNodes()) {
        // Added after the room's own listener: the pop-up of this pass already exists.
        seat->onNodePassed.Add([&payments, seat](game::NodeAgent& agent) {
            EXPECT_LT(glm::distance(agent.GetSceneObject().GetPosition(), seat->GetPosition()), 0.5f);
            // The newest pop-up is taken to be the last one found; its offset from the viewer is
            // recorded at once, before the rise carries it further.
            std::vector<game::CoinAnimation*> coins;
            engine::SceneManager::GetScene().FindAll(coins);
            ASSERT_FALSE(coins.empty());
            payments.push_back(coins.back()->GetSceneObject().GetPosition() - agent.GetSceneObject().GetPosition());
        });
    }
    const double before = Balance();
    Customer("Viewer");
    // The walk from the hall, the 20 s countdown, then the 150 s film.
    RunFrames(60 * 30);
    EXPECT_EQ(Room(0).GetTheater()->GetRoomScreen()->GetScreenState(), game::EScreenState::MOVIE);
    EXPECT_TRUE(payments.empty()) << "nobody pays before the film ends";
    // This brings the total to 180 s: the film was already running at 30 s, so its 150 s are over
    // by the end.
    RunFrames(60 * 150);
    // The size has to hold before payments[0] is read. The height tolerance below is one frame of
    // the rise, 2 / 0.75 / 60, about 0.044 units, plus rounding.
    ASSERT_EQ(payments.size(), 1u);
    // The pop-up's rise (2 units in 0.75 s) takes its first step as it is spawned.
    EXPECT_NEAR(payments[0].y, 2.0f, 2.0f / 0.75f / 60.0f + 1e-4f);
    EXPECT_NEAR(payments[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(payments[0].z, 0.0f, 1e-4f);
    EXPECT_DOUBLE_EQ(Balance() - before, 500.0 * Currency().GetMultiplier(true)) << "the quality price, once";
    EXPECT_EQ(Room(0).GetPaymentCount(), 1);
    EXPECT_EQ(Room(0).GetCustomerCount(), 1);
}

TEST_F(CinemaWingTest, WhenEveryOpenRoomIsFullCustomersTakeTheHighestOpenRoomsWayOut) {
    Save().SetInt("CinemaRoomZone_1", 1);
    LoadWing(0);
    int wayOut0 = 0;
    int wayOut1 = 0;
    Room(0).m_DefaultExit->onNodeReached.Add([&wayOut0](game::NodeAgent&) { ++wayOut0; });
    Room(1).m_DefaultExit->onNodeReached.Add([&wayOut1](game::NodeAgent&) { ++wayOut1; });
    for (int i = 0; i < 9; ++i) Customer("Customer " + std::to_string(i));
    // Eight seconds are enough for the walk yet far short of a 150 s film, so no seat has been
    // given up when they are counted.
    RunFrames(60 * 8);
    int seated = 0;
    for (int room = 0; room < 2; ++room) {
        for (const game::Node* seat : Room(room).GetAllSpotNodes()) seated += seat->GetCount();
    }
    EXPECT_EQ(seated, 8) << "four seats in each open room";
    EXPECT_EQ(wayOut1, 1) << "the ninth found no room";
    EXPECT_EQ(wayOut0, 0);
}

// --- Purchase, construction and opening ---

TEST_F(CinemaWingTest, ThePriceButtonFollowsTheBalanceUntilTheRoomIsBought) {
    LoadWing(0);
    const int price = Room(1).GetRoomData()->m_SellPrice;
    EXPECT_FALSE(Button(1).IsInteractable());
    // The face fades and the label over it does not: the countdown stays readable on a disabled button.
    const engine::SceneObject& buttonObject = Button(1).GetButton()->GetSceneObject();
    const engine::UIGroup& face = *buttonObject.FindChild("Face")->GetComponent<engine::UIGroup>();
    EXPECT_EQ(face.GetAlpha(), game::UIFullUpgradeButton::c_DisabledAlpha) << "a button the player cannot use looks it";
    // A group fades what lies under it, so the label's own object and its parents up to the root
    // have to be opaque for the text to stay readable.
    for (const engine::SceneObject* at = buttonObject.FindChild("Price"); at; at = at->GetParent()) {
        if (const engine::UIGroup* group = at->GetComponent<engine::UIGroup>()) {
            EXPECT_EQ(group->GetAlpha(), 1.0f);
        }
    }
    // The limit is inclusive: 6999 leaves the button disabled, 7000 enables it, and one coin less
    // disables it again.
    AddMoney(price - 1);
    EXPECT_FALSE(Button(1).IsInteractable());
    AddMoney(1);
    EXPECT_TRUE(Button(1).IsInteractable());
    EXPECT_EQ(face.GetAlpha(), 1.0f);
    AddMoney(-1);
    EXPECT_FALSE(Button(1).IsInteractable());
    AddMoney(1);

    Tap(1);
    EXPECT_DOUBLE_EQ(Balance(), 0.0);
    EXPECT_TRUE(Room(1).IsCinemaBought());
    EXPECT_FALSE(Button(1).IsInteractable());
    AddMoney(100000);
    EXPECT_FALSE(Button(1).IsInteractable()) << "a bought room no longer follows the balance";
    EXPECT_EQ(Button(1).GetLabel(), "00:01:00");
}

TEST_F(CinemaWingTest, TheCountdownRunsOnRealTimeAndAPurchaseOnAWholeSecondEndsOnTime) {
    LoadWing(0);
    AddMoney(Room(1).GetRoomData()->m_SellPrice);
    // The fixture's clock stands on a whole second: the construction ends exactly one minute later.
    Tap(1);
    EXPECT_EQ(Save().GetString("CINE_BOUGHT_1"), "2026-01-15 12:00:00");
    EXPECT_EQ(Button(1).GetLabel(), "00:01:00");
    EXPECT_EQ(Button(1).GetDescription(), "Room_InConstruction");
    // Bought on the whole second with one minute to build: one second leaves 59, 58 more leave 1,
    // and the 60th ends it with no extra second.
    RunRealSecond();
    EXPECT_EQ(Button(1).GetLabel(), "00:00:59");
    for (int i = 0; i < 58; ++i) RunRealSecond();
    EXPECT_EQ(Button(1).GetLabel(), "00:00:01");
    EXPECT_TRUE(Room(1).IsUnderConstruction());
    RunRealSecond();
    EXPECT_EQ(Button(1).GetLabel(), "General_Unlock");
    EXPECT_FALSE(Room(1).IsUnderConstruction());
    EXPECT_TRUE(Button(1).IsInteractable());
    EXPECT_FALSE(Room(1).IsUnlock()) << "the player opens it with a tap";
}

TEST_F(CinemaWingTest, TheOpeningTapOpensTheRoomAfterAThirdOfASecondReportingBothEventsInOrder) {
    LoadWing(0);
    AddMoney(Room(1).GetRoomData()->m_SellPrice);
    Tap(1);
    const std::vector<std::string> bought = Lines("ON_BUY_ROOM");
    ASSERT_EQ(bought.size(), 1u);
    const std::string& line = bought[0];
    // find returns npos, the largest size_t, for an absent key, so an absent TOTAL_TIME or
    // PRESTIGE_ID fails a comparison; ZONE_ID comes last and needs its own test.
    const size_t time = line.find("TOTAL_TIME");
    const size_t prestige = line.find("PRESTIGE_ID");
    const size_t zone = line.find("ZONE_ID");
    EXPECT_TRUE(time < prestige && prestige < zone && zone != std::string::npos) << line;
    EXPECT_NE(line.find("\"ZONE_ID\",1]"), std::string::npos) << line;

    // The flag takes effect at a refresh, so the call after it stands in for the game coming back
    // to the foreground and makes the room refresh at once.
    Room(1).m_DebugRemoveTimerConstruction = true;
    Room(1).OnApplicationPause(false);
    EXPECT_TRUE(Button(1).IsInteractable()) << "the debug option ends the construction at the next refresh";
    Tap(1);
    ASSERT_EQ(Lines("ON_UNLOCK_ROOM").size(), 1u) << "reported at the tap";
    EXPECT_NE(Lines("ON_UNLOCK_ROOM")[0].find("\"ZONE_ID\",1]"), std::string::npos);
    EXPECT_FALSE(Button(1).IsShown());
    EXPECT_FALSE(Room(1).IsUnlock());
    // 20 frames are 0.333 s, just under the 0.35 s delay; the 21st reaches it.
    RunFrames(20);
    EXPECT_FALSE(Room(1).IsUnlock());
    RunFrames(1);
    EXPECT_TRUE(Room(1).IsUnlock()) << "0.35 s of scaled time after the tap";
    EXPECT_FALSE(Room(1).GetTheater()->GetEntryNode()->m_Locked);
    EXPECT_TRUE(Button(2).IsShown()) << "the next room offers its button";
    EXPECT_EQ(Wing().GetChoiceNode()->m_DefaultChoice.m_Target.Get(), Room(1).m_DefaultExit.Get());
}

TEST_F(CinemaWingTest, AConstructionResumesFromItsStoredPurchaseDate) {
    struct Case {
        double secondsAway;
        const char* label;
        bool isBuilt;
    };
    // A clock set back five years: the construction starts again from its full time.
    const double fiveYearsBack = -5 * 365.25 * 24 * 3600;
    // The purchase is dated before the clock moves: 20 s away leave 40 of the 60, exactly 60 s
    // already count as built, and so does an hour. A clock set back puts the purchase in the
    // future, and the full minute starts over.
    for (const Case c : {Case{20.0, "00:00:40", false}, Case{60.0, "General_Unlock", true},
                         Case{3600.0, "General_Unlock", true}, Case{fiveYearsBack, "00:01:00", false}}) {
        SCOPED_TRACE(c.secondsAway);
        SetUp();
        Save().SetString("CINE_BOUGHT_1", GetClock().Now().ToText());
        GetClock().AdvanceSeconds(c.secondsAway);
        LoadWing(0);
        EXPECT_EQ(Button(1).GetLabel(), c.label);
        EXPECT_EQ(Button(1).IsInteractable(), c.isBuilt);
        EXPECT_EQ(Room(1).IsUnderConstruction(), !c.isBuilt);
        EXPECT_EQ(Button(1).GetDescription(), c.isBuilt ? "Room_Construct" : "Room_InConstruction")
            << "a room built while the game was closed keeps its first description";
        TearDown();
    }
    SetUp();
}

TEST_F(CinemaWingTest, APurchaseAfterNowIsDatedNowOnceAndTheRoomOpensOnTime) {
    // This lies five years after the fixture's clock, so the difference cannot be used as time
    // already built.
    Save().SetString("CINE_BOUGHT_1", "2031-01-15 12:00:00");
    engine::LogCapture log;
    LoadWing(0);
    EXPECT_EQ(Button(1).GetLabel(), "00:01:00");
    EXPECT_EQ(log.CountContaining("room 1 was bought at 2031-01-15 12:00:00, after now (the clock went back)"), 1);
    // The stored date is rewritten to now; the 60 s run below therefore end the construction,
    // where the old date would have kept it waiting.
    EXPECT_EQ(Save().GetString("CINE_BOUGHT_1"), GetClock().Now().ToText()) << "a relaunch does not start it again";
    for (int i = 0; i < 60; ++i) RunRealSecond();
    EXPECT_TRUE(Button(1).IsInteractable());
    EXPECT_EQ(Button(1).GetLabel(), "General_Unlock");
}

TEST_F(CinemaWingTest, AnUnreadablePurchaseDateRestartsTheConstruction) {
    // The text is not in the form the save uses for dates, but it names a time an hour before the
    // fixture's clock: had it been understood, the one-minute construction would be over.
    Save().SetString("CINE_BOUGHT_1", "15/01/2026 11:00");
    LoadWing(0);
    EXPECT_TRUE(Room(1).IsCinemaBought());
    EXPECT_EQ(Button(1).GetLabel(), "00:01:00");
}

// --- Authored data ---

TEST_F(CinemaWingTest, EveryRoomSeatsTheSeatTracksMaximumAndItsCycleStaysAboveZero) {
    LoadWing(0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        const CinemaRoomZone& room = Room(i);
        const game::RoomZoneData* data = room.GetRoomData();
        ASSERT_NE(data, nullptr);
        const game::UpgradeData& seats = room.GetUpgrade(Tag::c_TagSeats)->GetUpgradeData();
        // The theater holds at least the seats the track opens at its maximum.
        EXPECT_GE(static_cast<double>(room.GetTheater()->m_Seats.size()), seats.GetRewardByLevel(seats.GetMaxLevel()));
        const game::UpgradeData& duration = room.GetUpgrade(Tag::c_TagMovieDuration)->GetUpgradeData();
        // The upper bound is included, as levels run from 0 to the maximum. Film length plus
        // waiting time makes up a cycle, which must not be zero or less.
        for (int level = 0; level <= duration.GetMaxLevel(); ++level) {
            EXPECT_GT(duration.GetRewardByLevel(level) + data->m_WaitingTime, 0.0) << "level " << level;
        }
        // Room 0 has no room before it to compare with; from room 1 on, both price and building
        // time have to rise strictly.
        if (i > 0) {
            EXPECT_GT(data->m_SellPrice, Room(i - 1).GetRoomData()->m_SellPrice) << "each room costs more";
            EXPECT_GT(data->m_ConstructionTime, Room(i - 1).GetRoomData()->m_ConstructionTime);
        }
    }
    EXPECT_EQ(Room(1).GetRoomData()->m_SellPrice, 7000);
    EXPECT_EQ(Room(1).GetRoomData()->m_ConstructionTime, 1);
}

}  // namespace

// Names from an unnamed namespace stay visible to the end of the translation unit, so the fixture
// can be used here outside it.
TEST_F(CinemaWingTest, ARoomOpenedDuringPlayPlaysItsFanfareOnce) {
    auto bank = std::make_shared<game::SoundBank>();
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = "room";
    clip->sampleRate = 22050;
    clip->samples.assign(2205, 0.1f);
    bank->clips["room"] = clip;
    // Bank and device are in place before the wing loads, so a fanfare for room 0 at the start
    // would be recorded.
    game::SoundService::InstallBank(bank);
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    // The reference is taken before ownership moves into AudioDevice and holds as long as the
    // device stays installed.
    const engine::RecordingAudioDevice& recording = *device;
    engine::AudioDevice::Install(std::move(device));
    LoadWing(0);
    const auto fanfares = [&recording] { return recording.CountPlayed("room"); };
    EXPECT_EQ(fanfares(), 0) << "room 0 opens at every start, without a fanfare";

    game::ZoneManager::Instance()->UnlockRoom(1);
    RunFrames(2);
    EXPECT_EQ(fanfares(), 1);
    game::ZoneManager::Instance()->UnlockRoom(9);  // no such room: nothing opened, nothing to celebrate
    RunFrames(2);
    EXPECT_EQ(fanfares(), 1);
    // Bank and device are installed through static calls, not held by the fixture, so the test
    // takes them out again itself. recording must not be read once the device is replaced.
    game::SoundService::InstallBank(nullptr);
    engine::AudioDevice::Install(nullptr);
}
