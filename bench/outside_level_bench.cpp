// What a level from outside may cost: the worst texts found within the loader's bounds (a thousand
// bodies in one spot of the kinds that cost most, the largest blocks a text may give), each loaded as
// the game loads a level file and played for 120 frames with the whole game scene. The target is 10 s
// for 120 frames on the test machine; before the bounds, a thousand bodies in one spot took minutes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "loader/LevelLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

struct Pile {
    const char* name;
    const char* entry;  // repeated a thousand times at one spot
};

// The slowest of every body kind piled up, and the largest sized blocks, as measured when the bounds
// were chosen.
const Pile kPiles[] = {
    {"shapes 16", "16 0 0 0"},           {"cart 83", "83 0 0 4 2 0"},
    {"shapes 11", "11 0 0 0"},           {"turning 63", "63 0 0 0"},
    {"shapes 51", "51 0 0 0"},           {"motor 89", "89 0 0 0 SPEED 5"},
    {"largest box 98", "98 0 0 1000 1000 0"}, {"largest ball 95", "95 1000 0 0 0"},
};

std::string PileText(const Pile& pile) {
    std::string text = "20 0 0 1001 0";
    for (int i = 0; i < 1000; ++i) text += std::string(" ") + pile.entry;
    return text + " 1000 1.5";
}

void BM_OutsideLevel120Frames(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    const Pile& pile = kPiles[state.range(0)];
    const std::string text = PileText(pile);
    Engine engine;
    engine.RegisterScene("In Game", [](Scene& scene) { BuildGameScene(scene, {}); });
    engine.LoadScene("In Game");
    LevelManager::GetInstance()->StartFirstLevel();
    engine.RunFrame(1.0f / 60);
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LevelManager::GetInstance()->SetGameWithLevelText(Game::Skewpoise1, 0, text);
        for (int frame = 0; frame < 120; ++frame) engine.RunFrame(1.0f / 60);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(pile.name);
    state.counters["slowest_s"] = slowest;
    state.counters["target_s"] = 10;
}
BENCHMARK(BM_OutsideLevel120Frames)
    ->DenseRange(0, static_cast<int>(std::size(kPiles)) - 1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
