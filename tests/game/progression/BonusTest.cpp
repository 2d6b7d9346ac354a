// The timed bonuses through their cycle: hidden, offered on the menu with a draining gauge, the
// popup (accept, decline, modal), each kind's reward and its end, and the prestige's force end.
#include "game/progression/Bonus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "game/agents/NodeGenerator.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ExtensionInt.h"
#include "game/progression/BonusFixture.h"
#include "game/progression/CashbackBonus.h"
#include "game/progression/OfflineEarningsManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/venues/ParkingZone.h"

namespace {

using game::Bonus;
using State = game::Bonus::EState;

// Long enough that a bonus not under test never shows up.
constexpr testsupport::BonusTimes kNever{100000, 5, 30};

// Runs the four bonuses on the real manager, menu and popup. A test loads their times in the order
// speed, revenue, vip, cash (hidden seconds, seconds on offer, reward seconds), starts the manager
// with Init, then lets frames pass and taps. Bonuses it does not study get kNever, so that their
// buttons and popups stay out of the way.
class BonusTest : public testsupport::BonusFixture {
protected:
    // Runs frames until the bonus's button is on the menu; the frames it took.
    int FramesUntilButton(const std::string& tag, int limit) {
        // The button is looked up before a frame is run, so one that is already there costs 0
        // frames.
        for (int frames = 0; frames < limit; ++frames) {
            if (ButtonOf(tag)) return frames;
            RunFrames(1);
        }
        // No button within the limit. As -1 is far from any frame count a test expects, the
        // comparison at the caller fails.
        return -1;
    }
    double Balance() { return game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    // The weights of the road's cars in list order: {7, 0} is the normal traffic, {0, 1} leaves
    // just the second car, the VIP one.
    std::vector<int> GeneratorWeights() {
        std::vector<int> weights;
        for (const auto& entry : GetScene().FindObject("Road")->GetComponent<game::NodeGenerator>()->m_AgentsToGenerate)
            weights.push_back(entry.m_Weight);
        return weights;
    }
};

TEST_F(BonusTest, OffersAfterItsHiddenTimeInRealSecondsWithADrainingGaugeThenGoes) {
    // The second pass speeds game time up. Were the countdowns in game time, ten seconds hidden
    // would last 10 / 1.75, about 5.7 real seconds, and the frame counts below would fail.
    for (const float timeScale : {1.0f, 1.75f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        LoadBonuses({10, 5, 30}, kNever, kNever, kNever);
        engine::Time::SetTimeScale(timeScale);
        EXPECT_EQ(Get("speed").GetState(), State::IDLE);
        // Loading alone leaves a bonus IDLE; Init is what starts its hidden countdown.
        Manager().Init();
        EXPECT_EQ(Get("speed").GetState(), State::HIDDEN);

        const int hiddenFrames = FramesUntilButton("speed", 1000);
        EXPECT_NEAR(hiddenFrames, 10 * kFramesPerSecond, 2) << "ten real seconds, whatever the time scale";
        EXPECT_EQ(Get("speed").GetState(), State::WAITING);

        std::vector<float> gauge;
        int shownFrames = 0;
        // The limit of 1000 frames ends the loop if the button stays on the menu for good.
        while (ButtonOf("speed") && shownFrames < 1000) {
            const float fill = ButtonOf("speed")->GetFill();
            // The gauge moves in steps, so a value is kept only when it differs from the one
            // before; the list then holds one entry per step, however many frames each lasts.
            if (gauge.empty() || gauge.back() != fill) gauge.push_back(fill);
            RunFrames(1);
            ++shownFrames;
        }
        // Five seconds on offer drain the gauge by 1 / 5 a second. Its six values, both ends
        // included, last a second each, which is why the button stays six seconds and not five.
        const std::vector<float> expected = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
        ASSERT_EQ(gauge.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gauge[i], expected[i], 1e-6f) << "step " << i;
        EXPECT_NEAR(shownFrames, 6 * kFramesPerSecond, 2) << "gone a second after showing 0";
        EXPECT_EQ(Get("speed").GetState(), State::HIDDEN) << "the cycle starts again";
        // The next pass loads the same bonuses again, so this pass's objects have to go first.
        GetScene().DestroyAllButSurvivors();
        // The time scale is shared by the whole process; left at 1.75 it would carry over into the
        // tests that follow.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BonusTest, AnOpenPopupFreezesTheOtherOffersButNotARunningReward) {
    // The times are staggered: after 2.5 s speed and revenue are on offer, while vip (5 s) and
    // cash (20 s) are still hidden. The popup later stays open for 30 s, longer than either of
    // those and than the 20 s revenue reward.
    LoadBonuses({1, 5, 30}, {1, 5, 20}, {5, 5, 30}, {20, 5, 0});
    Manager().Init();
    RunSeconds(2.5);
    OpenOffer("revenue");
    Accept();
    RunSeconds(1);
    ASSERT_EQ(Get("revenue").GetState(), State::ACTIVE);
    ASSERT_EQ(Get("vip").GetState(), State::HIDDEN);
    // Both readings are taken before the popup opens. The fill is compared again after the 30 s to
    // show that the gauge stood still.
    const std::string speedFill = std::to_string(ButtonOf("speed")->GetFill());
    const std::string revenueTimer = ButtonOf("revenue")->GetTimerText();

    OpenOffer("speed");
    EXPECT_EQ(Get("speed").GetState(), State::OFFERED);
    // Without the freeze these 30 s would bring vip and cash out of hiding and let the speed offer
    // expire.
    RunSeconds(30);
    EXPECT_EQ(Get("vip").GetState(), State::HIDDEN) << "its hidden countdown is frozen";
    EXPECT_EQ(Get("cash").GetState(), State::HIDDEN);
    EXPECT_EQ(std::to_string(ButtonOf("speed")->GetFill()), speedFill) << "the offer does not expire";
    EXPECT_EQ(Get("revenue").GetState(), State::HIDDEN) << "the running reward counted down and ended";
    EXPECT_NE(revenueTimer, "");

    Decline();
    // About 3.5 of vip's 5 hidden seconds had passed before the freeze, so some 1.5 s remain and
    // two are enough. A countdown started afresh would still be hidden here.
    RunSeconds(2);
    EXPECT_EQ(Get("vip").GetState(), State::WAITING) << "the rest of its hidden time, once the popup closed";
}

TEST_F(BonusTest, ATapOnAnotherOfferWhileAPopupIsOpenDoesNothing) {
    // Twenty seconds on offer keep both buttons on the menu through the whole test.
    LoadBonuses({1, 20, 30}, {1, 20, 30}, kNever, kNever);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("speed");
    // The tap itself reaches the button, so what is tested is that the bonus refuses to open while
    // another popup is up.
    ASSERT_TRUE(Tap(ButtonOf("revenue")->GetButton()));
    RunFrames(20);
    EXPECT_EQ(Get("revenue").GetState(), State::WAITING);
    EXPECT_EQ(Popup().GetShownTag(), "speed");
    EXPECT_FALSE(Tap(game::MenuStackBonusView::Instance()->m_Button.Get()))
        << "the stack entry is hidden until the side systems start";
    EXPECT_FALSE(Manager().ShowPopupStackable()) << "nor does the stackable offer open over it";

    Decline();
    RunFrames(20);
    OpenOffer("revenue");
    EXPECT_EQ(Get("revenue").GetState(), State::OFFERED) << "its button still works once the popup closed";
}

TEST_F(BonusTest, TheCashGiftPaysExactlyWhatItsPopupShowsAndStartsAgainAtOnce) {
    LoadBonuses(kNever, kNever, kNever, {1, 20, 0});
    Manager().Init();
    // 10 per second × (60 ± 12) s × the multiplier without the boost (2: the permanent factor).
    const float multiplier = game::CurrencyManager::Instance()->GetMultiplier(false);
    // Starting values beyond any gift, so that the first round replaces both.
    double lowest = 1e300, highest = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The accepted gift went back to hiding for one second, so two seconds bring its next
        // offer.
        RunSeconds(2);
        OpenOffer("cash");
        const auto& cash = dynamic_cast<const game::CashbackBonus&>(Get("cash"));
        // The gift is already drawn when the offer opens; the popup's text and the payment must
        // both use this one value.
        const double gift = cash.GetLastReward();
        // 10 per second over 48 to 72 s gives 480 to 720; with a multiplier of 2 the gift lies
        // between 960 and 1440.
        EXPECT_GE(gift, 480.0 * multiplier);
        EXPECT_LE(gift, 720.0 * multiplier);
        EXPECT_EQ(PopupText("Reward"), "<sprite=0>" + game::ExtensionInt::Format(gift));
        lowest = std::min(lowest, gift);
        highest = std::max(highest, gift);

        const double before = Balance();
        // Opening the offer logs a show event of its own. Clearing the log after it leaves the
        // conversion as the one line expected below.
        game::AnalyticsLog::Reset();
        game::AnalyticsLog::SetCapturing(true);
        Accept();
        EXPECT_EQ(Balance() - before, gift);
        // There is no ACTIVE stage for the gift: it is paid on accepting, and the next hidden
        // countdown begins in the same step.
        EXPECT_EQ(Get("cash").GetState(), State::HIDDEN);
        RunFrames(1);
        EXPECT_EQ(ButtonOf("cash"), nullptr) << "the button goes at once";
        ASSERT_EQ(game::AnalyticsLog::CapturedLines().size(), 1u);
        EXPECT_NE(game::AnalyticsLog::CapturedLines()[0].find(
                      R"("event":"ON_CONVERT","properties":[["TOTAL_TIME",0.0],["TYPE","BONUS"],["TAG","cash"]])"),
                  std::string::npos)
            << game::AnalyticsLog::CapturedLines()[0];
        // Lets the popup fade out before the next round opens it again.
        RunFrames(20);
    }
    EXPECT_LT(lowest, highest) << "a new gift is drawn at every offer";
}

// An income below zero (a price curve authored negative) would make both offers a debt.
TEST_F(BonusTest, AGiftOrAnOfflineOfferThatWouldTakeMoneyOffersNothing) {
    // An income of -10 per second makes the drawn gift negative, for instance -10 × 60 × 2 =
    // -1200. It must be in place before the scene that uses it is loaded.
    Write("records/curves/income.json", R"({"type": "LinearCurveData", "m_Base": -10, "m_AddValue": 0})");
    LoadBonuses(kNever, kNever, kNever, {1, 20, 0});
    game::OfflineEarningsManager& offline =
        GetScene().CreateObject("Offline").AddComponent<game::OfflineEarningsManager>();
    Manager().Init();
    RunSeconds(2);
    engine::LogCapture log;
    OpenOffer("cash");
    EXPECT_EQ(PopupText("Reward"), "<sprite=0>0");
    // The closing minus sign in the searched text proves that the log reports the negative sum,
    // although the popup shows 0.
    EXPECT_EQ(log.CountContaining("CashbackBonus : the gift came to -"), 1);
    const double before = Balance();
    Accept();
    EXPECT_EQ(Balance(), before);

    offline.ForceRetrieveOfflineEarnings(60);
    EXPECT_EQ(offline.offlineReward, 0.0);
    EXPECT_EQ(log.CountContaining("OfflineEarningsManager : the earnings of the absence came to -"), 1);
    // Collecting is still allowed after a refused offer, and adds nothing.
    offline.Collect();
    EXPECT_EQ(Balance(), before);
}

TEST_F(BonusTest, SpeedUpRunsGameTimeFasterForItsRealSecondsWithACountdownOnItsButton) {
    LoadBonuses({1, 20, 30}, kNever, kNever, kNever);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("speed");
    EXPECT_EQ(PopupText("Reward"), "UPGRADE_SPEED X2 (30 SEC)") << "no localisation in this scene: the key shows";
    Accept();
    EXPECT_EQ(engine::Time::TimeScale(), 1.75f);
    EXPECT_EQ(Get("speed").GetState(), State::ACTIVE);
    // The gauge that drained during the offer is full again for the reward, and the button now
    // shows a countdown and takes no taps.
    EXPECT_EQ(ButtonOf("speed")->GetFill(), 1.0f);
    EXPECT_FALSE(ButtonOf("speed")->IsButtonActive());

    std::vector<std::string> timer;
    int frames = 0;
    // Collects each text the countdown shows, once. 3000 frames bound the loop in case the reward
    // does not end.
    while (ButtonOf("speed") && frames < 3000) {
        const std::string text = ButtonOf("speed")->GetTimerText();
        if (timer.empty() || timer.back() != text) timer.push_back(text);
        RunFrames(1);
        ++frames;
        // The last frame of the loop ends the reward and resets the time scale, so the scale is
        // checked only while the bonus is still active.
        if (Get("speed").GetState() == State::ACTIVE) {
            EXPECT_EQ(engine::Time::TimeScale(), 1.75f);
        }
    }
    // 00:30 down to 00:00 makes 31 texts, each shown for one real second. Counted in game time at
    // 1.75, the reward would be over after about 17.7 s. The ASSERT also protects the element
    // accesses that follow.
    ASSERT_EQ(timer.size(), 31u);
    EXPECT_EQ(timer.front(), "00:30");
    EXPECT_EQ(timer[1], "00:29");
    EXPECT_EQ(timer.back(), "00:00");
    EXPECT_NEAR(frames, 31 * kFramesPerSecond, 2) << "ends a real second after 00:00";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Get("speed").GetState(), State::HIDDEN);
}

TEST_F(BonusTest, VipCarsOnlyWhileTheRewardRunsThenTheWeightsComeBack) {
    LoadBonuses(kNever, kNever, {1, 20, 10}, kNever);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("vip");
    Accept();
    EXPECT_EQ(GeneratorWeights(), (std::vector<int>{0, 1})) << "every car is the VIP car";
    // The reward lasts 10 s and ends a second after its countdown reaches zero, so 12 s see it
    // through.
    RunSeconds(12);
    EXPECT_EQ(GeneratorWeights(), (std::vector<int>{7, 0}));
    EXPECT_EQ(Get("vip").GetState(), State::HIDDEN);
}

TEST_F(BonusTest, DoubledRevenuesDoubleTheMultiplierThenGiveItBack) {
    LoadBonuses(kNever, {1, 20, 10}, kNever, kNever);
    game::CurrencyManager& currency = *game::CurrencyManager::Instance();
    // Read before the bonuses start, this value already holds the permanent factor, so the test
    // checks that the boost multiplies it and that the end restores it exactly.
    const float before = currency.GetMultiplier(true);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("revenue");
    EXPECT_EQ(PopupText("Reward"), "ALL REVENUES X2");
    Accept();
    EXPECT_EQ(currency.GetMultiplier(true), 2 * before);
    RunSeconds(12);
    EXPECT_EQ(currency.GetMultiplier(true), before);
}

TEST_F(BonusTest, DecliningRemovesTheOfferAndStartsTheCycleAgainWithoutAReward) {
    LoadBonuses(kNever, {1, 20, 10}, kNever, kNever);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("revenue");
    Decline();
    EXPECT_EQ(Get("revenue").GetState(), State::HIDDEN);
    // This getter gives the boost's own factor: 1 without a reward, 2 with one. The permanent
    // factor is not part of it.
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrentMultiplier(), 1.0f);
    RunFrames(1);
    EXPECT_EQ(ButtonOf("revenue"), nullptr);
    EXPECT_FALSE(Popup().IsVisible());
    // Speed was hidden all along; it is checked because opening a popup pauses the other bonuses
    // too.
    EXPECT_FALSE(Get("speed").IsPaused()) << "closing the popup resumes every bonus";
}

// Mended: a popup used to run both of its actions, or one twice.
TEST_F(BonusTest, APopupRunsOneOfItsActionsOncePerShow) {
    LoadBonuses(kNever, {1, 20, 10}, kNever, {1, 20, 0});
    Manager().Init();
    RunSeconds(2);

    OpenOffer("revenue");
    Accept();
    // A second tap reaching the fading popup, then a decline: neither may touch the running reward.
    Popup().WatchRV();
    Popup().Cancel();
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrentMultiplier(), 2.0f);
    EXPECT_EQ(Get("revenue").GetState(), State::ACTIVE);
    RunSeconds(12);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrentMultiplier(), 1.0f) << "ended, not stopped";

    // The cash offer came up in the first seconds and waits for 20, so the 12 s just run leave it
    // on the menu.
    OpenOffer("cash");
    const double gift = dynamic_cast<const game::CashbackBonus&>(Get("cash")).GetLastReward();
    const double before = Balance();
    Accept();
    // A second accept of the same show must not pay the gift again.
    Popup().WatchRV();
    EXPECT_EQ(Balance() - before, gift) << "one gift";
}

TEST_F(BonusTest, ForceEndUndoesOnlyARunningReward) {
    // Three bonuses are on offer when speed is accepted, so the forced end meets one running
    // reward and two waiting offers.
    LoadBonuses({1, 20, 30}, {1, 20, 30}, {1, 20, 30}, kNever);
    Manager().Init();
    RunSeconds(2);
    OpenOffer("speed");
    Accept();
    RunFrames(20);
    Manager().ForceEnd();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrentMultiplier(), 1.0f) << "the waiting revenues never doubled";
    EXPECT_EQ(GeneratorWeights(), (std::vector<int>{7, 0}));
    // A minute is far more than the one hidden second: a bonus that had gone back to its cycle
    // would be offered again by now. ENDED has to be final.
    RunSeconds(60);
    for (const char* tag : {"speed", "revenue", "vip"}) {
        EXPECT_EQ(Get(tag).GetState(), State::ENDED) << tag;
        EXPECT_EQ(ButtonOf(tag), nullptr) << tag;
    }
}

TEST_F(BonusTest, ASecondButtonForATagIsRefusedWithALogLine) {
    LoadBonuses({1, 20, 30}, kNever, kNever, kNever);
    Manager().Init();
    RunSeconds(2);
    engine::LogCapture log;
    // Goes straight to the menu, past the manager, while speed's own button is up.
    Menu().AddButton(*Get("speed").GetBonusData());
    // The count is one because the other three bonuses are still hidden.
    EXPECT_EQ(Menu().GetButtonCount(), 1u);
    EXPECT_TRUE(log.Contains("MenuBonusView : a button for speed is already on the menu"));
}

TEST_F(BonusTest, TheBootRefusesSharedTagsAndAVipBonusWithoutItsTwoCars) {
    WriteBonus("speed", {1, 5, 30});
    WriteBonus("vip", {1, 5, 30});
    // `parking` is what the VIP bonus names; `weights` the road's cars, or "" for a scene without a parking.
    const auto check = [this](const std::string& bonuses, const std::string& parking, const std::string& weights) {
        // Without cars no parking object is written at all, which gives a scene that has no road
        // rather than a road with an empty list.
        const std::string road =
            weights.empty()
                ? ""
                : R"(, {"id": "parking", "components": [{"type": "ParkingZone", "m_GeneratorNode": ["road"]}],
           "children": [{"id": "road", "components": [{"type": "NodeGenerator", "m_AgentsToGenerate": )" +
                      weights + "}]}]}";
        // Bonuses a and b share the same data record, and therefore its tag; which of them the
        // manager lists decides whether that counts as a clash.
        Write("scenes/check.json", R"({"objects": [
          {"id": "managers", "components": [{"type": "BonusManager", "m_Bonuses": )" +
                                       bonuses + R"(}]},
          {"id": "a", "components": [{"type": "SpeedUpBonus", "m_BonusData": "bonuses/speed"}]},
          {"id": "b", "components": [{"type": "SpeedUpBonus", "m_BonusData": "bonuses/speed"}]},
          {"id": "vip", "components": [{"type": "VIPBonus", "m_BonusData": "bonuses/vip", "m_ParkingZone": )" +
                                       parking + "}]}" + road + "]}");
        // The scene is read as a file and checked without being launched. A refusal arrives as a
        // DataError whose text the lambda returns, so one comparison covers both outcomes.
        const engine::SceneFile file = engine::SceneFile::Read(Root() / "scenes/check.json", Templates());
        try {
            game::BonusManager::CheckScene(file);
        } catch (const engine::DataError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    const std::string two = R"([{"m_Weight": 1}, {"m_Weight": 0}])";
    EXPECT_EQ(check(R"(["a", "vip"])", R"("parking")", two), "accepted");
    EXPECT_EQ(check(R"(["a", "vip"])", "null", ""), "accepted") << "no road yet: nothing to make VIP";
    // The clash is reported on the later of the two entries, hence index 1.
    EXPECT_NE(check(R"(["a", "b"])", R"("parking")", two).find("m_Bonuses[1] has the tag 'speed' of an earlier bonus"),
              std::string::npos);
    EXPECT_NE(check(R"(["vip"])", R"("parking")", R"([{"m_Weight": 1}])")
                  .find("its parking's first road generator must list two cars"),
              std::string::npos);
    // The scene does have a parking with two cars here, so a bonus that names none is an error,
    // unlike in the scene without a road.
    EXPECT_NE(check(R"(["vip"])", "null", two).find("m_ParkingZone names no parking"), std::string::npos);
}

}  // namespace
