/*
 * Checks the player's balance from the saved text through every change to the label that shows it.
 * Each test installs a store, loads one small scene of managers, effects and a currency view over
 * records written to disk, then calls Init, which must come after the load because it works on the
 * manager the scene created. Changes then pass through a fixed sequence: an announcement, the new
 * balance, the save and a refresh. The tests read the result in four places: the manager, the
 * saved text, the label and the pop-up effects. Customer payments also go through a chain of
 * multipliers, and the balance is held within a limit.
 */
#include "game/core/CurrencyManager.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/DataSceneFixture.h"
#include "game/core/ExtensionInt.h"
#include "game/interface/PopUpTemplate.h"
#include "game/progression/BonusStackable.h"
#include "game/widgets/FXManager.h"

namespace {

using game::CurrencyManager;
using game::ECurrency;
using game::FXManager;

constexpr ECurrency kMoney = ECurrency::PrimacyCurrency;

// Three prestige levels with multipliers 1, 1.5 and 2.5; the save allows one level more than there
// are records, so that the last level shows a data error.
constexpr const char* kScene = R"({"objects": [
    {"name": "Managers", "components": [
        {"type": "SaveManager", "m_PrestigeCount": 4},
        {"type": "CurrencyManager"},
        {"type": "PrestigeManager", "m_PrestigeDatas": ["prestige/0", "prestige/1", "prestige/2"]},
        {"type": "BonusStackable"}]},
    {"name": "FX", "components": [
        {"type": "FXManager", "m_CoinFX": {"template": "templates/coin"}, "m_BanknotesFX": {"template": "templates/banknote"}}]},
    {"id": "view", "name": "Currency", "components": [
        {"type": "UIGroup"}, {"type": "CurrencyView", "m_CurrencyText": "view/Amount"}],
     "children": [{"name": "Amount", "components": [{"type": "TextLabel", "m_Text": "unset"}]}]}
]})";

class CurrencyManagerTest : public testsupport::DataSceneFixture {
protected:
    // The records and templates are written before any test loads the scene, because the scene
    // refers to them by path. The three levels get prices 0, 1000 and 2000, and titles that end in
    // the level's number.
    void SetUp() override {
        DataSceneFixture::SetUp();
        const float multipliers[] = {1.0f, 1.5f, 2.5f};
        for (int level = 0; level < 3; ++level) {
            Write("records/prestige/" + std::to_string(level) + ".json",
                  R"({"type": "PrestigeData", "m_Price": )" + std::to_string(level * 1000) + R"(, "m_Multiplier": )" +
                      std::to_string(multipliers[level]) + R"(, "m_Title": "PRESTIGE_TITLE_)" + std::to_string(level) +
                      R"("})");
        }
        Write("templates/coin.json", testsupport::PopUpTemplate("Coin"));
        Write("templates/banknote.json", testsupport::PopUpTemplate("Banknote"));
    }

    // The game scene over what the save holds, the balance loaded as the game manager loads it.
    void Launch(engine::StoreValues saved = {}) {
        // The order matters: the store must be in place before the managers load, and Init needs
        // the CurrencyManager that LoadObjects creates. The frame at the end lets the view put the
        // balance on its label, which reads "unset" until then.
        InstallStore(std::move(saved));
        LoadObjects(kScene);
        Currency().Init();
        RunFrames(1);
    }

    // This dereferences the instance, so it may be called only once the scene is loaded.
    static CurrencyManager& Currency() { return *CurrencyManager::Instance(); }
    static FXManager& Effects() { return *FXManager::Instance(); }
    static std::string ShownBalance() {
        return engine::SceneManager::GetScene().FindObject("Amount")->GetComponent<engine::TextLabel>()->GetText();
    }
    // The balance is stored as text under the key "0". Reading it back with stod checks the saved
    // text itself and not the manager's own copy, and it throws if the text is no number.
    double Saved() { return std::stod(Save().GetString("0")); }
};

TEST_F(CurrencyManagerTest, InitLoadsTheSavedBalanceWithoutAnyEventAndTheBarShowsItFromItsFirstFrame) {
    InstallStore({{"0", std::string("1234.5")}});
    LoadObjects(kScene);
    int events = 0;
    // The listeners are attached between the load and Init, which is why this test does not use
    // Launch: there, Init would already have run and an event from it would go unheard.
    Currency().OnAddCurrency.Add([&](ECurrency, double) { ++events; });
    Currency().OnRefreshMoney.Add([&](ECurrency, double) { ++events; });
    Currency().Init();
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), 1234.5);
    EXPECT_EQ(events, 0);

    RunFrames(1);
    EXPECT_EQ(ShownBalance(), game::ExtensionInt::Format(1234.5));
}

TEST_F(CurrencyManagerTest, AStoredNegativeBalanceLoadsAsZeroAndTheSaveAgrees) {
    Launch({{"0", std::string("-250")}});
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), 0.0);
    EXPECT_EQ(ShownBalance(), "0");
    EXPECT_EQ(Saved(), 0.0) << "a reader of the save sees the balance the player sees";
}

TEST_F(CurrencyManagerTest, EveryChangeIsAnnouncedBeforeAndAfterAndSavedInBetween) {
    Launch({{"0", std::string("100")}});
    std::vector<std::string> heard;
    // Each listener records what it can see at the moment it is called. The add event still finds
    // the old balance, while the refresh event finds the new one already saved, so a listener may
    // read the save at that point. A removal is announced as a negative amount: 30 removed from
    // 150 is heard as -30, and then as a refresh to 120.
    Currency().OnAddCurrency.Add([&](ECurrency, double amount) {
        heard.push_back("add " + std::to_string(static_cast<int>(amount)) + " balance " +
                        std::to_string(static_cast<int>(Currency().GetCurrentCurrency(kMoney))));
    });
    Currency().OnRefreshMoney.Add([&](ECurrency, double balance) {
        heard.push_back("refresh " + std::to_string(static_cast<int>(balance)) + " saved " +
                        std::to_string(static_cast<int>(Saved())));
    });

    Currency().AddCurrency(kMoney, 50.0);
    Currency().RemoveCurrency(kMoney, 30.0);

    EXPECT_EQ(heard, (std::vector<std::string>{"add 50 balance 100", "refresh 150 saved 150", "add -30 balance 150",
                                               "refresh 120 saved 120"}));
    // No frame has run since the two changes, so the label must have followed the refresh itself.
    EXPECT_EQ(ShownBalance(), game::ExtensionInt::Format(120));
}

TEST_F(CurrencyManagerTest, SpendingChecksTheBalanceOnlyWhenAskedTo) {
    Launch({{"0", std::string("40")}});
    EXPECT_TRUE(Currency().HaveEnoughCurrency(kMoney, 40.0)) << "the whole balance is affordable";
    EXPECT_FALSE(Currency().HaveEnoughCurrency(kMoney, 40.01));

    // A refused purchase must leave the balance whole: 41 is not taken from 40, not even in part.
    EXPECT_FALSE(Currency().TryRemoveCurrency(kMoney, 41.0));
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), 40.0);
    EXPECT_TRUE(Currency().TryRemoveCurrency(kMoney, 40.0));
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), 0.0);

    // A plain remove trusts its caller: the balance goes below zero and is shown as it is.
    Currency().RemoveCurrency(kMoney, 15.0);
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), -15.0);
    EXPECT_EQ(Saved(), -15.0);
    EXPECT_EQ(ShownBalance(), game::ExtensionInt::Format(-15.0));
}

TEST_F(CurrencyManagerTest, AnAmountThatIsNoNumberIsRefusedAndChangesNothing) {
    Launch({{"0", std::string("10")}});
    int events = 0;
    Currency().OnAddCurrency.Add([&](ECurrency, double) { ++events; });
    // The events are counted as well as the balance, because a refused amount must not reach the
    // listeners either. The log must hold one refusal for each of the two calls.
    engine::LogCapture log;

    Currency().AddCurrency(kMoney, std::numeric_limits<double>::quiet_NaN());
    Currency().AddCurrency(kMoney, std::numeric_limits<double>::infinity());

    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), 10.0);
    EXPECT_EQ(Saved(), 10.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(log.CountContaining("CurrencyManager : refused to add the amount"), 2);
}

TEST_F(CurrencyManagerTest, TheBalanceStopsAtItsLimitAndThePopUpShowsOnlyWhatWasCredited) {
    constexpr double kLimit = CurrencyManager::c_MaxBalance;
    Launch({{"0", std::string("9E+307")}});
    std::vector<double> announced;
    Currency().OnAddCurrency.Add([&](ECurrency, double amount) { announced.push_back(amount); });
    engine::LogCapture log;

    // The factors are 2 for any customer and 2 more for priority 1, so 1e307 becomes 4e307. From
    // 9e307 up to the limit of 1e308 there is room for 1e307, and the other 3e307 is dropped and
    // named in the log. The pop-up and the listeners must get the 1e307 that was credited, not the
    // 4e307 that was earned.
    Currency().AddCurrency(kMoney, 1e307, glm::vec3(0.0f), 1);  // 4e307 for a VIP: 1e307 fits
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), kLimit);
    EXPECT_EQ(Saved(), kLimit) << "the saved text reads back as the balance";
    EXPECT_EQ(Effects().GetLastText(), game::ExtensionInt::Format(1e307));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_DOUBLE_EQ(announced[0], 1e307) << "listeners hear what was credited";
    EXPECT_TRUE(log.Contains("CurrencyManager : the balance stops at its limit of 1E+308; 3E+307 was not credited"));

    // With no room left, a customer's payment and a plain amount both credit nothing, so neither a
    // coin, an event nor a second log line may follow.
    Currency().AddCurrency(kMoney, 10.0, glm::vec3(0.0f), 0);
    Currency().AddCurrency(kMoney, 1e300);
    EXPECT_EQ(Effects().GetCoinCount(), 0) << "nothing more can be credited at the limit";
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(log.CountContaining("the balance stops at its limit"), 1) << "only the cut that reaches it is told";

    // Starting from the upper limit, the first call brings the balance to 0 and the second to
    // -1E+308.
    Currency().AddCurrency(kMoney, -kLimit);
    Currency().AddCurrency(kMoney, -kLimit);
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), -kLimit) << "debts stop at the limit too";
}

TEST_F(CurrencyManagerTest, ASavedBalanceAboveTheLimitLoadsAtTheLimit) {
    // The capture starts before Launch because the message comes while the balance loads. 1.5E+308
    // still fits in a double, so it is read as a finite number and then cut, and the save is
    // corrected along with it.
    engine::LogCapture log;
    Launch({{"0", std::string("1.5E+308")}});
    EXPECT_EQ(Currency().GetCurrentCurrency(kMoney), CurrencyManager::c_MaxBalance);
    EXPECT_EQ(Saved(), CurrencyManager::c_MaxBalance);
    EXPECT_TRUE(log.Contains("the saved balance 1.5E+308 is above the limit"));
}

// Customer income: what a payment of 10 credits and which pop-up shows it, by prestige level,
// stackable bonus, revenue factor and the customer's level.
struct IncomeCase {
    int prestigeLevel;
    bool isStackBonusOn;
    float revenueFactor;
    int priority;
    double credited;
    int coins;
    int banknotes;
};

TEST_F(CurrencyManagerTest, CustomerIncomeFollowsTheMultiplierTable) {
    // The credit is 10 × prestige multiplier × 2 × revenue factor, doubled again by the stackable
    // bonus and once more by priority 1. For level 2 with the bonus and priority 1 that is 10 ×
    // 2.5 × 2 × 1 × 2 × 2 = 200. Priority 0 shows a coin and priority 1 a banknote. Other
    // priorities, here 2 and -1, are still paid the plain 20 but show no pop-up.
    const IncomeCase cases[] = {
        {0, false, 1.0f, 0, 20.0, 1, 0}, {0, false, 1.0f, 1, 40.0, 0, 1},  {0, true, 1.0f, 0, 40.0, 1, 0},
        {0, true, 1.0f, 1, 80.0, 0, 1},  {0, false, 2.0f, 0, 40.0, 1, 0},  {0, true, 2.0f, 0, 80.0, 1, 0},
        {0, true, 2.0f, 1, 160.0, 0, 1}, {1, false, 1.0f, 0, 30.0, 1, 0},  {2, true, 1.0f, 1, 200.0, 0, 1},
        {0, false, 1.0f, 2, 20.0, 0, 0}, {0, false, 1.0f, -1, 20.0, 0, 0},
    };
    for (const IncomeCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.prestigeLevel) + ", stack " + std::to_string(c.isStackBonusOn) +
                     ", revenue " + std::to_string(c.revenueFactor) + ", priority " + std::to_string(c.priority));
        // Every case needs fresh managers: the bonus is switched on in some cases and never off,
        // so it would otherwise double the cases that follow.
        engine::SceneManager::Reset();
        Launch({{"prestige_level", c.prestigeLevel}});
        if (c.isStackBonusOn) game::BonusStackable::Instance()->ActivateBonus();
        Currency().SetCurrentMultiplier(c.revenueFactor);

        Currency().AddCurrency(kMoney, 10.0, glm::vec3(1, 0, 2), c.priority);

        EXPECT_DOUBLE_EQ(Currency().GetCurrentCurrency(kMoney), c.credited);
        EXPECT_EQ(Effects().GetCoinCount(), c.coins);
        EXPECT_EQ(Effects().GetBanknotesCount(), c.banknotes);
        if (c.coins + c.banknotes > 0) {
            EXPECT_EQ(Effects().GetLastText(), game::ExtensionInt::Format(c.credited))
                << "the pop-up shows what was credited";
        }
    }
}

TEST_F(CurrencyManagerTest, TheStackableBonusMultipliesOnlyWhenAskedFor) {
    Launch({{"prestige_level", 2}});
    game::BonusStackable::Instance()->ActivateBonus();
    // At level 2 the multiplier is 2.5 × 2 = 5, and the active bonus doubles it to 10.
    EXPECT_FLOAT_EQ(Currency().GetMultiplier(true), 10.0f);
    EXPECT_FLOAT_EQ(Currency().GetMultiplier(false), 5.0f) << "offline earnings and the cash gift";
}

TEST_F(CurrencyManagerTest, ALevelWithoutAPrestigeRecordIsReportedAndCountsAsOne) {
    Launch({{"prestige_level", 3}});
    engine::LogCapture log;
    // The save allows level 3, but the records end at level 2. The missing record counts as a
    // multiplier of 1, so the usual factor of 2 is all that remains and income does not drop to
    // zero.
    EXPECT_FLOAT_EQ(Currency().GetMultiplier(true), 2.0f);
    EXPECT_TRUE(log.Contains("PrestigeManager : no prestige data for level 3"));
}

}  // namespace
