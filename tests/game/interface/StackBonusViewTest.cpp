// The stackable boost's offer: its popup, portions stacked in a row, the cap, and its menu entry.
#include "game/interface/StackBonusView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/CurrencyManager.h"
#include "game/progression/BonusFixture.h"
#include "game/services/AnalyticsLog.h"

namespace {

// Drives the stackable boost through its popup and menu entry: a test opens the offer, accepts
// portions, lets time run, then compares the popup's timer, the entry's timer and the countdown
// itself. The expected figures rest on a portion of five minutes (300 s) and a cap of 1800 s.
class StackBonusViewTest : public testsupport::BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        // The first three bonuses stay hidden for 100000 s so that they cannot interfere. The cash
        // gift comes up after one second, for the test that needs a second kind of popup.
        LoadBonuses({100000, 5, 30}, {100000, 5, 30}, {100000, 5, 30}, {1, 20, 0});
        Manager().Init();
        // The side systems show the entry.
        game::MenuStackBonusView::Instance()->Show();
        RunFrames(20);
    }
    void OpenStackOffer() {
        // A failed ASSERT_TRUE returns from this helper alone; the calling test runs on.
        ASSERT_TRUE(Tap(game::MenuStackBonusView::Instance()->m_Button.Get()));
        RunFrames(20);
    }
    void AcceptPortion() { ASSERT_TRUE(Tap(StackPopup().GetAcceptButton())); }
    std::string EntryTimer() { return game::MenuStackBonusView::Instance()->GetTimerText(); }
};

TEST_F(StackBonusViewTest, ThreePortionsInARowLeaveThePopupOpenAtFifteenMinutesAndAHalfBar) {
    OpenStackOffer();
    EXPECT_EQ(EntryTimer(), "") << "no timer while the boost is off";
    for (int i = 0; i < 3; ++i) AcceptPortion();
    EXPECT_TRUE(StackPopup().IsVisible());
    EXPECT_EQ(StackText("Timer"), "15m 0s");
    // Three portions are 900 s of the 1800 s cap, hence 900 / 1800 = 0.5.
    EXPECT_FLOAT_EQ(GetScene().FindObject("Bar")->GetComponent<engine::Image>()->GetFillAmount(), 0.5f);
    std::vector<engine::TextLabel*> labels;
    GetScene().FindObject("Stack Popup")->GetComponentsInChildren(labels, true);
    for (const engine::TextLabel* label : labels) {
        EXPECT_EQ(label->GetText().find("REVENUES"), std::string::npos) << "no reward line: " << label->GetText();
    }
    EXPECT_TRUE(Stackable().IsActive());
    EXPECT_EQ(EntryTimer(), "15:00");
    // The argument says whether the boost counts: true includes it, false leaves it out.
    EXPECT_EQ(game::CurrencyManager::Instance()->GetMultiplier(true),
              2 * game::CurrencyManager::Instance()->GetMultiplier(false))
        << "customer income doubles";

    // The popup is still open, so its timer and the entry's must both follow the running
    // countdown: 900 - 60 = 840 s.
    RunSeconds(60);
    EXPECT_EQ(StackText("Timer"), "14m 0s");
    EXPECT_EQ(EntryTimer(), "14:00");
    ASSERT_TRUE(Tap(StackPopup().GetDeclineButton()));
    EXPECT_FALSE(StackPopup().IsVisible());
    EXPECT_FLOAT_EQ(Stackable().GetCurrentCountdown(), 840.0f) << "declining takes nothing away";
}

TEST_F(StackBonusViewTest, SevenPortionsStopAtThirtyMinutes) {
    OpenStackOffer();
    // Seven portions would make 2100 s; the seventh must not push the countdown past 1800.
    for (int i = 0; i < 7; ++i) AcceptPortion();
    EXPECT_FLOAT_EQ(Stackable().GetCurrentCountdown(), 1800.0f);
    EXPECT_EQ(StackText("Timer"), "30m 0s");
}

TEST_F(StackBonusViewTest, TheBoostRunsOutAndSwitchesOff) {
    OpenStackOffer();
    AcceptPortion();
    ASSERT_TRUE(Tap(StackPopup().GetDeclineButton()));
    // One portion is 300 s: the boost must still run at 299 and be off by 301.
    RunSeconds(299);
    EXPECT_TRUE(Stackable().IsActive());
    RunSeconds(2);
    EXPECT_FALSE(Stackable().IsActive());
    EXPECT_EQ(EntryTimer(), "");
    EXPECT_EQ(StackText("Timer"), "0s");
}

TEST_F(StackBonusViewTest, TheTimerReadsMinutesAndSeconds) {
    // Fractions are cut, not rounded (59.9 stays 59s), and the minutes are left out below 60 s.
    const std::pair<float, const char*> cases[] = {{330.4f, "5m 30s"}, {42.0f, "42s"}, {0.0f, "0s"},
                                                   {60.0f, "1m 0s"},   {59.9f, "59s"}, {1800.0f, "30m 0s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::StackBonusView::FormatTimer(seconds), text) << seconds;
}

TEST_F(StackBonusViewTest, BothPopupsReportTheirShowWithTheTagOfTheirRecord) {
    // Capturing starts before the first popup opens, so the count of two lines below also rules
    // out extra events.
    game::AnalyticsLog::Reset();
    game::AnalyticsLog::SetCapturing(true);
    OpenStackOffer();
    ASSERT_TRUE(Tap(StackPopup().GetDeclineButton()));
    RunFrames(20);
    // The cash gift hides for one second, so it is on the menu by the time its offer is opened.
    RunSeconds(2);
    OpenOffer("cash");
    const auto& lines = game::AnalyticsLog::CapturedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(
                  R"("event":"ON_SHOW_VIEW","properties":[["TOTAL_TIME",0.0],["VIEW","BONUS_VIEW"],["TAG","stack"]])"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(
                  R"("event":"ON_SHOW_VIEW","properties":[["TOTAL_TIME",0.0],["VIEW","BONUS_VIEW"],["TAG","cash"]])"),
              std::string::npos)
        << lines[1];
    EXPECT_GE(m_Haptics->GetPlayed().size(), 3u) << "a tap on show, on decline and on show";
}

}  // namespace
