// The game's local notifications stay cleared: at start and at every return to the foreground, and
// a return from a tapped notification says so in the log.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/NotifManager.h"
#include "game/services/LocalNotifications.h"
#include "support/GameFixture.h"

namespace {

using game::LocalNotifications;

class NotifManagerTest : public testsupport::GameFixture {
protected:
    // No frame runs here, so a test can still look at the state before the first one.
    void SetUp() override {
        GameFixture::SetUp();
        LaunchGameScene();
        auto services = engine::SceneObject::CreatePrototype("Services");
        services->AddComponent<game::NotifManager>();
        GetScene().Instantiate(*services);
    }
};

TEST_F(NotifManagerTest, TheFirstFrameAndEveryReturnCancelEveryPendingNotification) {
    EXPECT_EQ(LocalNotifications::GetInitializeCount(), 0) << "not before the first frame";
    RunFrames(1);
    EXPECT_EQ(LocalNotifications::GetClearCount(), 1);

    // Only the gain of focus clears again, so the first frame and this return make two. Each
    // clearing goes with one initialization, and each of those is reported to the analytics.
    engine::Application::SetFocus(true);
    engine::Application::SetFocus(false);
    EXPECT_EQ(LocalNotifications::GetClearCount(), 2) << "losing the focus clears nothing";
    EXPECT_EQ(LocalNotifications::GetInitializeCount(), 2);
    EXPECT_EQ(game::AnalyticsLog::Count("Initialize"), 2);
}

TEST_F(NotifManagerTest, AReturnFromATappedNotificationIsLoggedOnce) {
    // The capture opens before the first frame, so a false report at the start would be caught as
    // well.
    engine::LogCapture log;
    RunFrames(1);
    engine::Application::SetFocus(true);
    EXPECT_EQ(log.CountContaining("OPENED FROM NOTIF"), 0);

    engine::Application::SetFocus(false);
    // The tap is simulated while the game is in the background, so it is the next gain of focus
    // that must report it.
    LocalNotifications::OpenFromNotification();
    engine::Application::SetFocus(true);
    EXPECT_EQ(log.CountContaining("OPENED FROM NOTIF"), 1);

    // The tap must be used up by the return that logged it, so the count stays at 1.
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    EXPECT_EQ(log.CountContaining("OPENED FROM NOTIF"), 1) << "an ordinary return after it";
}

}  // namespace
