// Sound synthesis and mixing. Every effect list (all its variants, set to its loudness),
// all effects together, and every music track are synthesised from scratch per iteration. The mixer runs SDL_mixer on SDL's disk driver,
// which mixes as fast as it can into a file: its CPU time against the audio it wrote gives
// the cost of a second of sound with 16 looping sources playing at once.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"

namespace skew {
namespace {

void BM_EffectList(benchmark::State& state, const sound::EffectRecipe* recipe) {
    for (auto _ : state)
        for (int v = 0; v < recipe->variants; ++v) benchmark::DoNotOptimize(sound::MakeEffect(*recipe, v));
    state.counters["variants"] = recipe->variants;
}

void BM_AllEffects(benchmark::State& state) {
    int variants = 0;
    for (auto _ : state) {
        variants = 0;
        for (const sound::EffectRecipe& recipe : sound::EffectRecipes())
            for (int v = 0; v < recipe.variants; ++v, ++variants)
                benchmark::DoNotOptimize(sound::MakeEffect(recipe, v));
    }
    state.counters["variants"] = variants;
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

// A track as the game makes it, one step a call, and the longest single step (what a host
// without threads may spend past its budget in a frame). The steps are timed on the wall
// clock: on a busy machine a step that was preempted reads long.
void BM_MusicTrack(benchmark::State& state, MusicTrack track) {
    double longestStep = 0;
    for (auto _ : state) {
        const auto clip = MakeMusicClip(track);
        while (true) {
            const auto start = std::chrono::steady_clock::now();
            const bool done = clip->PrepareFor(0);
            longestStep = std::max(longestStep, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (done) break;
        }
        benchmark::DoNotOptimize(clip->Samples().data());
    }
    state.counters["loop_seconds"] = MakeMusicClip(track)->Length();
    state.counters["longest_step_ms"] = 1000 * longestStep;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Mixer16Sources(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "skew-mixer-bench.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) {
        state.SkipWithError("the mixer did not open on the disk driver");
        return;
    }
    const int sources = static_cast<int>(state.range(0));
    const auto clips = MakeEffectClips("m_audioClipsMetal");
    for (const auto& clip : clips) clip->Prepare();
    for (int i = 0; i < sources; ++i)
        mixer->Play(clips[static_cast<size_t>(i) % clips.size()], true, 0.5f, (i % 3 - 1) * 0.5f);
    double cpu = 0, audioSeconds = 0;
    for (auto _ : state) {
        const auto bytesBefore = std::filesystem::file_size(file);
        const double cpuBefore = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cpu += ProcessCpuSeconds() - cpuBefore;
        audioSeconds += static_cast<double>(std::filesystem::file_size(file) - bytesBefore) / (44100.0 * 4);
    }
    mixer.reset();
    std::filesystem::remove(file);
    state.counters["audio_seconds"] = audioSeconds;
    state.counters["cpu_ms_per_audio_second"] = audioSeconds > 0 ? 1000 * cpu / audioSeconds : 0;
}
BENCHMARK(BM_Mixer16Sources)->Arg(0)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skew

int main(int argc, char** argv) {
    for (int track = 1; track <= skew::kMusicTrackCount; ++track)
        benchmark::RegisterBenchmark((std::string("BM_MusicTrack/") + skew::MusicTrackName(static_cast<skew::MusicTrack>(track))).c_str(),
                                     skew::BM_MusicTrack, static_cast<skew::MusicTrack>(track))
            ->Unit(benchmark::kMillisecond)->Iterations(2);
    for (const skew::sound::EffectRecipe& recipe : skew::sound::EffectRecipes())
        benchmark::RegisterBenchmark((std::string("BM_EffectList/") + recipe.list).c_str(), skew::BM_EffectList, &recipe)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
