// Headless play of the heaviest level of the three games (the most bodies): every waiting
// shape is taken from the container and let go above the playfield, one after the other,
// and the run goes on for 20 simulated seconds, frames of 1/60 s, nothing drawn. Reported:
// simulated seconds per wall-clock second (the target is at least 300) and the CPU time of
// the busiest frame of the run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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
// above the middle of the playfield, spread from left to right.
std::vector<ScriptEvent> PlaceEveryShape() {
    std::vector<ScriptEvent> events;
    const GameObject& registry = BlockStorage::GetInstance()->Object();
    long frame = 40;
    int placed = 0;
    for (size_t i = 0; i < registry.ChildCount(); ++i) {
        const GameObject& block = *registry.Child(i);
        if (block.Position().y <= BlockStorage::kShapeContainerY) continue;
        const Vec2 drop{-4.5f + static_cast<float>(placed++ % 7) * 1.5f, 1.7f};
        events.push_back({.frame = frame, .kind = ScriptEvent::Kind::Down, .world = block.Position().XY(), .hasPosition = true});
        events.push_back({.frame = frame + 2, .kind = ScriptEvent::Kind::Move, .world = drop, .hasPosition = true});
        events.push_back({.frame = frame + 4, .kind = ScriptEvent::Kind::Up});
        frame += 20;
    }
    return events;
}

void BM_PlayHeaviestLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    const LevelRef level = FindHeaviestLevel();
    double wallSeconds = 0;
    double busiestFrame = 0;
    long busiestIndex = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        engine.RegisterScene("In Game", [level](Scene& scene) {
            BuildGameScene(scene, {.game = level.game, .level = level.level});
        });
        engine.LoadScene("In Game");
        LevelManager::GetInstance()->StartFirstLevel();
        auto script = std::make_unique<ScriptedInput>(PlaceEveryShape());
        script->Restart(Time::FrameCount() + 1);
        engine.AddSystem(std::move(script));
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (long frame = 0; frame < kFrames; ++frame) {
            const double before = CpuSeconds();
            engine.RunFrame(kFrame);
            const double spent = CpuSeconds() - before;
            if (spent > busiestFrame) {
                busiestFrame = spent;
                busiestIndex = frame;
            }
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    const double simulated = static_cast<double>(runs) * kFrames * kFrame;
    state.counters["realtime_x"] = simulated / wallSeconds;
    state.counters["busiest_frame_ms"] = busiestFrame * 1000;
    state.counters["bodies"] = static_cast<double>(level.bodies);
    std::fprintf(stderr, "heaviest level: %s index %d, %zu bodies; busiest frame %ld (%.3f ms CPU)\n",
                 GameName(level.game), level.level, level.bodies, busiestIndex, busiestFrame * 1000);
}
BENCHMARK(BM_PlayHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
