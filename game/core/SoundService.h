// The game's sounds: what plays when, and how often. Game code asks for a sound by what happened
// (a payment, a click, a purchase, a step, a room opening, a popup, a prestige) through the static
// Play... calls; the service collects the frame's requests and plays them at the end of the frame on
// the installed engine::AudioDevice, once the options, the pause and the rate limits have had their
// say. It also keeps the music loop going while the music option is on.
//
// Rate limits (authored per sound): a shortest real time between two starts and a most voices
// sounding at once; each voice already sounding makes the next one softer. So a busy complex (dozens
// of payments a second) is a patter of a dozen coins a second, not a roar. Payments follow the game:
// silent while it is paused, played at the time scale's speed; interface sounds follow the player.
//
// The clips come from the SoundBank the boot reads from the data folder's sounds/ (made by
// scripts/sound/make_sounds.py); the scene names them in the service's fields.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"

namespace game {

enum class ESound { Coin, Banknote, Click, LevelBought, StepReached, RoomOpened, Popup, Prestige, Count };

// Every WAV file of a folder, by its name without extension ("coin" for sounds/coin.wav).
struct SoundBank {
    std::map<std::string, std::shared_ptr<const engine::SoundClip>, std::less<>> clips;

    // Throws engine::DataError naming the file for a sound that cannot be read; a missing folder is
    // an empty bank.
    static SoundBank ReadFolder(const std::filesystem::path& folder);
    std::shared_ptr<const engine::SoundClip> Find(std::string_view name) const;
};

// A volume is a fraction of full scale: above 1 the mix would clip, below 0 it has no meaning.
inline constexpr engine::Range<float> c_VolumeRange{0.0f, 1.0f};

// How one sound is played; authored in the scene.
struct SoundSetting {
    std::string m_Sound;                // the bank's name
    float m_Volume = 1.0f;              // 0..1
    float m_MinIntervalSeconds = 0.0f;  // real seconds between two starts
    int32_t m_MaxVoices = 4;            // sounding at once, at most
    float m_OverlapVolume = 1.0f;       // the volume's factor for each voice already sounding
    bool m_FollowsGameTime = false;     // silent while paused, faster with the time scale

    void Reflect(engine::Reflector& r) {
        r.Field("m_Sound", m_Sound);
        r.Field("m_Volume", m_Volume, c_VolumeRange);
        r.Field("m_MinIntervalSeconds", m_MinIntervalSeconds);
        r.Field("m_MaxVoices", m_MaxVoices);
        r.Field("m_OverlapVolume", m_OverlapVolume, c_VolumeRange);
        r.Field("m_FollowsGameTime", m_FollowsGameTime);
    }
};

class SoundService : public SingletonMB<SoundService> {
    ENGINE_COMPONENT(SoundService)
public:
    // Requests beyond this many in one frame are dropped: nobody hears the difference.
    static constexpr size_t c_MaxRequestsPerFrame = 64;
    // Voices tracked per sound for the voice limit.
    static constexpr size_t c_MaxTrackedVoices = 8;
    // Payment sounds follow the time scale only this far, so that they stay coins.
    static constexpr float c_MinRate = 0.5f;
    static constexpr float c_MaxRate = 2.0f;

    SoundService() = default;

    void Reflect(engine::Reflector& r) override;

    // --- What happened (each asks the scene's service, if any) ---
    // Customer income: a coin for priority 0 (an ordinary customer), banknotes for 1 (a VIP), nothing
    // otherwise, as the pop-ups.
    static void PlayPayment(int priority);
    static void PlayClick();
    static void PlayLevelBought();
    // A step swallows the level chime of the same purchase.
    static void PlayStepReached();
    // For the rooms work: a bought room opens its doors.
    static void PlayRoomOpened();
    static void PlayPopup();
    // For the prestige work: the player bought the next prestige level.
    static void PlayPrestige();
    static void Play(ESound sound);

    // The bank the scene's services read their clips from; nullptr removes it.
    static void InstallBank(std::shared_ptr<const SoundBank> bank);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The authored setting of `sound`.
    const SoundSetting& GetSetting(ESound sound) const;

protected:
    void OnDestroySpecific() override;

private:
    struct Voices {
        double lastStart = -1e9;
        std::array<double, c_MaxTrackedVoices> ends{};  // real times at which voices end
    };

    void Enqueue(ESound sound);
    void Start(ESound sound, double now);
    void UpdateMusic();

    std::array<SoundSetting, static_cast<size_t>(ESound::Count)> m_Settings;
    std::string m_Music;
    float m_MusicVolume = 0.3f;
    float m_MusicFadeSeconds = 2.0f;
    // Semitones from the clip's own pitch, taken in turn by successive payments: a patter, not a
    // machine gun. Empty: every payment at its own pitch.
    std::vector<float> m_PaymentSemitones;

    std::array<std::shared_ptr<const engine::SoundClip>, static_cast<size_t>(ESound::Count)> m_Sounds;
    std::shared_ptr<const engine::SoundClip> m_MusicClip;
    std::array<Voices, static_cast<size_t>(ESound::Count)> m_Voices;
    std::array<ESound, c_MaxRequestsPerFrame> m_Requests{};
    size_t m_RequestCount = 0;
    size_t m_PaymentTurn = 0;
    std::optional<bool> m_IsMusicOn;  // what the device was last told; none before the first frame
    engine::EventToken m_ClickToken = 0;
};

}  // namespace game
