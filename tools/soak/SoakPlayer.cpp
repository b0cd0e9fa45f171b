// The soak: a seeded random player plays every level of the three games through the headless game, one
// level after another in one process: touches and drags, second-finger taps, button clicks and edit-mode
// keys. It fails when a level does not load, when the resident memory keeps growing across the run, and
// (built with the sanitizers) on any sanitizer report.
//   skewsoak [--frames N] [--seed N] [--games 1,2,3]     N frames per level (default 120)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "catalogue/LevelDataManager.h"
#include "platform/Log.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Freed memory waits in a small quarantine, so that resident memory measures what the game holds.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:detect_leaks=1"; }
#endif
#endif

namespace {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A random player's script for one level: what a restless child does with a tablet.
std::string RandomScript(std::mt19937& random, long frames) {
    const auto real = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto integer = [&random](long low, long high) { return std::uniform_int_distribution<long>(low, high)(random); };
    static const char* kButtons[] = {"Next", "Retry", "Menu", "Back", "Settings", "Skewpoise1", "Skewpoise2",
                                     "Skewpoise3", "Level 0", "Level 1", "Level 2", "HiddenButton 1",
                                     "Rotation 1", "Rotation 2"};
    static const char* kKeys[] = {"E", "Tab", "Delete", "Backspace", "Q", "H", "F", "T", "G",
                                  "Up", "Down", "Left", "Right", "A", "D"};
    std::string script;
    char line[160];
    for (long frame = integer(0, 5); frame < frames; frame += integer(1, 12)) {
        switch (integer(0, 9)) {
            case 0: case 1: case 2: case 3: {  // a drag from the band onto the playfield
                const long length = integer(4, 40);
                std::snprintf(line, sizeof line, "%ld down %.2f %.2f\n", frame, real(-6.5f, 6.5f), real(2.9f, 4.8f));
                script += line;
                for (long step = 1; step < length; step += 3) {
                    std::snprintf(line, sizeof line, "%ld move %.2f %.2f\n", frame + step, real(-7, 7), real(-5, 5));
                    script += line;
                }
                std::snprintf(line, sizeof line, "%ld up\n", frame + length);
                script += line;
                break;
            }
            case 4: case 5: {  // a tap of a second finger, to turn what is held or switch a motor
                const float x = real(-6.5f, 6.5f), y = real(-5, 5);
                std::snprintf(line, sizeof line, "%ld down2 %.2f %.2f\n%ld up2\n", frame, x, y, frame + integer(1, 6));
                script += line;
                break;
            }
            case 6: case 7:
                std::snprintf(line, sizeof line, "%ld click %s\n", frame, kButtons[integer(0, std::size(kButtons) - 1)]);
                script += line;
                break;
            default:
                std::snprintf(line, sizeof line, "%ld key %s\n", frame, kKeys[integer(0, std::size(kKeys) - 1)]);
                script += line;
                break;
        }
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 120;
    unsigned seed = 1;
    std::string games = "1,2,3";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--frames") frames = std::atol(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else if (option == "--games") games = argv[i + 1];
        else {
            std::fprintf(stderr, "skewsoak: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("skewsoak-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::mt19937 random(seed);

    int failures = 0;
    long levelsPlayed = 0;
    long baseline = 0, peak = 0;
    // Wall time of the frames alone (level loads excluded): the soak's speed under the sanitizers.
    std::chrono::steady_clock::duration playing{};
    for (int game = 1; game <= 3; ++game) {
        if (games.find(static_cast<char>('0' + game)) == std::string::npos) continue;
        const int levels = skew::LevelDataManager::GetLevelsMax(static_cast<skew::Game>(game - 1));
        for (int level = 0; level < levels; ++level) {
            const std::string script = (work / "script.txt").string();
            std::ofstream(script) << RandomScript(random, frames);
            skew::Options options;
            options.headless = true;
            options.game = game;
            options.level = level;
            options.levelGiven = true;
            options.frames = frames;
            options.framesGiven = true;
            options.seed = static_cast<uint32_t>(random());
            options.dataDir = work.string();
            options.scriptPath = script;

            skew::LogCapture log;
            log.SetQuiet(true);
            skew::Application application(options);
            std::string error;
            bool loaded = application.Start(error);
            if (loaded) {
                const skew::Ref<skew::BlockStorage> storage = skew::BlockStorage::GetInstance();
                loaded = storage && storage->Object().ChildCount() > 0 && !log.Contains("LevelLoader()") &&
                         !log.Contains("cloneBody()");
            }
            if (!loaded) {
                std::fprintf(stderr, "skewsoak: game %d level index %d does not load: %s%s\n", game, level,
                             error.c_str(), log.Lines().empty() ? "" : log.Lines().front().c_str());
                ++failures;
            }
            const auto started = std::chrono::steady_clock::now();
            while (application.Frame(skew::Application::kHeadlessFrame)) {
            }
            playing += std::chrono::steady_clock::now() - started;
            application.Finish();
            ++levelsPlayed;
            // The first levels fill the caches of pictures and sounds; after them memory must stay flat.
            const long resident = ResidentKilobytes();
            if (levelsPlayed == 10) baseline = resident;
            if (levelsPlayed > 10 && resident > peak) peak = resident;
        }
    }
    std::filesystem::remove_all(work);
    const long allowed = baseline + baseline / 4 + 64 * 1024;
    const double seconds = std::chrono::duration<double>(playing).count();
    std::printf("skewsoak: %ld levels of %ld frames, %.0f frames a second; resident %ld kB after 10 levels, "
                "at most %ld kB after them\n",
                levelsPlayed, frames, seconds > 0 ? static_cast<double>(levelsPlayed * frames) / seconds : 0.0,
                baseline, peak);
    if (levelsPlayed > 10 && peak > allowed) {
        std::fprintf(stderr, "skewsoak: resident memory grew from %ld kB to %ld kB\n", baseline, peak);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
