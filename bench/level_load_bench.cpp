// Loading a level: the previous level cleared, the text parsed, every body created from its
// template and set up for play, then the first frame in which every new component is
// activated. Measured for each of the 150 levels of the three games; the budget is 2 ms a
// level. The first painting of the pictures happens before the clock starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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

struct LevelRef {
    Game game;
    int level;
};

std::vector<LevelRef> AllLevels() {
    std::vector<LevelRef> levels;
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3})
        for (int level = 0; level < LevelDataManager::GetLevelsMax(game); ++level) levels.push_back({game, level});
    return levels;
}

struct GameScene {
    GameScene() {
        engine.RegisterScene("In Game", [](Scene& scene) { BuildGameScene(scene, {}); });
        engine.LoadScene("In Game");
        LevelManager::GetInstance()->StartFirstLevel();
        engine.RunFrame(1.0f / 60);
    }
    // One load as the game does it, up to and including the frame that activates the blocks.
    void Load(LevelRef ref) {
        LevelManager::GetInstance()->SetGame(ref.game, ref.level);
        engine.RunFrame(1.0f / 60);
    }
    Engine engine;
};

void BM_LoadEveryLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    GameScene scene;
    const std::vector<LevelRef> levels = AllLevels();
    std::vector<double> best(levels.size(), 1e9);
    for (auto _ : state) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            scene.Load(levels[i]);
            const auto end = std::chrono::steady_clock::now();
            best[i] = std::min(best[i], std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    const size_t heaviest = static_cast<size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.back();
    state.counters["levels"] = static_cast<double>(levels.size());
    std::fprintf(stderr, "heaviest level: %s index %d, %.3f ms (best of %lld)\n", GameName(levels[heaviest].game),
                 levels[heaviest].level, best[heaviest], static_cast<long long>(state.iterations()));
}
BENCHMARK(BM_LoadEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// A level as big as the biggest the game is made for: 53 bodies of every kind of template,
// fixed pieces, mesh blocks, carts and hinges among them, spread over the playfield.
std::string HeaviestLevelText() {
    const int ids[] = {1, 2, 20, 28, 46, 54, 67, 72, 83, 87, 91, 95, 96, 9, 24, 59, 41, 82, 93, 27, 98, 66, 11};
    const int scaled[] = {20, 46, 91, 95, 41, 93, 27};
    std::string text = "<level> 15 -5 2 1001 0";
    for (int i = 0; i < 53; ++i) {
        const int id = ids[i % (sizeof ids / sizeof ids[0])];
        const std::string x = std::to_string(-14 + (i % 9) * 3.5);
        const std::string y = std::to_string(-6 + (i / 9) * 2.5);
        text += ' ';  // appended apart: g++ 12 at -O3 takes " " + string for an overlapping copy
        text += std::to_string(id);
        if (id == 28 || id == 82 || id == 83 || id == 96 || id == 98) {
            text += " " + x + " " + y + " 30 20 0";
            if (id == 82) text += " 2";
            continue;
        }
        if (std::find(std::begin(scaled), std::end(scaled), id) != std::end(scaled)) text += " 20";
        text += " " + x + " " + y + (id == 27 ? "" : " 0.3");  // a background ball has no angle
    }
    return text + " 1000 1.5";
}

void BM_LoadHeaviestLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    GameScene scene;
    const std::string text = HeaviestLevelText();
    for (auto _ : state) {
        LevelManager::GetInstance()->SetGameWithLevelText(Game::Skewpoise2, 0, text);
        scene.engine.RunFrame(1.0f / 60);
    }
    state.counters["bodies"] = static_cast<double>(BlockStorage::GetInstance()->Object().ChildCount());
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
