// The prestige side of `cinema sim --prestige` on the game's own data: the badge stands for the
// cinema wing's "every room of the level is open", which the test raises the way the wing does.
#include "app/sim/PrestigeStrategy.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SaveManager.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/SpeechView.h"
#include "game/progression/BonusManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/startup/GameServices.h"
#include "support/TempFolder.h"

namespace {

// Counts the frames it was asked to play.
class CountingStrategy : public app::Strategy {
public:
    // The count belongs to the caller, because the object itself is handed over to the
    // PrestigeStrategy and the test must still read it. The int has to outlive the strategy.
    explicit CountingStrategy(int& frames) : m_Frames(frames) {}
    void OnFrame() override { ++m_Frames; }

private:
    int& m_Frames;
};

class PrestigeStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = testsupport::MakeTempFolder("cinema-prestige-strategy-test");
        m_Game = std::make_unique<app::HeadlessGame>(app::BootSettings{CINEMA_DATA_DIR, m_Dir});
        engine::Store::Get().SetString("last_dateTime", m_Game->GetClock().Now().ToText());
        m_Game->Launch();
        engine::Input::SetScreenSize(540, 960);
        m_Strategy = std::make_unique<app::PrestigeStrategy>(std::make_unique<CountingStrategy>(m_InnerFrames));
        m_Strategy->Begin();
    }
    void TearDown() override {
        m_Strategy.reset();
        m_Game.reset();
        std::filesystem::remove_all(m_Dir);
        game::ResetGameServices();
    }

    // Plays whole frames in the order the strategy expects: its look before the frame, the game's
    // frame, its look after it. The inner strategy's count moves in that last step, and only when
    // it is let play.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Strategy->BeforeFrame();
            m_Game->RunFrame();
            m_Strategy->OnFrame();
        }
    }
    static int Level() { return game::SaveManager::Instance()->GetPrestigeLevel(); }

    std::filesystem::path m_Dir;
    std::unique_ptr<app::HeadlessGame> m_Game;
    std::unique_ptr<app::PrestigeStrategy> m_Strategy;
    int m_InnerFrames = 0;
};

TEST_F(PrestigeStrategyTest, SavesOnceInvitedAndNearBuysThroughThePanelAndGoesOnInTheNewLevel) {
    Play(30);
    EXPECT_EQ(m_InnerFrames, 30) << "no invitation yet: the other strategy plays";
    game::MainMenuView::Instance()->AddPastilleOnPresigeButton();
    Play(60);
    EXPECT_EQ(m_InnerFrames, 90) << "invited, but the price is hours of income away: levels still bring it nearer";
    EXPECT_EQ(Level(), 0);

    // Within reach (a few seconds of income short, and no ticket sold yet): it saves instead of
    // buying levels.
    const double price = game::PrestigeManager::Instance()->GetPrestigeData(1)->m_Price;
    game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, price - 1000.0);
    Play(60);
    const int framesWhenSaving = m_InnerFrames;
    Play(60);
    EXPECT_EQ(m_InnerFrames, framesWhenSaving) << "saving";
    EXPECT_EQ(Level(), 0);

    game::CurrencyManager::Instance()->AddCurrency(game::ECurrency::PrimacyCurrency, 1000.0);
    Play(120);  // the menu's button, the panel's fade, the buy button
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrentCurrency(game::ECurrency::PrimacyCurrency), 0.0);
    Play(600);  // the welcome, tapped through
    EXPECT_EQ(game::SpeechView::Instance()->GetCurrentSpeechAction(), game::ESpeechAction::NONE);
    EXPECT_TRUE(game::BonusManager::Instance()->IsInitialised());
    EXPECT_FALSE(app::PrestigeStrategy::IsPrestigeInvited()) << "the reload restores the badge's authored state";
    EXPECT_GT(m_InnerFrames, 30) << "and the other strategy plays on in the new level";
}

}  // namespace
