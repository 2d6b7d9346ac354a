// The SDL sound output: silence with one log line when there is no output, and real samples from
// our mixer through SDL's audio thread when there is one (SDL's "disk" driver writes them to a file).
#include "engine/platform/SdlAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::platform::SdlAudioScope;

// Sets an environment variable for one test and puts the machine's value back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may stop being valid once the environment changes. A variable that was not set leaves
    // m_Previous empty, so the destructor can tell "unset" from "set to an empty text".
    ScopedEnv(const char* name, const std::string& value) : m_Name(name) {
        if (const char* previous = std::getenv(name)) m_Previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_Previous) {
            setenv(m_Name, m_Previous->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the object; the string literals passed here
    // do.
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

TEST(SdlAudioDeviceTest, WithoutAnOutputTheGamePlaysSilentAfterOneLogLine) {
    // Declared before the audio scope: SDL reads the variable when the scope opens its output.
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    {
        const SdlAudioScope audio;
        EXPECT_FALSE(audio.IsPlaying());
        auto clip = std::make_shared<engine::SoundClip>();
        clip->name = "coin";
        clip->sampleRate = 22050;
        clip->samples.assign(100, 0.5f);
        engine::AudioDevice::Get().Play(clip, 1.0f, 1.0f);  // heard by nobody, harming nothing
        EXPECT_NE(dynamic_cast<engine::RecordingAudioDevice*>(&engine::AudioDevice::Get()), nullptr);
    }
    // Counted after the scope has closed, so a second line from the shutdown would fail the test
    // too.
    EXPECT_EQ(log.CountContaining("Sound: "), 1);
    EXPECT_EQ(log.CountContaining("the game plays silent"), 1);
}

TEST(SdlAudioDeviceTest, AnOpenOutputPlaysTheMixerThroughSdlsAudioThread) {
    const std::filesystem::path folder = testsupport::MakeTempFolder("cinema-sdl-audio");
    const std::filesystem::path file = folder / "out.raw";
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    const ScopedEnv pace("SDL_DISKAUDIODELAY", "5");
    {
        const SdlAudioScope audio;
        if (!audio.IsPlaying()) GTEST_SKIP() << "this SDL has no disk audio driver";
        auto clip = std::make_shared<engine::SoundClip>();
        clip->name = "tone";
        clip->sampleRate = 22050;
        // One second of sound at 22050 Hz, longer than the 300 ms wait below, so the tone is still
        // playing when the output closes.
        clip->samples.resize(22050);
        for (size_t i = 0; i < clip->samples.size(); ++i)
            clip->samples[i] = 0.4f * std::sin(0.125f * static_cast<float>(i));
        engine::AudioDevice::Get().Play(clip, 0.5f, 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_NE(dynamic_cast<engine::RecordingAudioDevice*>(&engine::AudioDevice::Get()), nullptr)
        << "a recording is back once SDL's output closed";
    // Read only after the block above has ended, when the audio scope is gone and SDL no longer
    // writes the file.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The raw bytes are taken as native floats; the division drops an incomplete sample at the
    // end.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
    // The tone peaks at 0.4 and is played at 0.5, so 0.4 × 0.5 = 0.2 must come out. An empty or
    // silent file leaves loudest at 0 and fails.
    EXPECT_NEAR(loudest, 0.2f, 0.02f) << samples.size() << " samples written";
    std::filesystem::remove_all(folder);
}

}  // namespace
