// Building the "In Game" scene headless, as every test and headless run does: an engine, the
// scene's objects and all its pictures. Pictures are painted on first use, so the plain build
// paints almost nothing; the second case also draws one frame in software, which paints every
// picture the first frame shows (the cost a screenshot pays).
#include <benchmark/benchmark.h>

#include "content/GameScene.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/HeadlessBackend.h"

namespace skew {
namespace {

void BuildOnce(bool draw) {
    Engine engine;
    engine.RegisterScene("In Game", [](Scene& scene) { BuildGameScene(scene, {}); });
    engine.LoadScene("In Game");
    if (draw) {
        HeadlessBackend backend;
        benchmark::DoNotOptimize(backend.CaptureFrame());
    }
}

void BM_BuildInGameScene(benchmark::State& state) {
    for (auto _ : state) BuildOnce(false);
}
BENCHMARK(BM_BuildInGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildInGameSceneAndDrawAFrame(benchmark::State& state) {
    for (auto _ : state) BuildOnce(true);
}
BENCHMARK(BM_BuildInGameSceneAndDrawAFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
