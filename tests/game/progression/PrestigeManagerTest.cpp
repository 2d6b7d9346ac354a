/*
 * Checks the prestige purchase from the authored records through to the reloaded scene, then the
 * menu and settings panels. Most tests launch the small test scene at a chosen level and balance,
 * act through taps on real buttons, and read the outcome from the save, the analytics log and the
 * views. A purchase is tapped inside InFrame, because the scene reload comes at the end of that
 * frame: the old scene can only be observed within it, and RunFrames(1) then plays the first frame
 * of the new one. The save carries the level across that reload.
 */
#include "game/progression/PrestigeManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameVersion.h"
#include "game/core/Localization.h"
#include "game/core/SaveManager.h"
#include "game/interface/PrestigeComponent.h"
#include "game/progression/BonusStackable.h"
#include "game/progression/PrestigeFixture.h"
#include "game/startup/GameComponents.h"
#include "support/GameFixture.h"

namespace {

using game::PrestigeManager;

// The game scene as authored in data/, over a memory store.
class AuthoredPrestigeTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The base goes first because the load below fills the scene that GetScene() returns.
        GameFixture::SetUp();
        engine::LoadSceneFile(std::filesystem::path(CINEMA_DATA_DIR) / "scenes" / "1.json", GetScene(),
                              m_Libraries.templates);
    }

    // Built with the fixture object, so the templates are already read when SetUp hands them to
    // the scene load.
    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
};

TEST_F(AuthoredPrestigeTest, EveryLevelTheSaveAllowsHasARecordWithItsTitleKey) {
    const PrestigeManager& prestige = *PrestigeManager::Instance();
    const int levels = game::SaveManager::Instance()->GetPrestigeCount();
    // More records than levels is accepted, fewer is not. The loop below runs over the records
    // rather than the save's levels, so any extra record is checked too.
    ASSERT_GE(prestige.GetPrestigeDataCount(), levels) << "the income multiplier reads the record of every level";

    for (int level = 0; level < prestige.GetPrestigeDataCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const game::PrestigeData* data = prestige.GetPrestigeData(level);
        ASSERT_NE(data, nullptr);
        // The key ties a record to its position: level 3 must hold PRESTIGE_TITLE_3, so two
        // records in swapped order fail here.
        EXPECT_EQ(data->m_Title, "PRESTIGE_TITLE_" + std::to_string(level));
        EXPECT_FLOAT_EQ(prestige.GetPrestigeMultiplier(level), data->m_Multiplier);
        EXPECT_GT(data->m_Multiplier, 0.0f) << "income is never wiped out";
        EXPECT_FALSE(data->m_Icon.empty()) << "every card has its picture";
    }
}

class PrestigeTest : public testsupport::PrestigeFixture {
protected:
    // These helpers ask for the instance at each call. A reload replaces the scene's objects, so a
    // reference kept from before it must not be used afterwards.
    PrestigeManager& Prestige() { return *PrestigeManager::Instance(); }
    game::PrestigeView& Panel() { return *game::PrestigeView::Instance(); }
    game::SpeechView& Speech() { return *game::SpeechView::Instance(); }
    double Balance() { return game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency); }
    // The index is the level the card sells, so BuyButtonOf(1) is the purchase that leads from
    // level 0 to level 1.
    engine::SceneObject& BuyButtonOf(int level) { return *Panel().GetPrestigeComponent(level)->GetEnableButton(); }
    // Taps through the speech until it ends.
    void FinishSpeech() {
        // The cap of six taps keeps a speech that does not end from hanging the run; the
        // expectations after the call then fail instead.
        for (int i = 0; i < 6 && Speech().GetCurrentSpeechAction() != game::ESpeechAction::NONE; ++i) {
            Tap(*Speech().GetTapArea());
            RunFrames(1);
        }
    }
};

TEST_F(PrestigeTest, PercentagesAreTheGainOverTheLevelBelowAndTheWelcomeNamesIt) {
    Launch(0, 0);
    // Level 0 has no level below it to gain on, so it reports 0 rather than a percentage.
    EXPECT_FLOAT_EQ(Prestige().GetPrestigePercentage(0), 0.0f);
    EXPECT_FLOAT_EQ(Prestige().GetPrestigePercentage(1), 50.0f);
    EXPECT_FLOAT_EQ(Prestige().GetPrestigePercentage(2), 100.0f);

    // The first start after reaching level 2.
    Save().SetInt("NEW_PRESTIGE", 1);
    Save().SetInt("prestige_level", 2);
    // Both keys are written before the load because the new scene's start-up is what reads them.
    // This reaches the welcome without making a purchase.
    engine::SceneManager::LoadScene(1);
    RunFrames(1);
    EXPECT_EQ(Speech().GetCurrentSpeechAction(), game::ESpeechAction::WRITING);
    EXPECT_FALSE(game::BonusManager::Instance()->IsInitialised()) << "the side systems wait for the welcome";
    // Sixty frames let the first phrase finish writing, so that the tap moves on to the second,
    // the one that names the percentage.
    RunFrames(60);
    Tap(*Speech().GetTapArea());
    RunFrames(1);
    const std::string second = Speech().GetText();
    // The 100% is the level 2 figure checked above, here as the player reads it. Only the end of
    // the phrase is compared, which leaves its opening words free to change.
    const std::string ending = " <color=#45D233>+100%</color>" + game::Localization::Translate("Tuto_Prestige_End");
    // Stops the test on a short text: the unsigned subtraction below would wrap to a huge position
    // and substr would throw.
    ASSERT_GE(second.size(), ending.size());
    EXPECT_EQ(second.substr(second.size() - ending.size()), ending);
    FinishSpeech();
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised());
    EXPECT_TRUE(game::MainMenuView::Instance()->IsVisible());
    EXPECT_EQ(Save().GetInt("NEW_PRESTIGE"), 0) << "the welcome plays once";
}

TEST_F(PrestigeTest, CardsFollowTheLevelAndAlternateTemplatesAndTheBuyButtonFollowsTheBalance) {
    // Launch takes the level, then the balance. Level 1 costs 100, so 99 is one short, adding 1
    // meets the price exactly, and taking 0.5 leaves 99.5, which is short again.
    Launch(0, 99);
    // One word a card, in level order: the current level, the next one with its buy button on or
    // off, the one after it dimmed, and the rest hidden. Passed levels read as sold, and "soon" is
    // added at the end when the coming-soon card shows.
    EXPECT_EQ(Cards(), "here nobuy dim hidden hidden") << "no coming-soon card at level 0";
    // This list belongs to the panel of the current scene, so it is used only before the reload
    // further down.
    const auto& cards = Panel().GetPrestigeComponents();
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->GetSceneObject().GetName(), i % 2 == 0 ? "Left" : "Right") << "card " << i;
    EXPECT_EQ(cards[1]->GetSceneObject().FindChild("Info/Percent")->GetComponent<engine::TextLabel>()->GetText(),
              "<sprite=0> +50%");
    EXPECT_EQ(cards[2]->GetSceneObject().FindChild("Icon")->GetComponent<engine::Image>()->GetSprite(),
              "textures/ui/prestige_2.png");

    game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 1);
    EXPECT_EQ(Cards(), "here buy dim hidden hidden") << "a balance equal to the price buys";
    game::CurrencyManager::Instance()->RemoveCurrency(game::ECurrency::PrimacyCurrency, 0.5);
    EXPECT_EQ(Cards(), "here nobuy dim hidden hidden");

    Save().SetInt("prestige_level", 3);
    engine::SceneManager::LoadScene(1);
    RunFrames(1);
    // Level 4 is the last, so no dimmed card follows it and the coming-soon card takes the end of
    // the row.
    EXPECT_EQ(Cards(), "sold sold sold here nobuy soon");
    EXPECT_FALSE(Panel().GetPrestigeComponent(0)->GetSceneObject().FindChild("Info")->IsActiveSelf())
        << "a passed level shows no percentage";
}

TEST_F(PrestigeTest, APurchaseResetsTheComplexAndReloadsItAtTheNextLevelWithItsWelcome) {
    // The price is 100, so a plain payment would leave 50. The zero balance expected later
    // therefore proves a reset and not a mere deduction.
    Launch(0, 150);
    game::BonusStackable::Instance()->ActivateBonus();
    // With the active bonus, this is state that a reload alone might carry over, since the time
    // scale is not held by a scene object.
    engine::Time::SetTimeScale(1.75f);
    int prestiges = 0;
    Prestige().OnPrestige.Add([&prestiges] { ++prestiges; });
    game::MainMenuView::Instance()->ShowPrestigeView();
    RunFrames(30);

    // Both start at values the test does not expect, so a callback that did not run would fail the
    // checks below.
    bool wasPaused = false;
    float timeScale = 0.0f;
    InFrame([&] {
        Tap(BuyButtonOf(1));
        // Read inside the frame, while the manager that took the purchase still exists. The new
        // scene starts unpaused, so looking later would miss the pause.
        wasPaused = game::GameManager::Instance()->IsPause();
        timeScale = engine::Time::TimeScale();
    });  // the reload comes at the end of this frame
    EXPECT_EQ(prestiges, 1);
    EXPECT_TRUE(wasPaused);
    EXPECT_EQ(timeScale, 1.0f) << "no speed-up outlives the reset";
    EXPECT_EQ(Save().GetInt("prestige_level"), 1);
    RunFrames(1);  // the new scene's first frame

    EXPECT_EQ(Balance(), 0.0);
    EXPECT_FLOAT_EQ(game::CurrencyManager::Instance()->GetMultiplier(false), 1.5f * 2.0f);
    EXPECT_FALSE(game::BonusStackable::Instance()->IsActive());
    EXPECT_FALSE(game::GameManager::Instance()->IsPause());
    EXPECT_EQ(Cards(), "sold here nobuy dim hidden");
    const engine::MeshRenderer* hall = GetScene().FindObject("Hall")->GetComponent<engine::MeshRenderer>();
    // Slot 1 is the one that follows the level; at level 1 it holds materials/b.
    EXPECT_EQ(hall->GetSharedMaterials()[1].Get()->GetPath(), "materials/b") << "the level's material";
    // The count spans both scenes, so the reloaded one must not report the unlock again.
    EXPECT_EQ(game::AnalyticsLog::Count("ON_UNLOCK_PRESTIGE"), 1);

    EXPECT_EQ(Speech().GetCurrentSpeechAction(), game::ESpeechAction::WRITING);
    FinishSpeech();
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised()) << "the bonuses start again";

    // The next launch plays no welcome.
    engine::SceneManager::LoadScene(1);
    RunFrames(1);
    EXPECT_EQ(Speech().GetCurrentSpeechAction(), game::ESpeechAction::NONE);
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised());
}

TEST_F(PrestigeTest, ASecondPurchaseInTheSameFrameIsRefusedAndTheOldSceneWritesNothingAfterTheReset) {
    // Well above the price of 100, so that the first tap is sure to go through.
    Launch(0, 500);
    game::PrestigeView::Instance()->Show();
    RunFrames(30);
    // The starting values are the opposite of what is expected, so each must be overwritten inside
    // the frame for the test to pass.
    game::EPrestigeCheck during = game::EPrestigeCheck::OK;
    bool isBalanceWritten = true, isTimeWritten = true;
    InFrame([&] {
        Tap(BuyButtonOf(1));
        // Asked between the two taps, this gives the reason for which the second one is refused.
        during = Prestige().CheckPurchase();
        Tap(BuyButtonOf(1));
        // The old scene still runs this frame: income and a trip to the background must not reach the save.
        game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 50);
        game::GameManager::Instance()->OnApplicationPause(true);
        // The balance is kept under the key "0". The keys are looked up within the frame, before
        // the new scene can write its own.
        isBalanceWritten = Save().HasKey("0");
        isTimeWritten = Save().HasKey("TOTAL_TIME");
    });
    EXPECT_EQ(during, game::EPrestigeCheck::IN_PROGRESS);
    EXPECT_EQ(Save().GetInt("prestige_level"), 1) << "raised once";
    EXPECT_FALSE(isBalanceWritten) << "the old balance is not written back";
    EXPECT_FALSE(isTimeWritten);
    RunFrames(1);
    EXPECT_EQ(Balance(), 0.0);
    EXPECT_EQ(game::AnalyticsLog::Count("ON_UNLOCK_PRESTIGE"), 1);
}

TEST_F(PrestigeTest, APurchaseThatIsNotPaidForOrHasNoNextLevelDoesNothing) {
    struct Case {
        int level;
        double balance;
        game::EPrestigeCheck check;
    };
    // 99.99 is just under the price of 100. At level 4 the balance of 1e9 rules out money as the
    // reason, leaving only the lack of a next level.
    for (const Case& c :
         {Case{0, 99.99, game::EPrestigeCheck::UNAFFORDABLE}, Case{4, 1e9, game::EPrestigeCheck::LAST}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Both cases run in one test, so the save and the counters left by the first are cleared
        // before the second launches.
        Save().DeleteAll();
        game::AnalyticsLog::ResetCounts();
        Launch(c.level, c.balance);
        // A completed purchase puts the time scale back to 1, so finding 1.75 afterwards shows
        // that no part of the reset ran.
        engine::Time::SetTimeScale(1.75f);
        int prestiges = 0;
        Prestige().OnPrestige.Add([&prestiges] { ++prestiges; });
        EXPECT_EQ(Prestige().CheckPurchase(), c.check);
        // Called directly rather than by a tap, since the last level has no buy button to press.
        // The manager has to refuse by itself.
        InFrame([this] { Prestige().OnBuy(); });
        // Gives a wrongly requested reload the time to happen, so that the checks below would see
        // it.
        RunFrames(1);
        EXPECT_EQ(prestiges, 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.75f) << "no bonus ended";
        EXPECT_FALSE(game::GameManager::Instance()->IsPause());
        EXPECT_EQ(game::AnalyticsLog::Count("ON_UNLOCK_PRESTIGE"), 0);
        EXPECT_EQ(Save().GetInt("prestige_level"), c.level);
        EXPECT_DOUBLE_EQ(Balance(), c.balance);
        EXPECT_EQ(Prestige().IsCurrentLastPrestige(), c.level == 4);
    }
    EXPECT_EQ(Cards(), "sold sold sold sold here soon") << "no buy button at the last level";
    // The time scale is static and outlives the scene, so the 1.75 is undone for the tests that
    // follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PrestigeTest, ARendererWithoutTheSlotKeepsItsMaterialsAndSaysSo) {
    // In place before the launch, because the materials are switched, and the message logged,
    // during start-up.
    engine::LogCapture log;
    Save().SetInt("prestige_level", 3);
    LaunchGameScene();
    const engine::MeshRenderer* kiosk = GetScene().FindObject("Kiosk")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(kiosk->GetSharedMaterials()[0].Get()->GetPath(), "materials/a");
    EXPECT_EQ(log.CountContaining("Not enough materials on Kiosk to switch"), 1);
    const engine::MeshRenderer* hall = GetScene().FindObject("Hall")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(hall->GetSharedMaterials()[1].Get()->GetPath(), "materials/b") << "past the last material, the last one";
}

}  // namespace

namespace {

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, and this gives the
// menu tests their own.
class MenuTest : public testsupport::PrestigeFixture {};

TEST_F(MenuTest, TheMenuOpensThePanelsAndTheBadgeShowsWhenTheWingAsks) {
    Launch(0, 0);
    game::MainMenuView& menu = *game::MainMenuView::Instance();
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_FALSE(menu.IsPastillePrestigeShown());
    menu.AddPastilleOnPresigeButton();
    EXPECT_TRUE(menu.IsPastillePrestigeShown());

    Tap(*menu.GetPrestigeButton());
    EXPECT_TRUE(game::PrestigeView::Instance()->IsVisible());
    EXPECT_EQ(game::AnalyticsLog::Count("ON_SHOW_VIEW"), 1);
    // Looks at the last captured line, so it has to come before the settings tap, which may log a
    // view of its own. Matching a fragment leaves the rest of the line free.
    EXPECT_NE(game::AnalyticsLog::CapturedLines().back().find(R"(["TYPE","PRESTIGE_VIEW"],["LEVEL",0])"),
              std::string::npos)
        << game::AnalyticsLog::CapturedLines().back();
    Tap(*menu.GetSettingsButton());
    EXPECT_TRUE(game::SettingsView::Instance()->IsVisible());
}

TEST_F(MenuTest, TheHapticToggleShowsAndStoresTheOptionAndOnlyATapThatTurnsItOnIsFelt) {
    Launch(0, 0);
    game::SettingsView& settings = *game::SettingsView::Instance();
    settings.Show();
    RunFrames(30);
    EXPECT_TRUE(settings.GetHapticToggle()->IsOn()) << "on by default";
    const engine::TextLabel* version =
        settings.GetSceneObject().FindChild("Version")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(version->GetText(), "v" + std::string(game::c_GameVersion));

    engine::SceneObject& haptic = *settings.GetSceneObject().FindChild("Haptic");
    // The taps are counted as a difference, so any haptics from the launch do not matter.
    const size_t before = Haptics();
    Tap(haptic);
    EXPECT_FALSE(settings.GetHapticToggle()->IsOn());
    // The default of 1 is what an absent key would give, so reading 0 proves that the option was
    // really stored.
    EXPECT_EQ(Save().GetInt("OPTION_HAPTIC", 1), 0);
    EXPECT_EQ(Haptics(), before) << "turning it off is not felt";
    settings.Hide();
    settings.Show();
    EXPECT_FALSE(settings.GetHapticToggle()->IsOn()) << "the toggle shows the stored option";
    Tap(haptic);
    EXPECT_TRUE(settings.GetHapticToggle()->IsOn());
    EXPECT_EQ(Haptics(), before + 1) << "turning it on is";
}

TEST_F(MenuTest, ThePrivacyEntryShowsOnlyWhereItAppliesEvenWhenTheAnswerComesLater) {
    Launch(0, 0);
    game::SettingsView& settings = *game::SettingsView::Instance();
    settings.Show();
    EXPECT_FALSE(settings.IsPrivacyEntryShown()) << "no answer yet";
    // The answer arrives while the panel is open, and the entry must appear without another Show.
    game::TamberKit::ReceiveGdprApplicability(true);
    EXPECT_TRUE(settings.IsPrivacyEntryShown());
    EXPECT_EQ(game::AnalyticsLog::Count("RequestGdprApplicability"), 1);

    Tap(*settings.GetSceneObject().FindChild("Privacy"));
    EXPECT_EQ(game::AnalyticsLog::Count("ShowGDPRSettings"), 1);

    // The reverse answer is only checked after a new Show, which must use it without waiting for a
    // further reply.
    game::TamberKit::ReceiveGdprApplicability(false);
    settings.Show();
    EXPECT_FALSE(settings.IsPrivacyEntryShown()) << "a known answer comes at once";
}

}  // namespace
