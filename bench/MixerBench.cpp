// What the sound costs: the mixer filling SDL's 512-frame stereo buffer at 44.1 kHz with the music and
// N short sounds, on the audio thread's budget (a buffer lasts 11.6 ms).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace {

engine::SoundClip Tone(int rate, size_t count) {
    engine::SoundClip clip;
    clip.name = "tone";
    clip.sampleRate = rate;
    clip.samples.assign(count, 0.01f);
    return clip;
}

void BM_MixBuffer(benchmark::State& state) {
    const engine::SoundClip music = Tone(16000, 16000 * 20);
    // Long enough that every voice sounds for the whole run.
    const engine::SoundClip effect = Tone(22050, 22050 * 600);
    engine::Mixer mixer(44100);
    mixer.PlayMusic(music, 0.3f, 0.0f);
    for (int i = 0; i < state.range(0); ++i) mixer.Play(effect, 0.5f, 1.0f + 0.01f * static_cast<float>(i));
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.GetActiveVoiceCount());
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(4)->Arg(12)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
