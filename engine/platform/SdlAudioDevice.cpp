/*
 * Opens SDL's default output for 32-bit float sound and lets SDL's audio thread pull samples out
 * of a Mixer through Callback. The play and stop calls go to that same Mixer from the other side,
 * so the Output struct is what the two threads share. SdlAudioScope sets the order: start the
 * subsystem, open, install, unpause, and the reverse at the end.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

// A short buffer keeps a click close to its tap (about 11 ms at 44.1 kHz).
constexpr Uint16 kBufferFrames = 512;
constexpr int kPreferredRate = 44100;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    auto output = std::make_unique<Output>();
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // SDL may answer with another rate or channel count, so the mixer is built from what was
    // obtained. The sample format is not left open to change, which is why Callback can treat the
    // stream as floats.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Info(std::string("Sound: no audio output (") + SDL_GetError() + "); the game plays silent");
        return nullptr;
    }
    // An output opens paused: the callback cannot run before the mixer is in place.
    output->mixer = std::make_unique<Mixer>(obtained.freq);
    output->channels = obtained.channels;
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, std::move(output)));
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Sound: playing through ") + (driver ? driver : "an unnamed driver") + " at " +
              std::to_string(obtained.freq) + " Hz");
    return device;
}

SdlAudioDevice::SdlAudioDevice(unsigned deviceId, std::unique_ptr<Output> output)
    : m_DeviceId(deviceId), m_Output(std::move(output)) {}

// The body runs before the members are destroyed, so the Output that the callback points to
// outlives the last callback.
SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(m_DeviceId);
}

void SdlAudioDevice::Callback(void* userData, unsigned char* stream, int length) {
    const auto* output = static_cast<const Output*>(userData);
    auto* out = reinterpret_cast<float*>(stream);
    // The length is in bytes: 4096 bytes are 1024 floats, which in stereo make 512 frames for the
    // mixer.
    const size_t floats = static_cast<size_t>(length) / sizeof(float);
    if (!output->mixer || output->channels < 1) {
        std::fill(out, out + floats, 0.0f);
        return;
    }
    output->mixer->Mix(out, floats / static_cast<size_t>(output->channels), output->channels);
}

void SdlAudioDevice::Play(const std::shared_ptr<const SoundClip>& clip, float volume, float rate) {
    if (clip) m_Output->mixer->Play(Retain(clip), volume, rate);
}

void SdlAudioDevice::PlayMusic(const std::shared_ptr<const SoundClip>& clip, float volume, float fadeSeconds) {
    if (clip) m_Output->mixer->PlayMusic(Retain(clip), volume, fadeSeconds);
}

void SdlAudioDevice::StopMusic(float fadeSeconds) {
    m_Output->mixer->StopMusic(fadeSeconds);
}

void SdlAudioDevice::SetPaused(bool isPaused) {
    SDL_PauseAudioDevice(m_DeviceId, isPaused ? 1 : 0);
}

// --- SdlAudioScope ---

SdlAudioScope::SdlAudioScope() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Sound: no audio (") + SDL_GetError() + "); the game plays silent");
        return;
    }
    m_IsSubsystemStarted = true;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    if (!device) return;
    // Install takes the ownership, so a plain pointer is kept for the unpausing, which comes last.
    SdlAudioDevice* opened = device.get();
    AudioDevice::Install(std::move(device));
    m_IsInstalled = true;
    opened->SetPaused(false);
}

SdlAudioScope::~SdlAudioScope() {
    // Uninstalling comes first because closing the output still needs SDL's audio subsystem.
    if (m_IsInstalled) AudioDevice::Install(nullptr);
    if (m_IsSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::platform
