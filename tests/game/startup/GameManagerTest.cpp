/*
 * Drives the game's start-up, launch, background, pause and reload paths through scenes and checks
 * what they leave in the save, the event list and the analytics lines. Scene 0 is the launch scene
 * and hands over to scene 1, where the GameManager starts during the first frame. The local clock,
 * the engine's real time and the stored values are under the test's control, so dates and totals
 * can be compared exactly. Values that a start should read have to be installed before the scene
 * is launched.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/GameFixture.h"

namespace {

using game::AnalyticsLog;
using game::GameManager;

class GameManagerTest : public testsupport::GameFixture {};

TEST_F(GameManagerTest, NewPlayerStartUpRunsEveryStageInOrder) {
    LaunchGameScene();

    EXPECT_TRUE(GameManager::Instance()->DidStart());
    EXPECT_TRUE(game::ZoneManager::Instance()->IsInitialised());
    EXPECT_TRUE(game::MainCamera::Instance()->IsInitialised());
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised());
    EXPECT_EQ(game::OfflineEarningsManager::Instance()->GetRetrieveCount(), 1);
    EXPECT_TRUE(game::MainMenuView::Instance()->IsVisible());
    // The whole list is compared, so an extra or repeated event fails just as a wrong order does.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowGDPRBanner", "OnGameStarted", "TUTO_END"}));
}

TEST_F(GameManagerTest, ReturningPlayerReportsTutorialEndWithTheTotalTimePlayed) {
    InstallStore({{"last_dateTime", std::string("2026-01-15 11:00:00")}, {"TOTAL_TIME", 100.0f}});
    // LaunchGameScene runs one frame itself, so 29 + 1 frames at 60 a second give 0.5 s, and the
    // stored 100 becomes the 100.5 looked for below.
    RunFrames(29);  // the first frame of the game scene is at half a second of real time
    LaunchGameScene();
    ASSERT_FALSE(AnalyticsLog::CapturedLines().empty());
    // The tutorial end is the third captured line; two others come before it.
    const std::string& tutoEnd = AnalyticsLog::CapturedLines()[2];
    EXPECT_NE(tutoEnd.find("\"event\":\"TUTO_END\",\"properties\":[[\"TOTAL_TIME\",100.5]]"), std::string::npos)
        << tutoEnd;
}

TEST_F(GameManagerTest, GoingToTheBackgroundSavesTimeScoreAndDateThenComingBackOffersEarnings) {
    InstallStore({{"0", std::string("1E+12")}, {"TOTAL_TIME", 10.0f}});
    LaunchGameScene();
    RunFrames(59);  // one second of real time in all

    engine::Application::SetInBackground(true);
    EXPECT_FLOAT_EQ(Save().GetFloat("TOTAL_TIME"), 11.0f);
    EXPECT_EQ(Save().GetString("last_dateTime"), "2026-01-15 12:00:00");
    // The stored 1E+12 is beyond the int limit of 2147483647; the clamped value has no exact float
    // and rounds up to 2147483648.
    EXPECT_NE(AnalyticsLog::CapturedLines().back().find("[\"score\",2147483648"), std::string::npos)
        << "the saturated score, as a float: " << AnalyticsLog::CapturedLines().back();
    // Save() shows the current values and Committed() those that reached the backend, so this
    // tells a commit from a plain set.
    EXPECT_EQ(Backend().Committed().count("last_dateTime"), 1u) << "committed when going to the background";

    engine::Application::SetInBackground(false);
    EXPECT_EQ(Events().back(), "OnGameStarted");
    // One retrieval belongs to the start, the second to coming back.
    EXPECT_EQ(game::OfflineEarningsManager::Instance()->GetRetrieveCount(), 2);
}

TEST_F(GameManagerTest, AGameKilledAfterAnHourOfPlayIsAwayOnlyFromItsLastCommit) {
    // Left at 10:00, back at 12:00: those two hours are the absence the start pays.
    InstallStore({{"last_dateTime", std::string("2026-01-15 10:00:00")}});
    LaunchGameScene();
    EXPECT_EQ(Save().GetString("last_seen_dateTime"), "2026-01-15 12:00:00") << "paid: the absence ends here";
    // An hour of play, earning every minute, never going to the background.
    for (int minute = 0; minute < 60; ++minute) {
        // The local clock and real time are separate sources; moving one alone would leave dates
        // and play time out of step.
        GetClock().AdvanceSeconds(60);
        engine::Time::AdvanceRealTime(60);
        game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 1.0);
        RunFrames(1);
    }
    // Killed: what is on disk is all the next start finds. It comes a minute later.
    const engine::StoreValues onDisk = Backend().Committed();
    InstallStore(onDisk);
    GetClock().AdvanceSeconds(60);
    const game::SaveManager& save = *game::SaveManager::Instance();
    // Play ended at 13:00 and the clock now reads 13:01, so the absence is 1 minute, while the
    // span since the 10:00 departure is 3 h 1 min, or 181 minutes.
    EXPECT_DOUBLE_EQ(save.GetAbsenceTimeSpan().TotalMinutes(), 1.0);
    EXPECT_DOUBLE_EQ(save.GetDiffTimeSpan().TotalMinutes(), 181.0) << "the last departure is still 10:00";
}

TEST_F(GameManagerTest, ComingBackBeforeTheFirstFrameDoesNothing) {
    // No frame runs after the load, so the GameManager has not started when the return to the
    // foreground arrives.
    engine::SceneManager::LoadScene(1);
    engine::Application::SetInBackground(false);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(game::OfflineEarningsManager::Instance()->GetRetrieveCount(), 0);
}

TEST_F(GameManagerTest, PauseStopsAgentsAndResumeRestartsThem) {
    LaunchGameScene();
    GameManager& manager = *GameManager::Instance();
    manager.Pause();
    EXPECT_TRUE(manager.IsPause());
    EXPECT_TRUE(game::AgentManager::Instance()->IsPaused());
    engine::Application::SetInBackground(true);
    EXPECT_TRUE(manager.IsPause()) << "the background leaves the pause flag alone";
    manager.Resume();
    EXPECT_FALSE(manager.IsPause());
    EXPECT_FALSE(game::AgentManager::Instance()->IsPaused());
}

TEST_F(GameManagerTest, ReloadRebuildsTheSceneAndSingletonsFindTheNewInstances) {
    LaunchGameScene();
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    const engine::Ref<GameManager> before(GameManager::Instance());
    const engine::Ref<game::SaveManager> saveBefore(game::SaveManager::Instance());
    before->Reload();  // between frames: at once
    // The rebuilt scene needs a frame of its own before its GameManager has started.
    RunFrames(1);

    EXPECT_FALSE(before);
    EXPECT_FALSE(saveBefore);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->DidStart());
    EXPECT_NE(game::SaveManager::Instance(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowGDPRBanner", "OnGameStarted", "TUTO_END", "ShowGDPRBanner",
                                                  "OnGameStarted", "TUTO_END"}));
}

TEST_F(GameManagerTest, LaunchSceneStartsServicesAndLoadsTheGameAtTheEndOfItsFirstFrame) {
    engine::SceneManager::LoadScene(0);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // Both services are initialised during the load, before a frame has run.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Initialize", "Initialize"}));
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 0);
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 1);
    RunFrames(1);
    EXPECT_TRUE(GameManager::Instance()->DidStart());
}

TEST_F(GameManagerTest, RemoteSettingsHoldTheLaunchUntilAnswered) {
    m_UseRemoteSettings = true;
    engine::SceneManager::LoadScene(0);
    RunFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 0);
    game::Preload::Instance()->LoadNextScene();
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 1);
    engine::LogCapture log;
    // With a wait of 5 s this is 5 * 60 + 10 = 310 frames, past the moment at which the time-out
    // would have been logged.
    RunFrames(static_cast<int>(game::Preload::c_RemoteSettingsWaitSeconds * 60) + 10);
    EXPECT_EQ(log.CountContaining("no answer about the remote settings"), 0) << "the wait went with its scene";
}

TEST_F(GameManagerTest, RemoteSettingsThatNeverAnswerHoldTheLaunchForItsWaitOnly) {
    m_UseRemoteSettings = true;
    engine::LogCapture log;
    engine::SceneManager::LoadScene(0);
    // These 290 frames stop just short of the 300 of the wait; the 20 after them pass it.
    RunFrames(static_cast<int>(game::Preload::c_RemoteSettingsWaitSeconds * 60) - 10);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 0);
    RunFrames(20);
    EXPECT_EQ(engine::SceneManager::GetActiveIndex(), 1);
    EXPECT_EQ(log.CountContaining("Preload : no answer about the remote settings after 5 s; the game starts"), 1);
    RunFrames(1);
    EXPECT_TRUE(GameManager::Instance()->DidStart());
}

TEST_F(GameManagerTest, SingletonLookupWarnsOnDuplicatesAndReturnsTheFirst) {
    engine::LogCapture log;
    // The empty result is not remembered: the same call finds a manager once one has been added.
    EXPECT_EQ(game::SaveManager::Instance(), nullptr) << "nothing is created by a lookup";
    auto& first = GetScene().CreateObject("a").AddComponent<game::SaveManager>();
    GetScene().CreateObject("b").AddComponent<game::SaveManager>();
    EXPECT_EQ(game::SaveManager::Instance(), &first);
    EXPECT_EQ(log.CountContaining("There is more than one manager of this type in this scene : SaveManager"), 1);
    game::SaveManager::Instance();
    EXPECT_EQ(log.CountContaining("There is more than one manager"), 1) << "a cached instance is not searched again";
}

TEST_F(GameManagerTest, ASceneMissingAServiceStartsNothingInsteadOfCrashing) {
    engine::LogCapture log;
    // SaveManager is the one service present, so it does not appear in the list of the log line
    // below.
    auto& managers = GetScene().CreateObject("Managers");
    managers.AddComponent<game::SaveManager>();
    auto& manager = managers.AddComponent<GameManager>();
    RunFrames(2);
    // Background, return and pause have to get by without the services, and none of them may
    // record an event.
    engine::Application::SetInBackground(true);
    engine::Application::SetInBackground(false);
    manager.Pause();

    EXPECT_FALSE(manager.HasServices());
    EXPECT_FALSE(manager.DidStart());
    EXPECT_TRUE(log.Contains(
        "GameManager : the scene has no CurrencyManager, ZoneManager, MainCamera, TutorialManager, "
        "InterfaceView, OfflineEarningsManager, PrestigeManager, PrestigeView, SpeechView, "
        "BonusManager, MissionManager, MainMenuView, BonusStackable, AgentManager; the game does not start"))
        << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_TRUE(Events().empty());
}

}  // namespace
