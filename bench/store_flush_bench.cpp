// The flush at a level's end, on the game thread inside a frame: the level's best (kept the higher of
// this copy's and the file's) and its perfect strike committed to a store that already holds every
// level of the three games and the settings. Budget: a tenth of a 60 Hz frame, 1.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/store/KeyValueStore.h"

namespace skew {
namespace {

std::filesystem::path ScratchFile() {
    const auto dir = std::filesystem::temp_directory_path() / ("store-flush-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.sqlite";
}

void BM_LevelEndFlush(benchmark::State& state) {
    const std::filesystem::path file = ScratchFile();
    {
        KeyValueStore store(file);
        for (int game = 1; game <= 3; ++game) {
            for (int level = 0; level < 63; ++level) {
                const std::string suffix = std::to_string(game) + "-" + std::to_string(level);
                store.SetInt("LevelPoints-" + suffix, 20);
                store.SetInt("PerfectStrike-" + suffix, 1);
            }
        }
        store.SetFloat("VolumeBGM", 1);
        store.Flush();
        std::int64_t points = 21;
        for (auto _ : state) {
            store.SetIntAtLeast("LevelPoints-1-7", ++points);
            store.SetInt("PerfectStrike-1-7", 1);
            benchmark::DoNotOptimize(store.Flush());
        }
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LevelEndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
