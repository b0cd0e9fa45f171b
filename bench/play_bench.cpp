// Headless play of the heaviest level of the three games (the most bodies), and of a crowded
// level of our own: every waiting shape is taken from the container and let go above the
// playfield, one after the other, and the run goes on for 20 simulated seconds, frames of
// 1/60 s. The game runs as the command line runs it (`--headless --game G --level I --script
// S`): the same Application, its headless render back end building every frame's drawing
// list as a window would, the UI, audio and HTTP systems. Reported: simulated seconds per
// wall-clock second and per CPU second (the target is at least 400), the CPU time of the
// busiest frame, and the start-up to the first frame. Every level of the catalogue is played
// too, each for 10 s with no input, and the slowest reported.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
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

// The script of touches that take every shape waiting in the container, one every 20 frames,
// and let it go high above the playfield, spread from left to right.
std::string PlaceEveryShape(const GameStart& start) {
    Engine engine;
    engine.RegisterScene("In Game", [start](Scene& scene) { BuildGameScene(scene, start); });
    engine.LoadScene("In Game");
    std::string script;
    const GameObject& registry = BlockStorage::GetInstance()->Object();
    long frame = 40;
    int placed = 0;
    for (size_t i = 0; i < registry.ChildCount(); ++i) {
        const GameObject& block = *registry.Child(i);
        if (block.Position().y <= BlockStorage::kShapeContainerY) continue;
        // Let go just below the container line (the block hangs 1.2 below the pointer), free of
        // the blocks below, so that it falls onto the level.
        const Vec2 at = block.Position().XY();
        const Vec2 drop{-4.5f + static_cast<float>(placed++ % 7) * 1.5f, 4.0f};
        script += std::to_string(frame) + " down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        script += std::to_string(frame + 2) + " move " + std::to_string(drop.x) + " " + std::to_string(drop.y) + "\n";
        script += std::to_string(frame + 4) + " up\n";
        frame += 20;
    }
    return script;
}

// A scratch directory for the store, the analytics and the files handed to the program.
struct Scratch {
    Scratch() {
        char pattern[] = "/tmp/skew-play-bench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
    std::filesystem::path path;
};

struct PlayResult {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double busiestFrame = 0;
    long busiestIndex = 0;
    double startSeconds = 0;  // the slowest start-up to the end of the first frame
    long frames = 0;
    size_t bodies = 0;
};

// One run of the program's headless loop, as main() drives it, timed from after the start-up.
void PlayOnce(const std::vector<std::string>& arguments, long frames, PlayResult& result) {
    Scratch scratch;
    std::vector<std::string> all = arguments;
    for (const std::string& more : {std::string("--headless"), std::string("--frames"), std::to_string(frames),
                                    std::string("--data-dir"), (scratch.path / "data").string()})
        all.push_back(more);
    std::string error;
    const std::optional<Options> options = ParseCommandLine(all, error);
    if (!options) {
        std::fprintf(stderr, "play_bench: %s\n", error.c_str());
        std::exit(1);
    }
    const double startCpu = CpuSeconds();
    Application application(*options);
    if (!application.Start(error)) {
        std::fprintf(stderr, "play_bench: %s\n", error.c_str());
        std::exit(1);
    }
    application.Frame(application.NextFrameDelta());
    result.startSeconds = std::max(result.startSeconds, CpuSeconds() - startCpu);
    if (BlockStorage::GetInstance()) result.bodies = BlockStorage::GetInstance()->Object().ChildCount();

    const auto begin = std::chrono::steady_clock::now();
    const double beginCpu = CpuSeconds();
    for (long frame = 1;; ++frame) {
        const double before = CpuSeconds();
        if (!application.Frame(application.NextFrameDelta())) break;
        const double spent = CpuSeconds() - before;
        ++result.frames;
        if (spent > result.busiestFrame) {
            result.busiestFrame = spent;
            result.busiestIndex = frame;
        }
    }
    result.cpuSeconds += CpuSeconds() - beginCpu;
    result.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    application.Finish();
}

void Report(benchmark::State& state, const PlayResult& result, const std::string& what) {
    const double simulated = static_cast<double>(result.frames) * kFrame;
    state.counters["realtime_x"] = simulated / result.wallSeconds;
    state.counters["realtime_x_cpu"] = simulated / result.cpuSeconds;
    state.counters["frame_us_cpu"] = result.cpuSeconds / static_cast<double>(result.frames) * 1e6;
    state.counters["busiest_frame_ms"] = result.busiestFrame * 1000;
    state.counters["start_ms_cpu"] = result.startSeconds * 1000;
    state.counters["bodies"] = static_cast<double>(result.bodies);
    std::fprintf(stderr, "%s, %zu bodies: busiest frame %ld (%.3f ms CPU)\n", what.c_str(), result.bodies,
                 result.busiestIndex, result.busiestFrame * 1000);
}

std::vector<std::string> LevelArguments(Game game, int level) {
    return {"--game", std::to_string(static_cast<int>(game) + 1), "--level", std::to_string(level)};
}

void BM_PlayHeaviestLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    const LevelRef level = FindHeaviestLevel();
    Scratch scratch;
    std::vector<std::string> arguments = LevelArguments(level.game, level.level);
    arguments.push_back("--script");
    arguments.push_back(scratch.Write("place.script", PlaceEveryShape({.game = level.game, .level = level.level})));
    PlayResult result;
    for (auto _ : state) PlayOnce(arguments, kFrames, result);
    Report(state, result,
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
    Scratch scratch;
    const std::vector<std::string> arguments = {
        "--game", "1", "--level-file", scratch.Write("crowded.level", text + "\n"), "--script",
        scratch.Write("place.script", PlaceEveryShape({.game = Game::Skewpoise1, .level = 0, .levelText = text}))};
    PlayResult result;
    for (auto _ : state) PlayOnce(arguments, kFrames, result);
    Report(state, result, "crowded level");
}
BENCHMARK(BM_PlayCrowdedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every shipped level, 10 simulated seconds each without input: the slowest is reported.
void BM_PlayEveryLevel(benchmark::State& state) {
    LogCapture quiet;
    quiet.SetQuiet(true);
    double slowest = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3}) {
            for (int level = 0; level < LevelDataManager::GetLevelsMax(game); ++level) {
                PlayResult result;
                PlayOnce(LevelArguments(game, level), 600, result);
                const double frameCpu = result.cpuSeconds / static_cast<double>(result.frames);
                if (frameCpu > slowest) {
                    slowest = frameCpu;
                    slowestName = std::string(GameName(game)) + " index " + std::to_string(level);
                }
            }
        }
    }
    state.counters["slowest_realtime_x_cpu"] = kFrame / slowest;
    state.counters["slowest_frame_us_cpu"] = slowest * 1e6;
    std::fprintf(stderr, "slowest level: %s\n", slowestName.c_str());
}
BENCHMARK(BM_PlayEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr const char* kFirstFrameArgument = "--first-frame";

// In a fresh process: the CPU time from its start (loading the libraries included) to the end
// of the first frame of the heaviest level, run as the command line runs it.
int RunFirstFrame() {
    LogCapture quiet;
    quiet.SetQuiet(true);
    Scratch scratch;
    std::vector<std::string> arguments = {"--game", "2", "--level", "38", "--headless", "--frames", "1",
                                          "--data-dir", (scratch.path / "data").string()};
    std::string error;
    const std::optional<Options> options = ParseCommandLine(arguments, error);
    Application application(*options);
    if (!application.Start(error)) return 1;
    application.Frame(application.NextFrameDelta());
    std::printf("%.3f\n", CpuSeconds() * 1000);
    std::fflush(stdout);
    application.Finish();
    return 0;
}

// Start-up to the first frame, as a player or a tool meets it: in fresh processes, the best
// and the median of five.
void BM_StartUpFresh(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const std::string command =
                std::string("/proc/") + std::to_string(getpid()) + "/exe " + kFirstFrameArgument;
            FILE* pipe = popen(command.c_str(), "r");
            double ms = -1;
            if (!pipe || std::fscanf(pipe, "%lf", &ms) != 1) ms = -1;
            if (pipe) pclose(pipe);
            times.push_back(ms);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["first_frame_best_ms_cpu"] = times.front();
    state.counters["first_frame_median_ms_cpu"] = times[times.size() / 2];
}
BENCHMARK(BM_StartUpFresh)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace skew

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], skew::kFirstFrameArgument) == 0) return skew::RunFirstFrame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
