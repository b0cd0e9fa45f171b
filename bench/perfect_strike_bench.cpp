// A perfect strike of a full level: 40 blocks vanish in one frame, each bursting into one
// particle per opaque point of its picture, about 50,000 in all. Timed: the vanishing, the
// game's frame that follows, the particles' advance and the drawing lists of that frame
// (everything the CPU does for it; rasterising is the GPU's). Budget: a quarter of a 60 Hz
// frame, 4.2 ms. The first strike of a process also pays for whatever was left to its first
// use, so it is measured apart, in a fresh process of this program (target 8 ms), beside the
// best and the median of many strikes in one process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "loader/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBlocks = 40;

// Shapes of every size, circles among them, eight to a row over the playfield.
struct Piece {
    int id;
    double scale;
};
constexpr Piece kPieces[] = {{1, 1},  {2, 1},    {3, 1}, {9, 1}, {20, 0.9}, {13, 1}, {19, 1}, {5, 1},
                             {10, 1}, {20, 0.6}, {4, 1}, {6, 1}, {7, 1},    {8, 1},  {12, 1}, {14, 1}};

struct StrikeScene {
    StrikeScene() {
        engine.RegisterScene("In Game", [](Scene& scene) { BuildGameScene(scene, {}); });
        engine.LoadScene("In Game");
        LevelManager::GetInstance()->StartFirstLevel();
        engine.RunFrame(kFrame);
        explosions =
            engine.ActiveScene()->Find("Particle System - Explosions")->GetComponent<ParticleSystem>();
    }

    // An empty level, then the 40 blocks lying on the playfield, activated by one frame and
    // drawn into `list`, as a window's back end draws every frame into one list.
    void Fill(DrawList& list) {
        LevelManager& levelManager = *LevelManager::GetInstance();
        levelManager.SetGameWithLevelText(Game::Skewpoise1, 0, "20 0 0 1001 0 1000 1.5");
        for (int i = 0; i < kBlocks; ++i) {
            const Piece& piece = kPieces[i % (sizeof kPieces / sizeof kPieces[0])];
            const double x = -5.6 + (i % 8) * 1.6, y = -4 + (i / 8) * 1.4;
            levelManager.GetLevel()->CloneBody(piece.id, piece.scale, 0, 0, 0, x, y);
        }
        engine.RunFrame(kFrame);
        explosions->Clear();
        // The level as shown: a window draws it and uploads what it draws, which paints every
        // texture that waited for its first use (the brick sheets of the blocks among them).
        FrameBuilder::Build(engine.ActiveScene(), list, {0, 0, 0, 1});
        for (const DrawBatch& batch : list.Batches())
            if (batch.texture) benchmark::DoNotOptimize(batch.texture->Version());
    }

    // What the strike costs the CPU in its frame.
    void Strike(DrawList& list) {
        Scene& scene = *engine.ActiveScene();
        BlockStorage::GetInstance()->DestroyAllBlocks();
        engine.RunFrame(kFrame);
        FrameBuilder::AdvanceParticles(scene, kFrame);
        FrameBuilder::Build(&scene, list, {0, 0, 0, 1});
        benchmark::DoNotOptimize(list.Vertices().data());
    }

    Engine engine;
    ParticleSystem* explosions = nullptr;
};

double TimedStrikeMs(StrikeScene& strike, DrawList& list) {
    const auto start = std::chrono::steady_clock::now();
    strike.Strike(list);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr const char* kFirstStrikeArgument = "--first-strike";

// In the fresh process: the scene and the level as a player has them, then one strike, timed.
int RunFirstStrike() {
    LogCapture quiet;
    quiet.SetQuiet(true);
    StrikeScene strike;
    DrawList list;
    strike.Fill(list);
    std::printf("%.4f\n", TimedStrikeMs(strike, list));
    return 0;
}

// The first strike's time as this program reports it in a fresh process; negative when it fails.
double FirstStrikeInFreshProcess() {
    const std::string command = std::string("/proc/") + std::to_string(getpid()) + "/exe " + kFirstStrikeArgument;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double ms = -1;
    if (std::fscanf(pipe, "%lf", &ms) != 1) ms = -1;
    return pclose(pipe) == 0 ? ms : -1;
}

void BM_PerfectStrikeFrame(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    StrikeScene strike;
    DrawList list;
    std::vector<double> times;
    size_t particles = 0, blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        strike.Fill(list);
        blocks = BlockStorage::GetInstance()->Object().ChildCount();
        state.ResumeTiming();
        times.push_back(TimedStrikeMs(strike, list));
        particles = strike.explosions->ParticleCount();
    }
    // The first strike of this process, before sorting; the benchmark's own process has made
    // a scene before, so the fresh one is asked for the figure a player meets.
    state.counters["first_in_run_ms"] = times.front();
    std::vector<double> fresh;
    for (int i = 0; i < 5; ++i) fresh.push_back(FirstStrikeInFreshProcess());
    std::sort(fresh.begin(), fresh.end());
    state.counters["first_fresh_best_ms"] = fresh.front();
    state.counters["first_fresh_median_ms"] = fresh[fresh.size() / 2];
    std::sort(times.begin(), times.end());
    // Eight of us share this machine: the best run shows the cost itself, the median what
    // the load around it made of it.
    state.counters["best_ms"] = times.front();
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["share_of_frame"] = times[times.size() / 2] / (1000.0 / 60);
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_PerfectStrikeFrame)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace skew

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], skew::kFirstStrikeArgument) == 0) return skew::RunFirstStrike();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
