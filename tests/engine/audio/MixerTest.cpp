// The mixer and the recording device built on it: resampling, voices, the music loop and its fades,
// the limiter, and what a recording notes and keeps.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace {

using engine::Mixer;
using engine::RecordingAudioDevice;
using engine::SoundClip;

// A clip with the same value in every sample, so that the expected output is simply value times
// volume wherever it is read. The mixer is handed a plain reference, so the tests keep the
// returned pointer for as long as the mixer plays it.
std::shared_ptr<SoundClip> Constant(const char* name, float value, size_t count, int rate) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.assign(count, value);
    return clip;
}

// The buffer is filled with -9, a value no mix here produces, so that a sample left unwritten, or
// added to and not overwritten, shows up in the checks. Channels are interleaved, hence frames
// times channels.
std::vector<float> MixFrames(Mixer& mixer, size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<size_t>(channels), -9.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

TEST(MixerTest, AClipPlaysOnceAtItsRateTimesTheAskedRate) {
    const auto clip = Constant("c", 0.5f, 100, 22050);
    struct Case {
        float rate;
        size_t frames;  // output frames at 44100 Hz
    };
    // 100 samples at 22050 Hz last 200 frames at 44100 Hz. Twice the rate halves that to 100, half
    // the rate doubles it to 400.
    for (const Case c : {Case{1.0f, 200}, Case{2.0f, 100}, Case{0.5f, 400}}) {
        Mixer mixer(44100);
        mixer.Play(*clip, 0.5f, c.rate);
        const std::vector<float> out = MixFrames(mixer, 1000);
        // Counting the samples that are not zero measures the length, since the clip itself has no
        // zeros. Two frames of slack allow for the resampling at the clip's end.
        const auto sounding =
            static_cast<size_t>(std::count_if(out.begin(), out.end(), [](float v) { return v != 0; }));
        EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(c.frames), 2.0) << c.rate;
        EXPECT_NEAR(out[c.frames / 2], 0.25f, 1e-6f) << "the clip's value times the volume";
        // 1000 frames outlast the longest case of 400, so the voice must have been given back.
        EXPECT_EQ(mixer.GetActiveVoiceCount(), 0);
    }
}

TEST(MixerTest, EveryChannelCarriesTheMonoMix) {
    const auto clip = Constant("c", 0.5f, 100, 44100);
    Mixer mixer(44100);
    mixer.Play(*clip, 1.0f, 1.0f);
    const std::vector<float> out = MixFrames(mixer, 10, 2);
    for (size_t i = 0; i < 10; i += 2) EXPECT_EQ(out[2 * i], out[2 * i + 1]);
}

TEST(MixerTest, APileOfLoudSoundsBendsBelowFullScaleAndASingleOneStaysAsIs) {
    const auto clip = Constant("c", 0.9f, 4410, 44100);
    Mixer mixer(44100);
    // The 4410 frames of each clip outlast the 1000 mixed, so no voice ends by itself and the
    // count shows the cap alone. The raw sum lies far above full scale, which is why the output
    // has to sit just under 1.
    for (int i = 0; i < 40; ++i) mixer.Play(*clip, 1.0f, 1.0f);
    const std::vector<float> out = MixFrames(mixer, 1000);
    EXPECT_EQ(mixer.GetActiveVoiceCount(), Mixer::c_MaxVoices) << "beyond the voices, the oldest gives way";
    for (const float v : out) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.99f);
    }
    Mixer quiet(44100);
    quiet.Play(*clip, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(MixFrames(quiet, 10)[5], 0.45f) << "below the knee the mix is linear";
}

TEST(MixerTest, TheMusicLoopsFadesInAndOutAndRestartsFromItsBeginning) {
    auto loop = Constant("music", 0.0f, 100, 1000);
    // A ramp, so that the output tells the position in the loop: sample i is i / 1000. Clip and
    // mixer share a rate of 1000, one sample per frame, so frame 110 is sample 10 again.
    for (size_t i = 0; i < loop->samples.size(); ++i) loop->samples[i] = static_cast<float>(i) / 1000.0f;
    Mixer mixer(1000);
    mixer.PlayMusic(*loop, 1.0f, 0.0f);
    const std::vector<float> first = MixFrames(mixer, 250);
    EXPECT_NEAR(first[10], 0.010f, 1e-4f);
    EXPECT_NEAR(first[110], 0.010f, 1e-4f) << "the loop wraps";
    EXPECT_NEAR(first[210], 0.010f, 1e-4f);

    mixer.StopMusic(0.1f);  // 100 frames
    const std::vector<float> fading = MixFrames(mixer, 200);
    EXPECT_GT(std::fabs(fading[20]), 0.0f);
    EXPECT_EQ(fading[150], 0.0f) << "faded out";
    mixer.PlayMusic(*loop, 1.0f, 1.0f);  // 1000 frames of fade-in from the loop's start
    const std::vector<float> again = MixFrames(mixer, 60);
    // Frame 50 is 5% into the fade and at sample 50, so 0.05 × 0.050 = 0.0025. A loop carried on
    // from its old position would be back at sample 0 here and give 0.
    EXPECT_NEAR(again[50], (50.0f / 1000.0f) * 0.050f, 1e-4f);
}

// A recording that keeps no mix skips: every voice, the music and its fade must end up where mixing
// would have left them, so the next sound takes the same voice and the music resumes at the same point.
TEST(MixerTest, SkippingMovesVoicesMusicAndFadesOnAsMixingWould) {
    // The short clip lasts 600 frames, so it ends inside the second block of the loop below; the
    // long one lasts about 11,100 and sounds to the end of the test.
    const auto shortClip = Constant("short", 0.2f, 300, 22050);
    const auto longClip = Constant("long", 0.1f, 5000, 22050);
    auto loop = Constant("music", 0.0f, 700, 16000);
    // A sine makes a shift in the music's position visible as a difference in value, which a
    // constant would hide.
    for (size_t i = 0; i < loop->samples.size(); ++i) loop->samples[i] = std::sin(static_cast<float>(i) * 0.05f);
    Mixer mixed(44100);
    Mixer skipped(44100);
    for (Mixer* mixer : {&mixed, &skipped}) {
        mixer->PlayMusic(*loop, 0.5f, 0.02f);
        mixer->Play(*shortClip, 1.0f, 1.0f);
        mixer->Play(*longClip, 1.0f, 0.9f);
    }
    for (const size_t frames : {size_t{400}, size_t{300}, size_t{1234}}) {
        MixFrames(mixed, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.GetActiveVoiceCount(), mixed.GetActiveVoiceCount()) << "after " << frames;
    }
    // The fade-out takes 441 frames. 200 of them are passed over, so the 300 compared afterwards
    // begin in the middle of the fade and run beyond its end.
    for (Mixer* mixer : {&mixed, &skipped}) mixer->StopMusic(0.01f);
    MixFrames(mixed, 200);
    skipped.Skip(200);
    const std::vector<float> fromMixed = MixFrames(mixed, 300);
    const std::vector<float> fromSkipped = MixFrames(skipped, 300);
    for (size_t i = 0; i < fromMixed.size(); i += 50) EXPECT_NEAR(fromSkipped[i], fromMixed[i], 1e-4f) << i;
}

TEST(MixerTest, MixingAllocatesNothing) {
    const auto clip = Constant("c", 0.1f, 20000, 22050);
    Mixer mixer(48000);
    // The buffer and the start of the music come before the counter, so only playing and mixing
    // are counted. A clip lasts nearly ten blocks at this rate, so voices overlap, end and are
    // reused during the 50 rounds.
    std::vector<float> out(2 * 4096);
    mixer.PlayMusic(*clip, 0.3f, 1.0f);
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        mixer.Play(*clip, 0.5f, 1.1f);
        mixer.Mix(out.data(), 4096, 2);
    }
    EXPECT_EQ(counter.Count(), 0);
}

TEST(RecordingAudioDeviceTest, NotesWhatWasPlayedAndWhenAndKeepsTheMixWhenAsked) {
    RecordingAudioDevice recording(true);
    const std::shared_ptr<const SoundClip> coin = Constant("coin", 0.5f, 4410, 44100);  // 0.1 s
    const std::shared_ptr<const SoundClip> music = Constant("music", 0.1f, 441, 44100);
    recording.PlayMusic(music, 1.0f, 0.0f);
    recording.Advance(0.5);
    recording.Play(coin, 0.5f, 1.0f);
    recording.Advance(0.5);
    recording.SetPaused(true);
    // A sound asked for during the pause is still noted, which makes the coin's count 2, though it
    // is not in the mix.
    recording.Play(coin, 0.5f, 2.0f);
    recording.Advance(10.0);  // the background: nothing heard, the clock stands
    recording.SetPaused(false);
    recording.StopMusic(0.0f);

    const std::vector<RecordingAudioDevice::Played> played = recording.GetPlayed();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].name, "music");
    EXPECT_EQ(played[1].name, "coin");
    EXPECT_DOUBLE_EQ(played[1].timeSeconds, 0.5);
    EXPECT_EQ(played[2].rate, 2.0f);
    EXPECT_EQ(recording.CountPlayed("coin"), 2);
    EXPECT_FALSE(recording.IsMusicPlaying());
    // Two advances of 0.5 s count and the 10 s of the pause do not, so the capture is 44100
    // samples long as well.
    EXPECT_DOUBLE_EQ(recording.GetTime(), 1.0);

    const std::vector<int16_t>& capture = recording.GetCapture();
    ASSERT_EQ(capture.size(), 44100u);
    EXPECT_NEAR(capture[1000], 0.1 * 32767, 2) << "the music alone";
    // The coin starts at sample 22050 and lasts 4410, so this point lies inside it: 0.1 of music
    // plus 0.5 × 0.5 of coin is 0.35 of the 16-bit full scale.
    EXPECT_NEAR(capture[22050 + 1000], 0.35 * 32767, 2) << "the music and the coin";

    const std::filesystem::path folder = testsupport::MakeTempFolder("cinema-recording");
    ASSERT_TRUE(recording.WriteCapture(folder / "mix.wav"));
    EXPECT_EQ(SoundClip::ReadWav(folder / "mix.wav", "mix").samples.size(), 44100u);
    std::filesystem::remove_all(folder);
}

TEST(RecordingAudioDeviceTest, AClipStaysAliveWhileTheDeviceMayMixIt) {
    RecordingAudioDevice recording;
    // A weak pointer watches the clip without holding it. Once the inner block ends, the device
    // alone can keep it alive, and after 0.5 s the one-second clip is only half played.
    std::weak_ptr<const SoundClip> watched;
    {
        std::shared_ptr<const SoundClip> coin = Constant("coin", 0.5f, 44100, 44100);
        watched = coin;
        recording.Play(coin, 1.0f, 1.0f);
    }
    recording.Advance(0.5);
    EXPECT_FALSE(watched.expired());
}

}  // namespace
