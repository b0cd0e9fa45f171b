// Headless play of the heaviest level of the three games (the most bodies), and of a crowded
// level of our own: every waiting shape is taken from the container and let go above the
// playfield, one after the other, and the run goes on for 20 simulated seconds, frames of
// 1/60 s, nothing drawn. Reported: simulated seconds per wall-clock second (the target is at
// least 300) and the CPU time of the busiest frame of the run. The scene is built outside the
// measured frames.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "catalogue/LevelDataManager.h"
#include "content/GameScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 20 * 60;

struct LevelRef {
    Game game = Game::Skewpoise1;
    int level = 0;
    size_t bodies = 0;
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

LevelRef FindHeaviestLevel() {
    Engine engine;
    engine.RegisterScene("In Game", [](Scene& scene) { BuildGameScene(scene, {}); });
    engine.LoadScene("In Game");
    LevelRef heaviest;
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
        for (int level = 0; level < LevelDataManager::GetLevelsMax(game); ++level) {
            LevelManager::GetInstance()->SetGame(game, level);
            const size_t bodies = BlockStorage::GetInstance()->Object().ChildCount();
            if (bodies > heaviest.bodies) heaviest = {game, level, bodies};
        }
    }
    return heaviest;
}

// Touches that take every shape waiting in the container, one every 20 frames, and let it go
// high above the playfield, spread from left to right.
std::vector<ScriptEvent> PlaceEveryShape() {
    std::vector<ScriptEvent> events;
    const GameObject& registry = BlockStorage::GetInstance()->Object();
    long frame = 40;
    int placed = 0;
    for (size_t i = 0; i < registry.ChildCount(); ++i) {
        const GameObject& block = *registry.Child(i);
        if (block.Position().y <= BlockStorage::kShapeContainerY) continue;
        // Let go just below the container line (the block hangs 1.2 below the pointer), free of
        // the blocks below, so that it falls onto the level.
        const Vec2 drop{-4.5f + static_cast<float>(placed++ % 7) * 1.5f, 4.0f};
        events.push_back({.frame = frame, .kind = ScriptEvent::Kind::Down, .world = block.Position().XY(), .hasPosition = true});
        events.push_back({.frame = frame + 2, .kind = ScriptEvent::Kind::Move, .world = drop, .hasPosition = true});
        events.push_back({.frame = frame + 4, .kind = ScriptEvent::Kind::Up});
        frame += 20;
    }
    return events;
}

// One run of a level for kFrames frames with every waiting shape placed; adds the wall time
// and keeps the busiest frame.
struct PlayResult {
    double wallSeconds = 0;
    double busiestFrame = 0;
    long busiestIndex = 0;
    size_t bodies = 0;
};

void PlayOnce(const GameStart& start, PlayResult& result) {
    Engine engine;
    engine.RegisterScene("In Game", [start](Scene& scene) { BuildGameScene(scene, start); });
    engine.LoadScene("In Game");
    LevelManager::GetInstance()->StartFirstLevel();
    result.bodies = BlockStorage::GetInstance()->Object().ChildCount();
    auto script = std::make_unique<ScriptedInput>(PlaceEveryShape());
    script->Restart(Time::FrameCount() + 1);
    engine.AddSystem(std::move(script));

    const auto begin = std::chrono::steady_clock::now();
    for (long frame = 0; frame < kFrames; ++frame) {
        const double before = CpuSeconds();
        engine.RunFrame(kFrame);
        const double spent = CpuSeconds() - before;
        if (spent > result.busiestFrame) {
            result.busiestFrame = spent;
            result.busiestIndex = frame;
        }
    }
    result.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Report(benchmark::State& state, const PlayResult& result, int runs, const std::string& what) {
    state.counters["realtime_x"] = static_cast<double>(runs) * kFrames * kFrame / result.wallSeconds;
    state.counters["busiest_frame_ms"] = result.busiestFrame * 1000;
    state.counters["bodies"] = static_cast<double>(result.bodies);
    std::fprintf(stderr, "%s, %zu bodies: busiest frame %ld (%.3f ms CPU)\n", what.c_str(), result.bodies,
                 result.busiestIndex, result.busiestFrame * 1000);
}

void BM_PlayHeaviestLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    const LevelRef level = FindHeaviestLevel();
    PlayResult result;
    int runs = 0;
    for (auto _ : state) {
        PlayOnce({.game = level.game, .level = level.level}, result);
        ++runs;
    }
    Report(state, result, runs,
           std::string("heaviest level: ") + GameName(level.game) + " index " + std::to_string(level.level));
}
BENCHMARK(BM_PlayHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Beside the catalogue, a level as crowded as a level can get: a wide platform with nine
// columns of five boxes standing on it and ten shapes waiting, all of them let go on top.
void BM_PlayCrowdedLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    std::string text = "20 0 0 1001 0 28 0 8 300 20 0";
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 5; ++row)
            text += " 1 " + std::to_string(-12 + column * 3) + " " + std::to_string(6 - row * 2) + " 0";
    for (int shape = 0; shape < 10; ++shape) text += " 1 " + std::to_string(-15 + shape * 3) + " -10 0";
    text += " 1000 1.5";
    PlayResult result;
    int runs = 0;
    for (auto _ : state) {
        PlayOnce({.game = Game::Skewpoise1, .level = 0, .levelText = text}, result);
        ++runs;
    }
    Report(state, result, runs, "crowded level");
}
BENCHMARK(BM_PlayCrowdedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
