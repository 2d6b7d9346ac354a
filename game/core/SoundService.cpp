/*
 * Collects the sound requests of a frame and turns them into voices on the audio device. The
 * static Play calls only append to a fixed array on the scene's service; LateUpdate drains it, so
 * the options and limits are judged together against one time. Awake resolves names to clips once,
 * so a bank must be installed before the service awakes to be heard in that scene. Music takes its
 * own path: UpdateMusic compares the wanted state with the last one sent and calls the device only
 * on a change.
 */
#include "game/core/SoundService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/core/Session.h"

namespace game {

namespace {

// Held outside any scene, so the service made by a reload finds the same bank.
std::shared_ptr<const SoundBank>& InstalledBank() {
    static std::shared_ptr<const SoundBank> bank;
    return bank;
}

size_t IndexOf(ESound sound) {
    return static_cast<size_t>(sound);
}

// The scene's field of each sound, in ESound order.
constexpr std::array<const char*, static_cast<size_t>(ESound::Count)> kFieldNames = {
    "m_Coin", "m_Banknote", "m_Click", "m_LevelBought", "m_StepReached", "m_RoomOpened", "m_Popup", "m_Prestige"};

}  // namespace

// --- The bank ---

SoundBank SoundBank::ReadFolder(const std::filesystem::path& folder) {
    SoundBank bank;
    std::error_code error;
    // The error_code overload makes a missing folder read as false instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return bank;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes the load order, and so which unreadable file
    // is reported first.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = file.stem().string();
        bank.clips[name] = std::make_shared<const engine::SoundClip>(engine::SoundClip::ReadWav(file, name));
    }
    return bank;
}

std::shared_ptr<const engine::SoundClip> SoundBank::Find(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

void SoundService::InstallBank(std::shared_ptr<const SoundBank> bank) {
    InstalledBank() = std::move(bank);
}

// --- Set-up ---

void SoundService::Reflect(engine::Reflector& r) {
    // A new ESound needs its entry in kFieldNames: the array's length follows Count, so a
    // forgotten name still compiles and is a null pointer here.
    for (size_t i = 0; i < m_Settings.size(); ++i) r.Field(kFieldNames[i], m_Settings[i]);
    r.Field("m_Music", m_Music);
    r.Field("m_MusicVolume", m_MusicVolume, c_VolumeRange);
    r.Field("m_MusicFadeSeconds", m_MusicFadeSeconds);
    r.Field("m_PaymentSemitones", m_PaymentSemitones);
}

const SoundSetting& SoundService::GetSetting(ESound sound) const {
    return m_Settings[IndexOf(sound)];
}

void SoundService::Awake() {
    const std::shared_ptr<const SoundBank>& bank = InstalledBank();
    if (!bank) {
        engine::Log::Info("SoundService : no sound bank, the game plays silent");
    } else {
        const auto find = [&](const std::string& name) {
            // An empty name means no sound and is no error; an unknown one is logged. Both leave a
            // null clip, which Start skips.
            if (name.empty()) return std::shared_ptr<const engine::SoundClip>();
            std::shared_ptr<const engine::SoundClip> clip = bank->Find(name);
            if (!clip) engine::Log::Error("SoundService : no sound named " + name + " in the sound bank");
            return clip;
        };
        for (size_t i = 0; i < m_Settings.size(); ++i) m_Sounds[i] = find(m_Settings[i].m_Sound);
        m_MusicClip = find(m_Music);
    }
    m_ClickToken = engine::Button::OnAnyClick().Add([](const engine::Button&) { PlayClick(); });
}

void SoundService::Start() {
    UpdateMusic();
}

void SoundService::OnDestroySpecific() {
    // The event outlives the scene: a handler left behind would make each click ask twice after a
    // reload.
    engine::Button::OnAnyClick().Remove(m_ClickToken);
    // The music goes on: the next scene's service (a prestige reloads the scene) picks the same loop
    // up where it is.
}

// --- Requests ---

void SoundService::Play(ESound sound) {
    if (SoundService* service = Instance()) service->Enqueue(sound);
}

void SoundService::PlayPayment(int priority) {
    if (priority == 0) Play(ESound::Coin);
    if (priority == 1) Play(ESound::Banknote);
}

void SoundService::PlayClick() {
    Play(ESound::Click);
}

void SoundService::PlayLevelBought() {
    Play(ESound::LevelBought);
}

void SoundService::PlayStepReached() {
    Play(ESound::StepReached);
}

void SoundService::PlayRoomOpened() {
    Play(ESound::RoomOpened);
}

void SoundService::PlayPopup() {
    Play(ESound::Popup);
}

void SoundService::PlayPrestige() {
    Play(ESound::Prestige);
}

void SoundService::Enqueue(ESound sound) {
    if (m_RequestCount < m_Requests.size()) m_Requests[m_RequestCount++] = sound;
}

// --- Playing ---

void SoundService::LateUpdate() {
    // Read here, at the end of the frame: a settings toggle that turned the sound off in this frame
    // silences its own click, one that turned it on plays it (as the haptic option does).
    const SaveManager* save = SaveManager::Instance();
    const bool isSoundOn = save && save->IsSoundActive();
    const auto requests = std::span(m_Requests.data(), m_RequestCount);
    // Looks through the whole frame first, since the step may be requested after the level chime
    // it replaces.
    const bool hasStep = std::find(requests.begin(), requests.end(), ESound::StepReached) != requests.end();
    const double now = engine::Time::UnscaledTime();
    for (const ESound sound : requests) {
        if (!isSoundOn || (sound == ESound::LevelBought && hasStep)) continue;
        Start(sound, now);
    }
    // Requests refused or muted are dropped too, so turning the sound on later plays no backlog.
    m_RequestCount = 0;
    UpdateMusic();
}

// Every refusal returns before any state changes, so a refused request uses up neither a payment
// turn nor the interval.
void SoundService::Start(ESound sound, double now) {
    const SoundSetting& setting = m_Settings[IndexOf(sound)];
    const std::shared_ptr<const engine::SoundClip>& clip = m_Sounds[IndexOf(sound)];
    if (!clip) return;
    float rate = 1.0f;
    if (setting.m_FollowsGameTime) {
        const float timeScale = engine::Time::TimeScale();
        if (Session::IsGamePaused() || timeScale <= 0.0f) return;
        rate = std::clamp(timeScale, c_MinRate, c_MaxRate);
    }
    Voices& voices = m_Voices[IndexOf(sound)];
    // All requests of a frame share `now`: with an interval above 0, the second of two equal
    // sounds is dropped.
    if (now - voices.lastStart < static_cast<double>(setting.m_MinIntervalSeconds)) return;
    // Authored 0 becomes 1 and 20 becomes 8, the size of `ends`.
    const auto maxVoices = static_cast<int>(std::min<size_t>(c_MaxTrackedVoices, std::max(1, setting.m_MaxVoices)));
    int sounding = 0;
    double* freeSlot = nullptr;
    // Goes on past the first free slot, because the volume needs the full count of sounding
    // voices.
    for (int i = 0; i < maxVoices; ++i) {
        double& end = voices.ends[static_cast<size_t>(i)];
        if (end > now) {
            ++sounding;
        } else if (!freeSlot) {
            freeSlot = &end;
        }
    }
    if (!freeSlot) return;
    const bool isPayment = sound == ESound::Coin || sound == ESound::Banknote;
    if (isPayment && !m_PaymentSemitones.empty()) {
        // Twelve semitones double the rate. This comes after the clamp, so the result may pass
        // c_MaxRate: 1.5 becomes 3.
        rate *= std::exp2(m_PaymentSemitones[m_PaymentTurn++ % m_PaymentSemitones.size()] / 12.0f);
    }
    // With volume 0.8, overlap 0.5 and two voices sounding: 0.8 * 0.25 = 0.2.
    const float volume = setting.m_Volume * std::pow(setting.m_OverlapVolume, static_cast<float>(sounding));
    engine::AudioDevice::Get().Play(clip, volume, rate);
    // The rate shortens the voice: a 1 s clip at rate 2 frees its slot after 0.5 s.
    voices.lastStart = now;
    *freeSlot = now + clip->DurationSeconds() / rate;
}

void SoundService::UpdateMusic() {
    const SaveManager* save = SaveManager::Instance();
    const bool isWanted = m_MusicClip && save && save->IsMusicActive();
    // An empty optional equals neither value, so the first call always reaches the device, even to
    // stop a loop left by the previous scene.
    if (m_IsMusicOn == isWanted) return;
    m_IsMusicOn = isWanted;
    engine::AudioDevice& device = engine::AudioDevice::Get();
    if (isWanted) {
        device.PlayMusic(m_MusicClip, m_MusicVolume, m_MusicFadeSeconds);
    } else {
        device.StopMusic(m_MusicFadeSeconds * 0.5f);
    }
}

}  // namespace game
