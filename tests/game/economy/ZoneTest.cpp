// The zone framework over authored data: tracks, restore, purchases, steps and their decor, taps,
// unlocks, groups and the zone manager, driven through ZoneProbe (a zone kind with no venue).
#include "game/economy/Zone.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/input/HapticDevice.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SoundService.h"
#include "game/core/Vibrations.h"
#include "game/decor/VisualFixture.h"
#include "game/economy/UpgradePurchase.h"
#include "game/economy/ZoneData.h"
#include "game/economy/ZoneManager.h"
#include "game/economy/ZoneProbe.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/MainCamera.h"
#include "game/services/AnalyticsLog.h"

namespace {

using game::VisualLevelState;
using game::Zone;
using game::ZoneManager;
using game::ZoneProbe;

// Two probe zones (0 open from the start with a highlight, 1 locked), a food and drinks stand open
// from the start and a locked cinema room in a wing. Track "Probe_Price" is leveled: reward L + 1,
// steps at levels 2, 4 and 6, then every 2 levels (virtual); the probe decor has levels 0 to 3,
// 0 and 2 persistent. "Probe_Speed" is plain (10 + 2 L), at most level 2. Costs are 10 + 5 L.
class ZoneTest : public testsupport::VisualFixture {
protected:
    // Leaves every zone record with the same track list. Save keys are made of the track's tag and
    // the zone's number, so probe 0, stand 0 and room 0 all use Probe_Price_0: a level saved under
    // that key before loading reaches all three. Probe 1 has keys of its own.
    void SetUp() override {
        VisualFixture::SetUp();
        auto device = std::make_unique<engine::RecordingHapticDevice>();
        // The raw pointer is taken before the move, since ownership then passes to HapticDevice.
        // It is for reading what was played and must not be used once TearDown has removed the
        // device.
        m_Haptics = device.get();
        engine::HapticDevice::Install(std::move(device));
        Write("records/curves/cost.json", R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 5})");
        // The multipliers are 1 so that a step changes the decor and sends its events while the
        // reward stays L + 1, which keeps the expected earnings easy to work out.
        Write("records/curves/steps.json", R"({"type": "LinearCurveData", "m_Base": 1, "m_AddValue": 1,
            "m_StepCurves": [{"m_StepLevel": 2, "m_Multiplier": 1}, {"m_StepLevel": 4, "m_Multiplier": 1},
                             {"m_StepLevel": 6, "m_Multiplier": 1}]})");
        Write("records/curves/plain.json", R"({"type": "LinearCurveData", "m_Base": 10, "m_AddValue": 2})");
        Write("records/upgrades/price.json", R"({"type": "UpgradeData", "m_Tag": "Probe_Price",
            "m_CostData": "curves/cost", "m_RewardData": "curves/steps"})");
        Write("records/upgrades/speed.json", R"({"type": "UpgradeData", "m_Tag": "Probe_Speed", "m_MaxLevel": 2,
            "m_CostData": "curves/cost", "m_RewardData": "curves/plain"})");
        Write("records/upgrades/probe.json",
              R"({"type": "UpgradesData", "m_Upgrades": ["upgrades/price", "upgrades/speed"]})");
        Write("records/zones/probe.json",
              R"({"type": "ZoneData", "m_Tag": "Probe", "m_UpgradesData": "upgrades/probe"})");
        Write("records/zones/stand.json",
              R"({"type": "ZoneData", "m_Tag": "Food&Drinks", "m_UpgradesData": "upgrades/probe"})");
        Write("records/zones/room.json",
              R"({"type": "ZoneData", "m_Tag": "CinemaRoomZone", "m_UpgradesData": "upgrades/probe"})");
        // The first flag marks the whole level as persistent, the ones in the list mark its single
        // visuals. Once a later step is reached, probe_0 keeps asphalt and loses barrier, while
        // probe_1 leaves nothing behind.
        WriteLevel("probe_0", true, {{"asphalt", true}, {"barrier", false}});
        WriteLevel("probe_1", false, {{"lamps", false}});
        WriteLevel("probe_2", true, {{"trees", true}, {"bench", false}});
        WriteLevel("probe_3", false, {{"sign", false}});
        // Prestige level 0 reads the set Prestige_1 and level 1 reads Prestige_2. Both get the
        // same four levels for every zone, so a test may load the complex at either prestige
        // level.
        for (const char* set : {"Prestige_1", "Prestige_2"}) {
            for (const char* key : {"Probe_0", "Probe_1", "Food&Drinks_0", "CinemaRoomZone_0"})
                WriteLevels(set, key, {"probe_0", "probe_1", "probe_2", "probe_3"});
            std::filesystem::create_directories(Root() / "resources/Visuals" / set / "Visuals");
        }
    }
    void TearDown() override {
        VisualFixture::TearDown();
        engine::HapticDevice::Install(nullptr);
    }

    // The scene at `prestigeLevel`, with the zones initialised as at start.
    void LoadComplex(int prestigeLevel = 0) {
        const std::string groups = R"(["probes", "stands", "wing"])";
        AddManagers(prestigeLevel);
        LoadObjects(R"({"objects": [
          {"id": "services", "name": "Services", "components": [
            {"type": "CurrencyManager"}, {"type": "MainCamera"}, {"type": "InterfaceView"},
            {"type": "ZoneManager", "m_ZoneGroups": )" +
                    groups + R"(}]},
          {"id": "probes", "name": "Probes", "position": [0, 0, 5],
           "components": [{"type": "ZoneGroup", "m_Zones": ["probe0", "probe1"]}],
           "children": [
             {"id": "probe0", "name": "Probe 0", "components": [{"type": "ZoneProbe", "m_UnlockAtStart": true,
               "m_ZoneData": "zones/probe", "m_FocusPoint": "focus0", "m_VisualLevelContainer": "decor0",
               "m_HighlightZone": "highlight0", "m_EarningsTrack": "Probe_Price"}],
              "children": [{"id": "focus0", "name": "Focus"}, {"id": "decor0", "name": "Decor"},
                           {"id": "highlight0", "name": "Highlight"}]},
             {"id": "probe1", "name": "Probe 1", "components": [{"type": "ZoneProbe",
               "m_ZoneData": "zones/probe", "m_EarningsTrack": "Probe_Price"}]}]},
          {"id": "stands", "name": "Stands", "position": [0, 0, 12],
           "components": [{"type": "ZoneGroup", "m_Zones": ["stand0"]}],
           "children": [{"id": "stand0", "name": "Stand 0", "components": [{"type": "ZoneProbe",
             "m_UnlockAtStart": true, "m_ZoneData": "zones/stand", "m_EarningsTrack": "Probe_Speed"}]}]},
          {"id": "wing", "name": "Wing", "position": [0, 0, 20],
           "components": [{"type": "ZoneGroup", "m_Zones": ["room0"]}],
           "children": [{"id": "room0", "name": "Room 0", "components": [{"type": "ZoneProbe",
             "m_ZoneData": "zones/room", "m_EarningsTrack": "Probe_Speed"}]}]}]})");
        Manager().Init();
    }

    ZoneManager& Manager() { return *ZoneManager::Instance(); }
    ZoneProbe& Get(const std::string& tag, int id) {
        Zone* zone = Manager().GetZoneByTag(tag, id);
        EXPECT_TRUE(zone) << tag << " " << id;
        // A cast to a reference throws std::bad_cast if the zone is of another kind, so a wrong
        // scene shows up here and not later in the test.
        return dynamic_cast<ZoneProbe&>(*zone);
    }
    game::CurrencyManager& Currency() { return *game::CurrencyManager::Instance(); }
    double Balance() { return Currency().GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }

    // "probe_2:ACTIVATE_PERSISTENT" for every copy of the zone still in the scene, oldest first.
    static std::vector<std::string> Looks(const Zone& zone) {
        std::vector<std::string> looks;
        for (const engine::Ref<game::VisualLevel>& instance : zone.GetVisualLevelInstances()) {
            const game::VisualLevel* level = instance.Get();
            // Destruction is deferred, so a copy already given up can still be reached for the
            // rest of the frame. Skipping it makes the result right straight after a purchase or
            // an unlock, without running a frame.
            if (!level || level->GetSceneObject().IsPendingDestroy()) continue;
            // The state is optional: a copy that has not been given one is listed as "none"
            // instead of being left out.
            looks.push_back(level->GetSceneObject().GetName() + ":" +
                            (level->GetState() ? std::string(game::ToString(*level->GetState())) : "none"));
        }
        return looks;
    }
    // Shown visuals of a zone's live copies, by name.
    static std::vector<std::string> ShownVisuals(const Zone& zone) {
        std::vector<std::string> shown;
        for (const engine::Ref<game::VisualLevel>& instance : zone.GetVisualLevelInstances()) {
            const game::VisualLevel* level = instance.Get();
            if (!level || level->GetSceneObject().IsPendingDestroy()) continue;
            const engine::SceneObject& object = level->GetSceneObject();
            for (size_t i = 0; i < object.GetChildCount(); ++i) {
                // Reads the visual's own active flag and only direct children, so what is listed
                // is what the level switched on, whatever the state of its parents.
                if (object.GetChild(i).IsActiveSelf()) shown.push_back(object.GetChild(i).GetName());
            }
        }
        return shown;
    }

    // The properties of every event `name` sent so far, as "KEY=value" with the time's type only.
    static std::vector<std::string> EventProperties(const std::string& name) {
        // Values are written as JSON, so texts keep their quotes and numbers do not:
        // ZONE_TAG="Probe" but ZONE_ID=1. The order of the properties is kept, which makes that
        // order part of what the tests check.
        std::vector<std::string> events;
        for (const std::string& line : game::AnalyticsLog::CapturedLines()) {
            const nlohmann::json json = nlohmann::json::parse(line);
            if (json["event"] != name) continue;
            std::string text;
            for (const nlohmann::json& pair : json["properties"]) {
                if (!text.empty()) text += " ";
                const std::string key = pair[0];
                // The elapsed time differs from run to run, so only its being a number is checked.
                // Anything else becomes "?" and fails the comparison.
                text += key + "=" +
                        (key == "TOTAL_TIME" ? std::string(pair[1].is_number() ? "<time>" : "?") : pair[1].dump());
            }
            events.push_back(text);
        }
        return events;
    }

    // Not owned: HapticDevice holds the device from SetUp to TearDown.
    engine::RecordingHapticDevice* m_Haptics = nullptr;
};

// --- Start ---

TEST_F(ZoneTest, InitNumbersZonesByIndexAndRestoresOnlyOpenOnes) {
    // Stored before loading and for the zone that stays locked, to tell apart keeping a saved
    // level from applying it.
    Save().SetInt("Probe_Price_1", 3);
    LoadComplex();
    ZoneProbe& open = Get("Probe", 0);
    ZoneProbe& locked = Get("Probe", 1);
    EXPECT_EQ(open.GetZoneID(), 0);
    EXPECT_EQ(locked.GetZoneID(), 1);
    ASSERT_EQ(open.GetUpgrades().size(), 2u);
    EXPECT_EQ(open.GetUpgrades()[0]->GetTag(), "Probe_Price") << "record order";
    EXPECT_EQ(open.GetUpgrades()[1]->GetTag(), "Probe_Speed");
    EXPECT_EQ(open.GetUpgrade("Probe_Price")->GetSaveKey(), "Probe_Price_0");
    // Restoring goes through the tracks in the order of the record, the price first and then the
    // speed. No OnUnlock comes before them, since this zone was open from the start.
    EXPECT_EQ(open.GetApplied(), (std::vector<std::string>{"OnRefreshSave Probe_Price", "OnRefreshSave Probe_Speed"}));
    EXPECT_EQ(Looks(open), (std::vector<std::string>{"probe_0:ACTIVATE"}));
    EXPECT_TRUE(open.IsSelectable());
    // The highlight is a child of probe 0 and must be switched off after start, although nothing
    // in the scene data says so.
    EXPECT_FALSE(GetScene().FindObject("Highlight")->IsActiveSelf());

    // A locked zone keeps its saved levels but shows and applies nothing.
    EXPECT_FALSE(locked.IsUnlock());
    EXPECT_EQ(locked.GetLevelByCategoryTag("Probe_Price"), 3);
    EXPECT_TRUE(locked.GetApplied().empty());
    EXPECT_TRUE(Looks(locked).empty());
    // The room is in the third group and still gets 0, because numbering begins again in each
    // group.
    EXPECT_EQ(Get("CinemaRoomZone", 0).GetZoneID(), 0) << "ids count within a group";
}

TEST_F(ZoneTest, ARestoredZoneShowsItsStepWholeAndOnlyThePersistentVisualsOfPersistentEarlierLevels) {
    struct Case {
        int savedLevel;
        std::vector<std::string> looks;
        std::vector<std::string> shown;
    };
    // The step picks the level shown: saved level 2 is step 1 and shows probe_1 whole, while
    // probe_0 is cut down to asphalt. Saved level 40 is step 3 + (40 - 6) / 2 = 20, far past the
    // four authored levels, so it looks just like level 6.
    const Case cases[] = {
        {0, {"probe_0:ACTIVATE"}, {"asphalt", "barrier"}},
        {2, {"probe_0:ACTIVATE_PERSISTENT", "probe_1:ACTIVATE"}, {"asphalt", "lamps"}},
        // Step 3: levels 0 and 2 persistent, level 1 not.
        {6,
         {"probe_0:ACTIVATE_PERSISTENT", "probe_2:ACTIVATE_PERSISTENT", "probe_3:ACTIVATE"},
         {"asphalt", "trees", "sign"}},
        // Past the authored levels the last one shows.
        {40,
         {"probe_0:ACTIVATE_PERSISTENT", "probe_2:ACTIVATE_PERSISTENT", "probe_3:ACTIVATE"},
         {"asphalt", "trees", "sign"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        // The save outlives the reset, so each row starts with an empty scene and overwrites the
        // level of the row before, ahead of loading.
        engine::SceneManager::Reset();
        Save().SetInt("Probe_Price_0", c.savedLevel);
        LoadComplex();
        EXPECT_EQ(Looks(Get("Probe", 0)), c.looks);
        EXPECT_EQ(ShownVisuals(Get("Probe", 0)), c.shown);
    }
}

// --- Purchases ---

TEST_F(ZoneTest, APurchaseSpendsThePriceShownBeforeItAndReportsTheNewLevel) {
    LoadComplex();
    ZoneProbe& zone = Get("Probe", 1);
    // Probe 1 starts locked. It is used here because its number, 1, makes ZONE_ID in the event
    // tell more than a 0 would.
    zone.Unlock();
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 100);
    EXPECT_DOUBLE_EQ(zone.GetCurrentCost("Probe_Price"), 10);
    // The price has to be read before the level goes up: 100 - 10 leaves 90. Charging after the
    // rise would take the next price, 15, and leave 85.
    zone.SelectUpgrade("Probe_Price");
    EXPECT_DOUBLE_EQ(Balance(), 90);
    EXPECT_EQ(zone.GetLevelByCategoryTag("Probe_Price"), 1);
    EXPECT_DOUBLE_EQ(zone.GetCurrentCost("Probe_Price"), 15);
    EXPECT_DOUBLE_EQ(zone.GetCurrentReward("Probe_Price"), 2);
    EXPECT_EQ(zone.GetApplied().back(), "Upgrade Probe_Price");
    EXPECT_EQ(EventProperties("ON_UPGRADE"),
              (std::vector<std::string>{"TOTAL_TIME=<time> PRESTIGE_ID=0 ZONE_TAG=\"Probe\" ZONE_ID=1 LEVEL=1"}));
    EXPECT_TRUE(EventProperties("ON_STEP_UP").empty()) << "level 1 is no step";
    // The decor follows steps, not levels, so at level 1 the first look is unchanged, and no
    // vibration is played either.
    EXPECT_EQ(Looks(zone), (std::vector<std::string>{"probe_0:ACTIVATE"}));
    EXPECT_TRUE(m_Haptics->GetPlayed().empty());

    // An unknown track spends nothing.
    engine::LogCapture log;
    zone.SelectUpgrade("Probe_Nothing");
    EXPECT_DOUBLE_EQ(Balance(), 90);
    EXPECT_TRUE(log.Contains("no such track"));
}

TEST_F(ZoneTest, TheBuyButtonsChecksRefuseInOrderAndOnlyAnAllowedPurchaseSpends) {
    LoadComplex();
    ZoneProbe& locked = Get("Probe", 1);
    ZoneProbe& open = Get("Probe", 0);
    // Takes Probe_Speed to its highest level, 2, in both zones. The first row can then be refused
    // for all three reasons at once, and the second for two, which is what shows the order of the
    // checks.
    open.GetUpgrade("Probe_Speed")->SetLevel(2);
    locked.GetUpgrade("Probe_Speed")->SetLevel(2);
    struct Case {
        ZoneProbe* zone;
        const char* track;
        double balance;
        game::EPurchaseCheck expected;
    };
    // The zone's lock is told before the maximum, the maximum before the price.
    for (const Case c : {Case{&locked, "Probe_Speed", 0, game::EPurchaseCheck::LOCKED},
                         Case{&open, "Probe_Speed", 0, game::EPurchaseCheck::MAXED},
                         Case{&open, "Probe_Price", 9.99, game::EPurchaseCheck::UNAFFORDABLE},
                         Case{&open, "Probe_Price", 10, game::EPurchaseCheck::OK}}) {
        SCOPED_TRACE(c.track);
        // Adds just the difference between the wanted balance and the current one. The balances in
        // the table never fall, so the amount is never negative: 0, 0, 9.99 and then the 0.01
        // missing to 10.
        Currency().AddCurrency(game::ECurrency::PrimacyCurrency, c.balance - Balance());
        const int level = c.zone->GetLevelByCategoryTag(c.track);
        EXPECT_EQ(game::UpgradePurchase::TryBuy(*c.zone, *c.zone->GetUpgrade(c.track)), c.expected);
        // Only the last row buys: the level goes from 0 to 1 and the price of 10 empties the
        // balance. In every other row both level and balance must be as they were.
        const bool isBought = c.expected == game::EPurchaseCheck::OK;
        EXPECT_EQ(c.zone->GetLevelByCategoryTag(c.track), level + (isBought ? 1 : 0));
        EXPECT_DOUBLE_EQ(Balance(), isBought ? 0 : c.balance);
    }
}

TEST_F(ZoneTest, AProbeWithAPaymentPeriodEarnsItsIncomeWhileOpenAndCountsEachPayment) {
    LoadComplex();
    ZoneProbe& open = Get("Probe", 0);
    ZoneProbe& locked = Get("Probe", 1);
    // Both probes get the same period, so the only difference left between them is the lock.
    open.m_PaymentPeriod = 0.5f;
    locked.m_PaymentPeriod = 0.5f;
    const double multiplier = Currency().GetMultiplier(true);
    // 120 frames stand for two seconds. At price level 0 the income is 1 per second, so each
    // payment is 0.5 times the multiplier and four of them add up to 2 times the multiplier. The
    // comparison allows a tiny difference because the sum is built from several payments.
    RunFrames(60 * 2);
    // Income 1 per second, paid every half second: four payments in two seconds.
    EXPECT_EQ(open.GetPaymentCount(), 4);
    EXPECT_EQ(open.GetCustomerCount(), 4);
    EXPECT_EQ(locked.GetPaymentCount(), 0);
    EXPECT_NEAR(Balance(), 2 * multiplier, 1e-9);
}

TEST_F(ZoneTest, AStepReportsWithTheTagUnchangedVibratesAndSwapsTheDecor) {
    LoadComplex(1);
    ZoneProbe& stand = Get("Food&Drinks", 0);
    // Sets the level directly, with no purchase and so no analytics event. The next purchase lands
    // on level 2, the first step.
    stand.GetUpgrade("Probe_Price")->SetLevel(1);
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1000);
    stand.SelectUpgrade("Probe_Price");

    EXPECT_EQ(EventProperties("ON_STEP_UP"),
              (std::vector<std::string>{"TOTAL_TIME=<time> PRESTIGE_ID=1 ZONE_TAG=\"Food&Drinks\" UPGRADE_STEP=1"}));
    // The two events spell the zone differently: the step sends Food&Drinks as it is in the
    // record, the purchase sends FoodDrinks without the ampersand. Changing either would change
    // the data sent.
    EXPECT_EQ(EventProperties("ON_UPGRADE"),
              (std::vector<std::string>{"TOTAL_TIME=<time> PRESTIGE_ID=1 ZONE_TAG=\"FoodDrinks\" ZONE_ID=0 LEVEL=2"}));
    const std::vector<std::string> events = Events();
    // The step is reported while the level is being raised, and the purchase only after that, so
    // ON_STEP_UP comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"ON_STEP_UP", "ON_UPGRADE"})) << "the step comes within the purchase";
    ASSERT_EQ(m_Haptics->GetPlayed().size(), 1u);
    const auto success = game::Vibrations::GetWaveform(game::HapticTypes::Success);
    EXPECT_EQ(m_Haptics->GetPlayed()[0].timingsMs,
              std::vector<int64_t>(success->timingsMs.begin(), success->timingsMs.end()));
    // Level 0 is persistent: it keeps its persistent visual while its plain one hides.
    EXPECT_EQ(Looks(stand), (std::vector<std::string>{"probe_0:DISAPPEAR", "probe_1:APPEAR"}));

    // From a plain level, the old one goes whole three real seconds later.
    stand.SelectUpgrade("Probe_Price");
    stand.SelectUpgrade("Probe_Price");
    EXPECT_EQ(Looks(stand), (std::vector<std::string>{"probe_0:DISAPPEAR", "probe_1:DISAPPEAR", "probe_2:APPEAR"}));
    // 180 frames are the three seconds, and two more leave a margin for the timer and the deferred
    // destruction. Then probe_1 is gone, while probe_0 stays for its persistent asphalt even
    // though its state is also DISAPPEAR.
    RunFrames(60 * 3 + 2);
    EXPECT_EQ(Looks(stand), (std::vector<std::string>{"probe_0:DISAPPEAR", "probe_2:APPEAR"}));
}

TEST_F(ZoneTest, APurchaseChimesAndAStepChimesBrighterInsteadOfIt) {
    // The clips are made in memory, 2205 samples at 22050 per second or a tenth of a second each,
    // and named after their role. The recorded names then tell which sound was chosen.
    auto bank = std::make_shared<game::SoundBank>();
    for (const char* name : {"level", "step", "room"}) {
        auto clip = std::make_shared<engine::SoundClip>();
        clip->name = name;
        clip->sampleRate = 22050;
        clip->samples.assign(2205, 0.1f);
        bank->clips[name] = clip;
    }
    game::SoundService::InstallBank(bank);
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    // Taken before the device is moved into AudioDevice, which owns it from then on. The reference
    // is good only until the device is removed at the end of the test.
    engine::RecordingAudioDevice& recording = *device;
    engine::AudioDevice::Install(std::move(device));
    LoadComplex();
    LoadObjects(R"({"objects": [{"id": "sound", "name": "Sound", "components": [{"type": "SoundService",
        "m_LevelBought": {"m_Sound": "level"}, "m_StepReached": {"m_Sound": "step"},
        "m_RoomOpened": {"m_Sound": "room"}}]}]})");
    ZoneProbe& probe = Get("Probe", 0);
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1000);

    probe.SelectUpgrade("Probe_Price");  // level 1
    RunFrames(10);
    probe.SelectUpgrade("Probe_Price");  // level 2: a step
    RunFrames(10);
    // The first purchase of the plain track. The price track still stands on a step, but this
    // purchase reaches none, so the ordinary chime is expected again.
    probe.SelectUpgrade("Probe_Speed");
    RunFrames(10);

    std::vector<std::string> played;
    for (const engine::RecordingAudioDevice::Played& sound : recording.GetPlayed()) played.emplace_back(sound.name);
    EXPECT_EQ(played, (std::vector<std::string>{"level", "step", "level"}));
    // The bank and the device are global, so they are removed for the tests that follow. The check
    // above is an EXPECT, which does not end the test, so this cleanup runs even when the sounds
    // are wrong.
    game::SoundService::InstallBank(nullptr);
    engine::AudioDevice::Install(nullptr);
}

TEST_F(ZoneTest, AStepPastTheAuthoredDecorIsReportedAndLeavesTheLookAsItWas) {
    // Level 7 lies within step 3, so the zone already shows probe_3, the last authored level, when
    // the purchase is made.
    Save().SetInt("Probe_Price_0", 7);
    LoadComplex();
    ZoneProbe& zone = Get("Probe", 0);
    const std::vector<std::string> before = Looks(zone);
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1000);
    // Created after loading, so the single message counted below belongs to the purchase and not
    // to the restore.
    engine::LogCapture log;
    zone.SelectUpgrade("Probe_Price");  // level 8: virtual step 4, no level 4 authored
    EXPECT_EQ(log.CountContaining("Not enough content to activate visual level"), 1);
    EXPECT_EQ(Looks(zone), before);
    EXPECT_EQ(zone.GetLevelByCategoryTag("Probe_Price"), 8) << "the purchase itself is complete";
    // The missing decor must not stop the reports: the step and the purchase are each sent once,
    // just as when there is something new to show.
    EXPECT_EQ(EventProperties("ON_STEP_UP").size(), 1u);
    EXPECT_EQ(EventProperties("ON_UPGRADE").size(), 1u);
}

TEST_F(ZoneTest, AZoneWithoutDecorIsReportedInsteadOfBreaking) {
    // Has to happen before loading. At prestige level 0 the zone's decor comes from this set, and
    // only probe 1 loses its list; the other zones keep theirs.
    std::filesystem::remove(Root() / "resources/Visuals/Prestige_1/VisualLevels/Probe_1.json");
    // One level below the first step, so the single purchase further down lands on level 2 and
    // asks for decor that is not there.
    Save().SetInt("Probe_Price_1", 1);
    LoadComplex();
    ZoneProbe& bare = Get("Probe", 1);
    engine::LogCapture log;
    bare.Unlock();
    EXPECT_TRUE(log.Contains("no visual levels for Probe_1"));
    EXPECT_TRUE(Looks(bare).empty());
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1000);
    bare.SelectUpgrade("Probe_Price");
    // The unlock and the step report different things: the unlock names the zone that has no
    // levels, the step says that there is not enough content. The purchase still goes through to
    // level 2.
    EXPECT_EQ(log.CountContaining("Not enough content to activate visual level"), 1);
    EXPECT_EQ(bare.GetLevelByCategoryTag("Probe_Price"), 2);
}

// --- Taps ---

TEST_F(ZoneTest, ATapOnAnOpenSelectableZoneFocusesTheCameraOpensThePanelAndTellsListeners) {
    LoadComplex();
    ZoneProbe& zone = Get("Probe", 0);
    int selections = 0;
    zone.OnSelect.Add([&selections] { ++selections; });
    zone.OnClick();
    EXPECT_EQ(selections, 1);
    // The camera goes to the zone's own focus point, the child object named in the scene, and not
    // to the zone itself.
    EXPECT_EQ(game::MainCamera::Instance()->GetHardFocusPoint(), GetScene().FindObject("Focus"));
    EXPECT_EQ(game::InterfaceView::Instance()->GetSelectedZone(), &zone);
    ASSERT_EQ(m_Haptics->GetPlayed().size(), 1u);
    const auto light = game::Vibrations::GetWaveform(game::HapticTypes::LightImpact);
    EXPECT_EQ(m_Haptics->GetPlayed()[0].timingsMs,
              std::vector<int64_t>(light->timingsMs.begin(), light->timingsMs.end()));

    // Locked, or made unselectable: nothing at all.
    ZoneProbe& locked = Get("Probe", 1);
    // Shares the counter with the open zone, so a tap that got through on the locked one would
    // also raise the total checked below.
    locked.OnSelect.Add([&selections] { ++selections; });
    locked.OnClick();
    // Turns off tapping but not the zone: the panel keeps the zone selected earlier, and the count
    // of vibrations stays at 1.
    Manager().MakeAllZoneUnselectable();
    zone.OnClick();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(m_Haptics->GetPlayed().size(), 1u);
    EXPECT_EQ(game::InterfaceView::Instance()->GetSelectedZone(), &zone);
    // Shows that the block can be undone: the same tap works again with the listener that was
    // added at the start.
    Manager().MakeAllZoneSelectable();
    zone.OnClick();
    EXPECT_EQ(selections, 2);
}

// --- Unlocks, groups, the manager ---

TEST_F(ZoneTest, UnlockingSavesTheKeyThenRestoresTheZoneAndItsDecorOnce) {
    Save().SetInt("Probe_Price_1", 2);
    LoadComplex();
    ZoneProbe& zone = Get("Probe", 1);
    const double before = Manager().GetTotalEarnings();
    // Probe 0 earns from its price track, 0 + 1 = 1, and the stand from its speed track, 10 + 2 x
    // 0 = 10. The locked probe adds nothing, although its saved level would be worth 3.
    EXPECT_DOUBLE_EQ(before, 1 + 10) << "open zones only: probe 0 at level 0, the stand";
    zone.Unlock();
    EXPECT_TRUE(zone.IsUnlock());
    EXPECT_EQ(Save().GetInt("Probe_1", 0), 1);
    // OnUnlock comes before the saved tracks are applied, so a zone kind can prepare itself for
    // the levels it is then given.
    EXPECT_EQ(zone.GetApplied(),
              (std::vector<std::string>{"OnUnlock", "OnRefreshSave Probe_Price", "OnRefreshSave Probe_Speed"}));
    EXPECT_EQ(Looks(zone), (std::vector<std::string>{"probe_0:ACTIVATE_PERSISTENT", "probe_1:ACTIVATE"}));
    // The saved price level is 2, so the newly opened zone adds 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(Manager().GetTotalEarnings(), before + 3);

    // Opened again (the wing reopens its saved rooms at every start): one set of decor, not two.
    zone.Unlock();
    EXPECT_EQ(Looks(zone), (std::vector<std::string>{"probe_0:ACTIVATE_PERSISTENT", "probe_1:ACTIVATE"}));
    // Looks already leaves out copies that are waiting to be destroyed. One frame lets them really
    // go, so the count over the whole scene below would catch any that were forgotten.
    RunFrames(1);
    std::vector<game::VisualLevel*> levels;
    GetScene().FindAll(levels);
    EXPECT_EQ(levels.size(), 1u /*probe 0*/ + 1u /*the stand*/ + 2u) << "no copy of the first unlock left";
}

// The wing's own behaviour is CinemaZoneGroupTest's; this complex has a plain group of probes there.
TEST_F(ZoneTest, TheManagerFindsZonesByTagBoundsTheCameraAndNeedsAWingToOpenRooms) {
    LoadComplex();
    EXPECT_EQ(Manager().GetZoneByTag("Probe", 1), &Get("Probe", 1));
    EXPECT_EQ(Manager().GetZoneByTag("Food&Drinks", 0)->GetSceneObject().GetName(), "Stand 0");
    EXPECT_EQ(Manager().GetZoneByTag("Probe", 2), nullptr);
    EXPECT_EQ(Manager().GetZoneByTag("Parking", 0), nullptr);
    // The nearest and the farthest z of the groups: the probes at 5 and the wing at 20, with the
    // stands at 12 in between. The wing counts even though its only room is still locked.
    EXPECT_EQ(Manager().GetZoneBounds(), glm::vec2(5, 20));

    Zone& room = Get("CinemaRoomZone", 0);
    engine::LogCapture log;
    // The group called Wing is a plain ZoneGroup, so the manager finds no cinema wing. It reports
    // that and leaves the room locked instead of opening it by some other way.
    Manager().UnlockRoom(0);
    EXPECT_FALSE(room.IsUnlock());
    EXPECT_TRUE(log.Contains("no cinema wing to open room 0"));
}

TEST_F(ZoneTest, ZoneRecordsNeedATagAndATrackList) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "ZoneData", "m_UpgradesData": "upgrades/probe"})", "/m_Tag: a zone needs its tag"},
        {R"({"type": "ZoneData", "m_Tag": "Probe"})", "/m_UpgradesData: a zone needs its track list"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "zones/bad_" + std::to_string(index++);
        Write("records/" + name + ".json", c.json);
        try {
            Records().Get<game::ZoneData>(name);
            // Reached only when the record loads without an error, which is the failure here. It
            // names the record, so the row that was wrongly accepted can be told.
            ADD_FAILURE() << name;
        } catch (const engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
