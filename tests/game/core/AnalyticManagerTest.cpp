// Every period of play in the foreground reports its start and its end to the progression
// analytics, each with the balance of that moment as a 32-bit score.
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "game/core/AnalyticManager.h"
#include "support/GameFixture.h"

namespace {

using game::AnalyticManager;
using game::AnalyticsLog;

class AnalyticManagerTest : public testsupport::GameFixture {
protected:
    // The store goes in before the scene loads, so the balance text is already there when the game
    // reads it. The prototype dies when this method returns, so the tests work with the instance
    // the scene made from it.
    void LaunchWithAnalytics(const std::string& balance) {
        InstallStore({{"0", balance}});
        LaunchGameScene();
        auto services = engine::SceneObject::CreatePrototype("Services");
        services->AddComponent<AnalyticManager>();
        GetScene().Instantiate(*services);
    }

    // The last progression event as (status, name, score).
    static std::tuple<std::string, std::string, int32_t> LastProgression() {
        // Properties are read by position, so the order status, name, score is part of what is
        // tested. With no event yet, or with a different number of properties, the result is an
        // empty tuple that matches no expectation below. A property of another type makes std::get
        // throw, which also fails the test.
        const game::AnalyticsProperties* properties = AnalyticsLog::LastProperties("Progression");
        if (!properties || properties->size() != 3) return {};
        return {std::get<std::string>((*properties)[0].second), std::get<std::string>((*properties)[1].second),
                std::get<int32_t>((*properties)[2].second)};
    }
};

TEST_F(AnalyticManagerTest, GainingTheFocusStartsWorldOneAndLosingItCompletesItWithTheBalance) {
    LaunchWithAnalytics("1234.9");

    engine::Application::SetFocus(true);
    EXPECT_EQ(LastProgression(), std::make_tuple("Start", "World_1", 1234));

    // 1234.9 plus 100 is 1334.9, which must score 1334: the fraction is cut, not rounded. An
    // amount added without a customer's level is credited as it is, with no multiplier.
    game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 100.0);
    engine::Application::SetFocus(false);
    EXPECT_EQ(LastProgression(), std::make_tuple("Complete", "World_1", 1334));
    EXPECT_EQ(AnalyticsLog::Count("Progression"), 2);
}

TEST_F(AnalyticManagerTest, ABalanceAboveTheThirtyTwoBitRangeScoresItsLimit) {
    LaunchWithAnalytics("3E+09");
    engine::Application::SetFocus(true);
    EXPECT_EQ(std::get<2>(LastProgression()), 2147483647);
}

TEST(AnalyticManagerScoreTest, ABalanceIsTruncatedAndSaturatedToThirtyTwoBits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        double balance;
        int32_t score;
    };
    // Truncation goes towards zero, so -99.99 gives -99 and not -100. The values 2147483647 and
    // 2147483648 stand on both sides of the upper border. Converting an out-of-range double or a
    // NaN to int32_t is undefined in C++, so ToScore has to settle those cases before it casts.
    for (const Case c : {Case{0.0, 0}, Case{99.99, 99}, Case{-99.99, -99}, Case{2147483647.0, kMax},
                         Case{2147483648.0, kMax}, Case{1e308, kMax}, Case{-3e9, kMin},
                         Case{std::numeric_limits<double>::infinity(), kMax}, Case{std::nan(""), 0}}) {
        EXPECT_EQ(AnalyticManager::ToScore(c.balance), c.score) << c.balance;
    }
}

}  // namespace
