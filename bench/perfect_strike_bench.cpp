// A perfect strike of a full level: 40 blocks vanish in one frame, each bursting into one
// particle per opaque point of its picture, about 50,000 in all. Timed: the vanishing, the
// game's frame that follows, the particles' advance and the drawing lists of that frame
// (everything the CPU does for it; rasterising is the GPU's). Budget: a quarter of a 60 Hz
// frame, 4.2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/GameScene.h"
#include "level/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/ParticleSystem.h"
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

    // An empty level, then the 40 blocks lying on the playfield, activated by one frame.
    void Fill() {
        LevelManager& levelManager = *LevelManager::GetInstance();
        levelManager.SetGameWithLevelText(Game::Skewpoise1, 0, "20 0 0 1001 0 1000 1.5");
        for (int i = 0; i < kBlocks; ++i) {
            const Piece& piece = kPieces[i % (sizeof kPieces / sizeof kPieces[0])];
            const double x = -5.6 + (i % 8) * 1.6, y = -4 + (i / 8) * 1.4;
            levelManager.GetLevel()->CloneBody(piece.id, piece.scale, 0, 0, 0, x, y);
        }
        engine.RunFrame(kFrame);
        explosions->Clear();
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

void BM_PerfectStrikeFrame(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    StrikeScene strike;
    DrawList list;
    std::vector<double> times;
    size_t particles = 0, blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        strike.Fill();
        blocks = BlockStorage::GetInstance()->Object().ChildCount();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        strike.Strike(list);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        particles = strike.explosions->ParticleCount();
    }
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

BENCHMARK_MAIN();
