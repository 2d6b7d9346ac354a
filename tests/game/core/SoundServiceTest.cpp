// The sound service over the recording device: which game event plays which sound, the options, the
// pause and time scale, and the rate limits of a busy complex.
#include "game/core/SoundService.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/interface/InterfaceView.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::RecordingAudioDevice;
using game::SoundService;

// A clip of `seconds` of a quiet tone, named as the bank names it.
std::shared_ptr<const engine::SoundClip> Tone(const std::string& name, double seconds) {
    // The length is truncated to whole samples, so 2.0 s at 22050 Hz gives 44100 of them. The sine
    // peaks at 0.2, well inside full scale.
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.2f * std::sin(0.1f * static_cast<float>(i));
    return clip;
}

// Runs the game fixture with a bank of synthesized tones and a device that records what is played
// instead of sounding it. A test calls Launch first, raises game events, then steps with Frames
// and reads the recording through m_Device. Clip lengths matter to the tests: a coin of 0.3 s
// lasts 18 frames at normal rate, long enough to overlap the coins after it.
class SoundServiceTest : public testsupport::GameFixture {
protected:
    // Bank and device are installed before any service exists, because the service only appears in
    // Launch. A test can therefore still swap or remove the bank before launching.
    void SetUp() override {
        GameFixture::SetUp();
        auto bank = std::make_shared<game::SoundBank>();
        for (const char* name : {"click", "level", "step", "room", "popup", "prestige"})
            bank->clips[name] = Tone(name, 0.3);
        bank->clips["coin"] = Tone("coin", 0.3);
        bank->clips["banknote"] = Tone("banknote", 0.5);
        bank->clips["music"] = Tone("music", 2.0);
        SoundService::InstallBank(bank);
        auto device = std::make_unique<RecordingAudioDevice>();
        // The pointer has to be taken before the move below, since the unique_ptr is empty
        // afterwards.
        m_Device = device.get();
        engine::AudioDevice::Install(std::move(device));
    }
    // The base fixture is torn down first, while the bank and the device are still installed, so
    // that nothing in the scene outlives what it plays through. Both are global and must be
    // cleared, or the next test would inherit them. m_Device must not be used after this.
    void TearDown() override {
        GameFixture::TearDown();
        SoundService::InstallBank(nullptr);
        engine::AudioDevice::Install(nullptr);
    }

    // The game scene with a sound service authored like scene 1's, running.
    void Launch() {
        LaunchGameScene();
        engine::SceneObject& object = GetScene().CreateObject("Sound");
        // The object stays inactive while the component is added and its fields are read, so the
        // service first wakes at SetActive(true) with its settings in place.
        object.SetActive(false);
        SoundService& service = object.AddComponent<SoundService>();
        // The payment semitones give two pitches in turn: 0 is a rate of 1 and 12 is an octave up,
        // a rate of 2. The coin interval of 0.07 s, its 4 voices and its overlap factor of 0.8 are
        // the numbers the busy complex test computes with, so changing them here changes the
        // expected counts and volumes there.
        const nlohmann::json settings = nlohmann::json::parse(R"({
          "m_Coin": {"m_Sound": "coin", "m_Volume": 0.4, "m_MinIntervalSeconds": 0.07, "m_MaxVoices": 4,
                     "m_OverlapVolume": 0.8, "m_FollowsGameTime": true},
          "m_Banknote": {"m_Sound": "banknote", "m_Volume": 0.5, "m_MinIntervalSeconds": 0.12, "m_MaxVoices": 3,
                         "m_FollowsGameTime": true},
          "m_Click": {"m_Sound": "click", "m_MinIntervalSeconds": 0.04, "m_MaxVoices": 2},
          "m_LevelBought": {"m_Sound": "level"}, "m_StepReached": {"m_Sound": "step"},
          "m_RoomOpened": {"m_Sound": "room"}, "m_Popup": {"m_Sound": "popup"}, "m_Prestige": {"m_Sound": "prestige"},
          "m_Music": "music", "m_MusicVolume": 0.3, "m_MusicFadeSeconds": 1,
          "m_PaymentSemitones": [0, 12]})");
        engine::JsonFieldReader::Read(service, settings, engine::JsonPath(), {"sound service"});
        object.SetActive(true);
        RunFrames(1);
        // The frame before this starts the music. Clearing the record afterwards leaves each test
        // with only the sounds it causes itself.
        m_Device->ClearPlayed();
    }

    // Advances the recording with the frames, as the runner does.
    void Frames(int count) {
        // The frame runs before the device clock moves, so a sound carries the time at which its
        // frame began and two sounds n frames apart differ by n/60 s. RunFrames alone would leave
        // the recorded clock standing, and intervals measured from it would be wrong.
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            m_Device->Advance(1.0 / 60.0);
        }
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RecordingAudioDevice::Played& played : m_Device->GetPlayed()) names.emplace_back(played.name);
        return names;
    }

    // The argument of Release says whether the press ended on the button; the cancelled press in
    // the first test passes false. A Toggle can be passed too, since it is a Button.
    void Click(engine::Button& button) {
        button.Press();
        button.Release(true);
    }

    // Both accessors dereference the instance without a check, so they are for use after Launch,
    // when the managers exist.
    game::CurrencyManager& Currency() { return *game::CurrencyManager::Instance(); }
    game::SaveManager& SaveOptions() { return *game::SaveManager::Instance(); }

    // Not owned: the installed audio device belongs to AudioDevice, and this pointer is only for
    // reading the record and advancing the clock.
    RecordingAudioDevice* m_Device = nullptr;
};

TEST_F(SoundServiceTest, EachEventPlaysItsSoundAtTheEndOfItsFrame) {
    Launch();
    engine::Button& button = GetScene().CreateObject("Button").AddComponent<engine::Button>();
    engine::SceneObject& panel = GetScene().CreateObject("Panel");
    panel.AddComponent<engine::UIGroup>();
    game::InterfaceView& menu = panel.AddComponent<game::InterfaceView>();
    struct Case {
        std::function<void()> act;
        std::vector<std::string> played;
    };
    // The cases run in order in one scene and share its state: the second menu.Show() plays
    // nothing only because the case before it left the menu open. For payments, the last argument
    // selects the sound: 0 is a coin, 1 a banknote, 2 silence, and a payment without a position is
    // silent as well. When a step and a level come in the same frame only the step is heard,
    // although the level was requested last.
    const Case cases[] = {
        {[&] { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0); }, {"coin"}},
        {[&] { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 1); }, {"banknote"}},
        {[&] { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 2); }, {}},
        {[&] { Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0); }, {}},
        {[&] { Click(button); }, {"click"}},
        {[&] {
             button.Press();
             button.Leave();
             button.Release(false);
         },
         {}},
        {[&] { menu.Show(); }, {"popup"}},
        {[&] { menu.Show(); }, {}},  // already shown: no second whoosh
        {[&] { SoundService::PlayLevelBought(); }, {"level"}},
        {[&] {
             SoundService::PlayStepReached();
             SoundService::PlayLevelBought();
         },
         {"step"}},
        {[&] { SoundService::PlayRoomOpened(); }, {"room"}},
        {[&] { SoundService::PlayPrestige(); }, {"prestige"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        m_Device->ClearPlayed();
        cases[i].act();
        EXPECT_TRUE(Names().empty()) << "case " << i << ": nothing before the end of the frame";
        // A full second passes between cases, longer than the 0.5 s banknote and the authored
        // intervals, so no case is held back by the rate limit of the one before it.
        Frames(60);
        EXPECT_EQ(Names(), cases[i].played) << "case " << i;
    }
}

TEST_F(SoundServiceTest, ABusyComplexIsAPatterNotARoar) {
    Launch();
    // Three payments a frame (180 a second) for five seconds, a VIP every tenth frame.
    for (int frame = 0; frame < 300; ++frame) {
        for (int k = 0; k < 3; ++k) Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1.0, glm::vec3(0.0f), 0);
        if (frame % 10 == 0) Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 1.0, glm::vec3(0.0f), 1);
        Frames(1);
    }
    std::vector<double> coins;
    // Starting at -1 lets the first banknote, played near time 0, pass the interval check.
    double lastBanknote = -1.0;
    int banknotes = 0;
    for (const RecordingAudioDevice::Played& played : m_Device->GetPlayed()) {
        if (played.name == "coin") coins.push_back(played.timeSeconds);
        if (played.name == "banknote") {
            EXPECT_GE(played.timeSeconds - lastBanknote, 0.12 - 1e-9);
            lastBanknote = played.timeSeconds;
            ++banknotes;
        }
    }
    // At most one coin every 0.07 s (a frame step rounds it up to 5 frames: 12 a second).
    EXPECT_EQ(coins.size(), 60u);
    // The tolerance absorbs the rounding of a clock summed from steps of 1/60 s.
    for (size_t i = 1; i < coins.size(); ++i) EXPECT_GE(coins[i] - coins[i - 1], 0.07 - 1e-9);
    // One VIP every 10 frames is one every 0.167 s, longer than the 0.12 s interval, so none is
    // dropped: 300 / 10 = 30. The coins, limited on their own, must not use up the banknotes'
    // turns.
    EXPECT_EQ(banknotes, 30) << "VIPs are heard through the coins";
    // Coins of 0.3 s, one every 5 frames: four sound at once, so each new one is softer.
    float quietest = 1.0f;
    for (const RecordingAudioDevice::Played& played : m_Device->GetPlayed()) {
        if (played.name == "coin") quietest = std::min(quietest, played.volume);
    }
    // Each coin still sounding multiplies the new one by 0.8. With three before it, the volume is
    // 0.4 * 0.8 * 0.8 * 0.8 = 0.2048, the lowest the run may reach.
    EXPECT_NEAR(quietest, 0.4f * 0.8f * 0.8f * 0.8f, 1e-5f);
}

TEST_F(SoundServiceTest, PaymentsFollowThePauseAndTheTimeScaleAndTheInterfaceDoesNot) {
    Launch();
    // The coin is authored with m_FollowsGameTime and the click is not, so a payment made during
    // the pause is silent while the click still sounds.
    game::GameManager::Instance()->Pause();
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0);
    SoundService::PlayClick();
    Frames(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"click"}));

    game::GameManager::Instance()->Resume();
    engine::Time::SetTimeScale(1.75f);
    m_Device->ClearPlayed();
    // Ten frames, 0.167 s, separate the rounds, which clears both the coin's 0.07 s and the
    // click's 0.04 s interval. All four sounds must therefore be there, each coin recorded before
    // the click of its frame.
    for (int i = 0; i < 2; ++i) {
        Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0);
        SoundService::PlayClick();
        Frames(10);
    }
    const std::vector<RecordingAudioDevice::Played> played = m_Device->GetPlayed();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].name, "coin");
    // The rate is the time scale times the pitch: 1.75 * 1 for the first payment and 1.75 * 2 =
    // 3.5 for the second. The first one getting the lower pitch also shows that the payment
    // silenced by the pause did not use up a turn in the pitch sequence.
    EXPECT_FLOAT_EQ(played[0].rate, 1.75f);
    EXPECT_FLOAT_EQ(played[2].rate, 3.5f) << "the next payment takes the next pitch, an octave up";
    EXPECT_FLOAT_EQ(played[1].rate, 1.0f) << "clicks keep their pitch";
}

TEST_F(SoundServiceTest, TheOptionsSilenceTheSoundAndTheMusic) {
    Launch();
    EXPECT_TRUE(m_Device->IsMusicPlaying()) << "both options are on by default";
    // The option covers interface sounds as well as payments, hence one of each below.
    SaveOptions().SetSoundActive(false);
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0);
    SoundService::PlayPopup();
    Frames(5);
    EXPECT_TRUE(Names().empty());

    SaveOptions().SetMusicActive(false);
    // One frame is enough for the music to stop or start after the option changes, even though the
    // authored fade is 1 s.
    Frames(1);
    EXPECT_FALSE(m_Device->IsMusicPlaying());
    SaveOptions().SetMusicActive(true);
    Frames(1);
    EXPECT_TRUE(m_Device->IsMusicPlaying());
    // Launch cleared the record of the first start, so this counts only the restart.
    EXPECT_EQ(m_Device->CountPlayed("music"), 1);
}

TEST_F(SoundServiceTest, ASoundToggleClicksWhenTurnedOnAndNotWhenTurnedOff) {
    Launch();
    engine::Toggle& toggle = GetScene().CreateObject("Sound Toggle").AddComponent<engine::Toggle>();
    // The toggle begins on, matching the sound option's default, so the first click turns both off
    // and the second turns both on again.
    toggle.SetIsOnWithoutNotify(true);
    toggle.OnValueChanged().Add([this](bool isOn) { SaveOptions().SetSoundActive(isOn); });
    Click(toggle);
    // The click obeys the option as the toggle's listener left it: turning the sound off mutes its
    // own click, turning it on lets it be heard.
    Frames(5);
    EXPECT_EQ(m_Device->CountPlayed("click"), 0);
    Click(toggle);
    Frames(5);
    EXPECT_EQ(m_Device->CountPlayed("click"), 1);
}

TEST_F(SoundServiceTest, WithoutABankOrAServiceNothingPlaysAndNothingFails) {
    // The bank goes before Launch, so the service wakes without one. The second half of the test
    // then removes the service itself and raises a payment with no instance present.
    SoundService::InstallBank(nullptr);
    Launch();
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0);
    SoundService::PlayPrestige();
    Frames(5);
    EXPECT_EQ(m_Device->GetPlayCount(), 0);
    EXPECT_FALSE(m_Device->IsMusicPlaying());
    GetScene().Destroy(SoundService::Instance()->GetSceneObject());
    // The frame lets the destruction finish before the next payment is raised.
    Frames(1);
    Currency().AddCurrency(game::ECurrency::PrimacyCurrency, 10.0, glm::vec3(0.0f), 0);
    Frames(1);
    EXPECT_EQ(m_Device->GetPlayCount(), 0);
}

TEST_F(SoundServiceTest, PlayingAFrameOfSoundsAllocatesNothingOnceWarm) {
    Launch();
    engine::Button& button = GetScene().CreateObject("Button").AddComponent<engine::Button>();
    // The payments' own saving of the balance writes text; the sounds must add nothing to it.
    const auto busyFrame = [&] {
        SoundService::PlayPayment(0);
        SoundService::PlayPayment(1);
        Click(button);
        Frames(1);
    };
    // Two seconds of warm-up let buffers reach their working size. The counter is created only
    // afterwards, so it sees just the 300 frames that follow.
    for (int i = 0; i < 120; ++i) busyFrame();
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 300; ++i) busyFrame();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

namespace {

// Checks the shipped data rather than the synthesized bank: each sound named by the scene's
// service must be found in the sounds folder, with a peak inside the allowed band.
TEST(SoundBankTest, EverySoundTheSceneNamesIsInTheDataAndLoudnessIsMatched) {
    const game::SoundBank bank = game::SoundBank::ReadFolder(std::filesystem::path(CINEMA_DATA_DIR) / "sounds");
    std::ifstream file(std::filesystem::path(CINEMA_DATA_DIR) / "scenes/1.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    const nlohmann::json* service = nullptr;
    for (const nlohmann::json& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        for (const nlohmann::json& component : object["components"]) {
            // The pointer refers into the parsed scene, which must stay alive as long as it is
            // used. Components that are not objects are skipped because value() throws on them.
            if (component.is_object() && component.value("type", "") == "SoundService") service = &component;
        }
    }
    ASSERT_TRUE(service);
    std::vector<std::string> named = {(*service)["m_Music"].get<std::string>()};
    for (const auto& [field, value] : service->items()) {
        if (value.is_object()) named.push_back(value["m_Sound"].get<std::string>());
    }
    // Eight fields holding a sound object plus the music make nine. A sound added to the scene's
    // service needs this number raised.
    EXPECT_EQ(named.size(), 9u);
    for (const std::string& name : named) {
        const std::shared_ptr<const engine::SoundClip> clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        float peak = 0.0f;
        for (const float sample : clip->samples) peak = std::max(peak, std::fabs(sample));
        // 3 dB below full scale is 10^(-3/20) = 0.708, rounded up here to 0.71. The lower bound
        // catches a clip that is silent or nearly so.
        EXPECT_LE(peak, 0.71f) << name << " keeps 3 dB below full scale";
        EXPECT_GT(peak, 0.1f) << name;
    }
}

TEST(SoundBankTest, ABadSoundFileStopsTheStartNamingTheFile) {
    const std::filesystem::path folder = testsupport::MakeTempFolder("cinema-bank");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the folder is read.
    std::ofstream(folder / "coin.wav") << "not a wave";
    std::ofstream(folder / "notes.txt") << "ignored";
    try {
        game::SoundBank::ReadFolder(folder);
        ADD_FAILURE() << "a broken sound was read";
    } catch (const engine::DataError& error) {
        EXPECT_EQ(error.GetFile(), (folder / "coin.wav").generic_string());
    }
    // A missing folder is not an error: it gives an empty bank, unlike a broken file, which
    // throws.
    EXPECT_TRUE(game::SoundBank::ReadFolder(folder / "absent").clips.empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
